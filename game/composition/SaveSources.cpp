/*
 * Hands the saver the clock's dates and the stage's money by reading the current values at each
 * call. Nothing is cached, so a save sees the state as it stands at that moment.
 */
#include "game/composition/SaveSources.h"

#include "game/frame/time/GameClockAnchor.h"
#include "game/frame/time/GameTimeManager.h"
#include "game/frame/time/IGameClockRecords.h"
#include "game/frame/time/ITimeService.h"
#include "game/rules/StageState.h"

namespace App {

engine::time::DateTime GameClockSaveSource::LastTimeGameLaunched() const {
    return _clock.LastTimeGameLaunched.Value();
}
engine::time::DateTime GameClockSaveSource::LastTimeRewarded() const {
    return _clock.LastTimeRewarded.Value();
}
engine::time::DateTime GameClockSaveSource::LastTimeRewardedOfflineEarnings() const {
    return _clock.LastTimeRewardedOfflineEarnings.Value();
}
double GameClockSaveSource::TotalHoursPlayed() const {
    // With 10 hours at the start and 1.5 since launch this gives 11.5. The first part must leave
    // out this run's hours, or they would count twice.
    return _anchor.HoursPlayedAtStart(_records) + _timeService.HoursSinceGameLaunch();
}

float StageMoneySource::Money() const {
    return _stage.Money.Value();
}

} // namespace App
