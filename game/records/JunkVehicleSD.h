#pragma once

#include "game/records/JunkVehicleCategory.h"
#include "game/records/VehiclePartSD.h"

#include "engine/math/Color.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace App::Save {

// The saved form of one junk vehicle, in the yard or waiting to be fetched, with the parts still on it.
struct JunkVehicleSD {
    std::int64_t Id = 0;
    // The yard spot the vehicle stands in.
    std::int64_t YardId = 0;
    std::optional<std::string> Name;
    std::int64_t Year = 0;
    JunkVehicleCategory Category = JunkVehicleCategory::JunkVehicle;
    // "#RRGGBB", stored under the key "Color".
    std::optional<std::string> ColorHex;
    float Cost = 0.0f;
    // A stored vehicle without a parts list reads as one without parts.
    std::vector<VehiclePartSD> Parts;

    bool operator==(const JunkVehicleSD&) const = default;

    // "#RRGGBB": each channel times 255, rounded half to even and clamped to 0..255; alpha is dropped.
    static std::string ToColorHex(const engine::math::Color& color);
};

} // namespace App::Save
