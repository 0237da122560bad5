#pragma once

#include "game/model/assets/FeatureAssetFields.h"

namespace AppData {

// The service area's upgrades: the area itself and one upgrade per machine of each fleet.
struct ServiceAreaSO {
    UpgradeList AllUpgrades;
    UpgradeRef ServiceArea;
    UpgradeList Forklifts;
    UpgradePropertyRef ForkliftSpeed;
    UpgradeList TowTrucks;
    UpgradePropertyRef TowTruckSpeed;
    UpgradeList Crushers;
    UpgradePropertyRef CrusherSpeed;
};

} // namespace AppData
