#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace App::Save {

// One purchased card: its upgrade's level and the player's setting (0 to 1).
struct CardSD {
    std::optional<std::string> Name;
    std::int32_t Level = 0;
    float Setting = 0.0f;

    bool operator==(const CardSD&) const = default;
};

} // namespace App::Save
