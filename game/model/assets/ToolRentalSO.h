#pragma once

#include "game/model/assets/FeatureAssetFields.h"
#include "game/shared/StorageContainerConfig.h"

#include <vector>

namespace AppData {

// The tool rental's upgrades and the containers of its tool storage.
struct ToolRentalSO {
    UpgradeList AllUpgrades;
    UpgradeRef ToolRental;
    UpgradeList Cashiers;
    UpgradePropertyRef CashierSpeed;
    UpgradePropertyRef CashierBartering;
    UpgradeRef Durability;
    UpgradePropertyRef DurabilityProperty;
    UpgradeRef PartRemovalSpeed;
    UpgradePropertyRef PartRemovalSpeedProperty;
    UpgradeRef Quality;
    UpgradePropertyRef QualityProperty;
    UpgradeRef Storage;
    UpgradePropertyRef StorageProperty;
    std::vector<Quillaret::Common::StorageContainerConfig> Containers;
    // A tool whose health is below this counts as worn out.
    float WornOutToolHealth = 0.0f;
};

} // namespace AppData
