#pragma once

#include "game/model/assets/FeatureAssetFields.h"

namespace AppData {

// The yard's upgrades.
struct YardSO {
    UpgradeList AllUpgrades;
    UpgradeRef YardCapacity;
    // Also tells at which level each yard spot of the scene opens.
    UpgradePropertyRef YardCapacityProperty;
};

} // namespace AppData
