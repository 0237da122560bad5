#pragma once

#include <memory>
#include <vector>

namespace AppData {

struct JunkVehicleSO;

// The vehicle models one source of vehicles draws from.
struct StageJunkVehicleGroupSO {
    std::vector<std::shared_ptr<JunkVehicleSO>> JunkVehicles;
};

} // namespace AppData
