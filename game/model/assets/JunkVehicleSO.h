#pragma once

#include "game/records/JunkVehicleCategory.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace AppData {

struct JunkVehiclePartSO;

// A vehicle model the stage can generate, with the parts it carries.
struct JunkVehicleSO {
    std::string Name;
    App::Save::JunkVehicleCategory Category = App::Save::JunkVehicleCategory::JunkVehicle;
    std::string Icon;
    float MaxPrice = 0.0f;
    float MinPrice = 0.0f;
    // The model-year range.
    std::int32_t YearEnd = 0;
    std::int32_t YearStart = 0;
    std::vector<std::shared_ptr<JunkVehiclePartSO>> Parts;
};

} // namespace AppData
