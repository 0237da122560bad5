#pragma once

#include "engine/time/DateTime.h"

#include <cstdint>

namespace engine::time {
class IClock;
}

namespace App::Save {

// Install and launch dates, hours played and the id counter's last saved value.
struct GeneralSD {
    engine::time::DateTime InstallDate;
    engine::time::DateTime LastLaunchedDate;
    double HoursPlayed = 0.0;
    std::int64_t LastIdGenerated = 0;

    // Both dates are "now" on the system clock.
    GeneralSD();
    // Both dates are "now" on the given clock, read once for each.
    explicit GeneralSD(const engine::time::IClock& clock);

    bool operator==(const GeneralSD&) const = default;
};

} // namespace App::Save
