#pragma once

#include "game/model/assets/FeatureAssetFields.h"

#include <string>

namespace AppData {

// The marketplace manager. The game reads its names; the references record what drives it.
struct YardManagerBotSO {
    std::string Name;
    std::string DisplayName;
    UpgradeRef MarketplaceManagerCard;
    UpgradePropertyRef MarketplaceManagerCardProperty;
    UpgradeRef NegotiatorCard;
    UpgradePropertyRef NegotiatorCardProperty;
    UpgradeRef YardCapacityUpgrade;
    UpgradePropertyRef YardCapacityUpgradeProperty;
};

} // namespace AppData
