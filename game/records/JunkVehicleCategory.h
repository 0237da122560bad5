#pragma once

#include <cstdint>

namespace App::Save {

// Where a junk vehicle came from. Stored as its number: append new values, never renumber.
enum class JunkVehicleCategory : std::int32_t { JunkVehicle = 0, BarnFind = 1 };

constexpr bool IsDefined(JunkVehicleCategory value) {
    return value == JunkVehicleCategory::JunkVehicle || value == JunkVehicleCategory::BarnFind;
}

} // namespace App::Save
