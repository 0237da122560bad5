#pragma once

#include "engine/time/DateTime.h"

namespace App::Save {

// What the saver stores of the game clock.
class IGameClockSaveSource {
public:
    virtual ~IGameClockSaveSource() = default;
    virtual engine::time::DateTime LastTimeGameLaunched() const = 0;
    virtual engine::time::DateTime LastTimeRewarded() const = 0;
    virtual engine::time::DateTime LastTimeRewardedOfflineEarnings() const = 0;
    // All hours played up to now, over every run, each hour counted once.
    virtual double TotalHoursPlayed() const = 0;
};

} // namespace App::Save
