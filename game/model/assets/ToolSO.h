#pragma once

#include "game/records/ToolGrade.h"

#include "engine/math/Color.h"

#include <cstdint>
#include <string>

namespace AppData {

// A tool the rental sells. Name and grade together pick a saved tool's asset.
struct ToolSO {
    std::int64_t Id = 0;
    std::string Name;
    App::Save::ToolGrade Grade = App::Save::ToolGrade::Good;
    engine::math::Color Color;
    std::string Icon;
    float BaseDurability = 0.0f;
    float BaseHealth = 0.0f;
    float BaseSpeed = 0.0f;
    float Cost = 0.0f;
    float RentalCost = 0.0f;
};

} // namespace AppData
