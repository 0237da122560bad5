#pragma once

#include "engine/time/DateTime.h"

namespace App {

// The saved dates and hours the game clock reads and writes. The save tree keeps them in its general
// and perks records; the composition adapts the process-wide save state to this view so the clock
// does not depend on the shape of the tree.
class IGameClockRecords {
public:
    virtual ~IGameClockRecords() = default;

    virtual engine::time::DateTime InstallDate() const = 0;
    virtual void SetInstallDate(engine::time::DateTime date) = 0;
    virtual engine::time::DateTime LastLaunchedDate() const = 0;
    virtual void SetLastLaunchedDate(engine::time::DateTime date) = 0;
    virtual engine::time::DateTime LastDailyRewardDate() const = 0;
    virtual void SetLastDailyRewardDate(engine::time::DateTime date) = 0;
    virtual engine::time::DateTime LastOfflineRewardDate() const = 0;
    virtual void SetLastOfflineRewardDate(engine::time::DateTime date) = 0;
    // Hours played in earlier runs, as the save file holds them.
    virtual double HoursPlayed() const = 0;
    // True when no save file existed when the process started; it never changes during a run.
    virtual bool FirstInstall() const = 0;
};

} // namespace App
