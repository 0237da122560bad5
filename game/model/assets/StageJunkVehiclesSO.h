#pragma once

#include <memory>

namespace AppData {

struct StageJunkVehicleGroupSO;

// The stage's two sources of vehicles.
struct StageJunkVehiclesSO {
    std::shared_ptr<StageJunkVehicleGroupSO> MarketplaceVehicles;
    std::shared_ptr<StageJunkVehicleGroupSO> BarnFindVehicles;
};

} // namespace AppData
