/*
 * Caches the first hours-played value it reads.
 */
#include "game/frame/time/GameClockAnchor.h"

#include "game/frame/time/IGameClockRecords.h"

namespace App {

double GameClockAnchor::HoursPlayedAtStart(const IGameClockRecords& records) {
    // An empty optional marks "not read yet", so zero hours is cached too.
    if (!_hoursPlayedAtStart) {
        _hoursPlayedAtStart = records.HoursPlayed();
    }
    return *_hoursPlayedAtStart;
}

} // namespace App
