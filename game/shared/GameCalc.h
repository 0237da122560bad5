#pragma once

#include <string>

namespace App {

struct GameCalc {
    GameCalc() = delete;

    // A per-minute rate as players read it: "3/min", or "1/4mins" and "1/2hr" for slow rates.
    static std::string DisplayUnitsPerMin(float perMinuteValue);
};

} // namespace App
