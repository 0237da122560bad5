#pragma once

#include <cstdint>

namespace App::Save {

// The grade of a tool. Stored as its number: append new values, never renumber.
enum class ToolGrade : std::int32_t { Good = 0, Better = 1, Best = 2 };

constexpr bool IsDefined(ToolGrade value) {
    return value >= ToolGrade::Good && value <= ToolGrade::Best;
}

} // namespace App::Save
