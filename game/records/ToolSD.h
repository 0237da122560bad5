#pragma once

#include "game/records/ToolGrade.h"

#include <optional>
#include <string>

namespace App::Save {

// The saved form of one tool, stored or rented out; name and grade find its blueprint again.
struct ToolSD {
    std::optional<std::string> Name;
    ToolGrade Grade = ToolGrade::Good;
    // The damage taken so far.
    float Damage = 0.0f;

    bool operator==(const ToolSD&) const = default;
};

} // namespace App::Save
