#pragma once

#include <cstdint>
#include <string>

namespace AppData {

// One stage of the game as configured: its card, price, stars needed and scene.
struct StageSO {
    std::string Icon;
    std::int32_t StageNumber = 0;
    // Keys the stage's save record and its localisation texts.
    std::string Name;
    float Cost = 0.0f;
    std::int32_t RequiredStars = 0;
    // Shown as "Coming Soon" and never played.
    bool Placeholder = false;
    // The stage scene to load; empty when the stage has none.
    std::string Scene;
};

} // namespace AppData
