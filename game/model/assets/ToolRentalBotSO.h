#pragma once

#include "game/model/assets/FeatureAssetFields.h"

#include <string>

namespace AppData {

// The tool-rental manager. The game reads its names; the references record what drives it.
struct ToolRentalBotSO {
    std::string Name;
    std::string DisplayName;
    UpgradeRef ToolRentalManagerCard;
    UpgradePropertyRef ToolRentalManagerCardProperty;
    UpgradeRef ScrapMonkeyCard;
    UpgradePropertyRef ScrapMonkeyCardProperty;
    UpgradeRef FellOffTheTruckCard;
    UpgradePropertyRef FellOffTheTruckCardProperty;
    UpgradeRef ToolRentalUpgrade;
    UpgradeRef ToolStorageUpgrade;
    UpgradePropertyRef ToolStorageUpgradeProperty;
};

} // namespace AppData
