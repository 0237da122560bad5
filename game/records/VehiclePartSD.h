#pragma once

#include "game/records/ItemConditionType.h"

#include <cstdint>
#include <optional>
#include <string>

namespace App::Save {

// The saved form of one vehicle part: on its vehicle, in the parts storage or in the picking queue.
struct VehiclePartSD {
    ItemConditionType Condition = ItemConditionType::Scrap;
    std::int64_t Id = 0;
    std::optional<std::string> Name;
    float PickingProgress = 0.0f;
    float Value = 0.0f;
    // The vehicle the part came from.
    std::int64_t VehicleId = 0;
    std::optional<std::string> VehicleName;

    bool operator==(const VehiclePartSD&) const = default;
};

} // namespace App::Save
