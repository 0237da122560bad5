#pragma once

#include "game/model/assets/FeatureAssetFields.h"
#include "game/shared/StorageContainerConfig.h"

#include <vector>

namespace AppData {

// The parts department's upgrades and the containers of its part storage.
struct PartsDepartmentSO {
    UpgradeList AllUpgrades;
    UpgradeRef PartsDepartment;
    // One per cashier desk.
    UpgradeList Cashiers;
    UpgradePropertyRef CashierSpeed;
    UpgradePropertyRef CashierBartering;
    UpgradeRef Storage;
    UpgradePropertyRef StorageCapacity;
    // May be empty when the department shares the customer parking.
    UpgradeRef Parking;
    UpgradePropertyRef ParkingCapacity;
    std::vector<Quillaret::Common::StorageContainerConfig> Containers;
};

} // namespace AppData
