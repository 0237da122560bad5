#pragma once

#include "game/model/assets/FeatureAssetFields.h"

namespace AppData {

// The marketplace's upgrades, each with the property the marketplace reads.
struct MarketplaceSO {
    UpgradeList AllUpgrades;
    UpgradeRef Bargain;
    UpgradePropertyRef BargainProperty;
    UpgradeRef Computer;
    UpgradePropertyRef ComputerProperty;
    UpgradeRef Condition;
    UpgradePropertyRef ConditionProperty;
    UpgradeRef Monitor;
    UpgradePropertyRef MonitorProperty;
    UpgradeRef Quality;
    UpgradePropertyRef QualityProperty;
};

} // namespace AppData
