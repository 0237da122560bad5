#pragma once

#include "game/model/assets/FeatureAssetFields.h"

#include <string>

namespace AppData {

// The parts-department manager. The game reads its names; the references record what drives it.
struct PartsDepartmentBotSO {
    std::string Name;
    std::string DisplayName;
    UpgradeRef PartsDepartmentManager;
    UpgradePropertyRef PartsDepartmentManagerProperty;
    UpgradeRef NinjaHands;
    UpgradePropertyRef NinjaHandsProperty;
    UpgradeRef PartsDepartment;
    UpgradeRef PartsStorage;
    UpgradePropertyRef PartsStorageProperty;
};

} // namespace AppData
