#pragma once

#include "game/model/assets/FeatureAssetFields.h"

namespace AppData {

// The advertising upgrades, each with the property that draws customers.
struct AdvertisingSO {
    UpgradeList AllUpgrades;
    UpgradeRef Internet;
    UpgradePropertyRef InternetProperty;
    UpgradeRef Newspaper;
    UpgradePropertyRef NewspaperProperty;
    UpgradeRef TV;
    UpgradePropertyRef TVProperty;
};

} // namespace AppData
