#pragma once

#include "game/model/assets/FeatureAssetFields.h"

namespace AppData {

// The customer parking's upgrades.
struct ParkingSO {
    UpgradeList AllUpgrades;
    // The parts department shares the customer parking instead of using its own.
    bool Share = false;
    UpgradeRef Parking;
    // Also tells at which level each parking spot of the scene opens.
    UpgradePropertyRef ParkingCapacity;
};

} // namespace AppData
