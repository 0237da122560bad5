/*
 * Keeps the stage's dates, play time and reward countdowns in observable properties. The
 * constructor fills them from the saved records and the best launch moment known so far.
 * Initialize then obtains the internet launch moment, checks the saved offline date against it and
 * recomputes the spans, while a separate loop keeps the running values fresh. Spans are measured
 * against Now(), which depends on LastTimeGameLaunched, so that property has to be set before any
 * span is computed.
 */
#include "game/frame/time/GameTimeManager.h"

#include "game/frame/time/GameClockAnchor.h"
#include "game/frame/time/IGameClockRecords.h"
#include "game/frame/time/ITimeService.h"
#include "game/shared/IFeatureLogger.h"
#include "game/shared/SceneLoadMessage.h"

#include "engine/async/Scheduler.h"
#include "engine/rx/MessageBus.h"
#include "engine/text/Format.h"
#include "engine/time/IClock.h"

#include <exception>
#include <string>

namespace App {

using engine::time::DateTime;
using engine::time::TimeSpan;

namespace {

// A launch further than this from the last one seen is taken for a wrong clock rather than a player
// who was away: nobody is paid offline earnings for a year.
const TimeSpan MaxTrustedClockJump = TimeSpan::FromDays(365.0);

// Why the offline time from `offlineSince` up to this launch cannot be trusted; empty when it can.
// A date of zero ticks was never written and is not compared.
std::string DistrustedOfflineTime(DateTime offlineSince, DateTime installed, DateTime launch,
                                  DateTime lastLaunch) {
    using engine::text::Format;
    // Equal dates pass, which a new install needs: its install and offline dates are stamped with
    // the same fetched time.
    if (installed.Ticks() > 0 && offlineSince < installed) {
        return Format("the last offline earnings date {0} is before the game's first launch {1}",
                      offlineSince.ToString(), installed.ToString());
    }
    // Equal launches pass as well. A later stage in the same process reuses the launch moment that
    // an earlier stage has already saved.
    if (lastLaunch.Ticks() > 0 && launch < lastLaunch) {
        return Format("the time server's launch time {0} is before the last launch {1}", launch.ToString(),
                      lastLaunch.ToString());
    }
    // Exactly 365 days is still accepted; only a longer gap is distrusted.
    if (lastLaunch.Ticks() > 0 && launch - lastLaunch > MaxTrustedClockJump) {
        return Format("the time server's launch time {0} is more than 365 days after the last launch {1}",
                      launch.ToString(), lastLaunch.ToString());
    }
    return {};
}

} // namespace

GameTimeManager::GameTimeManager(Quillaret::Common::IFeatureLogger& logger, ITimeService& timeService,
                                 IGameClockRecords& records, GameClockAnchor& anchor,
                                 engine::time::IClock& deviceClock, engine::async::Scheduler& scheduler,
                                 engine::rx::MessageBus& bus)
    : _logger(logger)
    , _timeService(timeService)
    , _records(records)
    , _anchor(anchor)
    , _scheduler(scheduler)
    , _oneDaySpan(TimeSpan::FromDays(1.0))
    , _timeTotalHoursPlayedStart(anchor.HoursPlayedAtStart(records)) {
    TimeGameInstalled.Set(records.InstallDate());
    LastTimeRewarded.Set(records.LastDailyRewardDate());
    // Until this stage's fetch answers, the best launch moment is an earlier stage's internet one,
    // else the device's clock.
    const auto& internetLaunch = anchor.InternetLaunchMoment();
    // The device clock gives the current time, so the running time is taken off: at 12:00 after 10
    // minutes of running, the launch was at 11:50.
    LastTimeGameLaunched.Set(
        internetLaunch ? *internetLaunch
                       : deviceClock.UtcNow() - TimeSpan::FromMinutes(timeService.MinutesSinceGameLaunch()));
    LastTimeRewardedOfflineEarnings.Set(records.LastOfflineRewardDate());
    // Hours from before this process plus its own running time: 10 hours at the start and 30
    // minutes of running give 10.5.
    TotalHoursPlayedRxB.Set(_timeTotalHoursPlayedStart + timeService.HoursSinceGameLaunch());
    TimeElapsedSessionMinutesRxB.Set(timeService.MinutesSinceGameLaunch());

    // These spans read Now(), so they must follow the launch moment set above.
    TimeOffline.Set(SpanSince(LastTimeRewardedOfflineEarnings.Value()));
    TimeSinceLastReward.Set(SpanSince(LastTimeRewarded.Value()));
    TimeUntilNextReward.Set(TimeUntilNextRewardFromNow());

    _sceneLoadSubscription = bus.Receive<Quillaret::Common::SceneLoadMessage>().Subscribe(
        [this](const Quillaret::Common::SceneLoadMessage&) { Dispose(); });
    _refreshLoop = RefreshLoop(_stageLifetime.Token());
}

GameTimeManager::~GameTimeManager() {
    Dispose();
}

void GameTimeManager::Initialize() {
    // A second call does not start another fetch, and a call after Dispose starts none.
    if (_initializeTask.IsValid() || _stageLifetime.IsCancellationRequested()) {
        return;
    }
    _initializeTask = InitializeAsync(_stageLifetime.Token());
}

// Reached from the scene-load message or the destructor, so it can run more than once. Cancelling
// the token ends both the refresh loop and a fetch still under way.
void GameTimeManager::Dispose() {
    _stageLifetime.Cancel();
    _sceneLoadSubscription.Dispose();
}

// Adds the running time to the launch moment instead of reading the device clock again. Replacing
// LastTimeGameLaunched therefore moves "now" by the same amount.
DateTime GameTimeManager::Now() const {
    return LastTimeGameLaunched.Value() + TimeSpan::FromMinutes(_timeService.MinutesSinceGameLaunch());
}

#ifdef JUNKYARD_DEV_TOOLS
void GameTimeManager::DebugUnlockNextReward() {
    // One day before the launch is at least one day before now, so the countdown comes out as zero
    // the next time it is computed.
    LastTimeRewarded.Set(LastTimeGameLaunched.Value() - _oneDaySpan);
}

void GameTimeManager::DebugOfflineReward() {
    const TimeSpan fourHours = TimeSpan::FromHours(4.0);
    const DateTime claimed = LastTimeRewardedOfflineEarnings.Value();
    // Keeps the date from going below zero ticks when no claim, or only a very early one, is
    // stored.
    if (claimed.Ticks() >= fourHours.Ticks()) {
        LastTimeRewardedOfflineEarnings.Set(claimed - fourHours);
    }
}
#endif

engine::async::Task<void> GameTimeManager::InitializeAsync(engine::async::CancellationToken token) {
    _logger.Info("Initializing");
    try {
        DateTime launchMoment;
        // A launch moment found by an earlier stage is reused, which skips both the fetch and the
        // first-install stamping.
        if (const auto& known = _anchor.InternetLaunchMoment()) {
            launchMoment = *known;
        } else {
            const DateTime fetched = co_await _timeService.GetInternetTime(token);
            // The anchor's flag prevents a second stamping in this process even if the records
            // still report a first install.
            if (_records.FirstInstall() && !_anchor.FirstInstallApplied()) {
                _records.SetInstallDate(fetched);
                _records.SetLastDailyRewardDate(fetched);
                _records.SetLastOfflineRewardDate(fetched);
                // The properties were filled from the records in the constructor, so they need the
                // new dates too; the check below reads them.
                TimeGameInstalled.Set(fetched);
                LastTimeRewarded.Set(fetched);
                LastTimeRewardedOfflineEarnings.Set(fetched);
                _anchor.MarkFirstInstallApplied();
            }
            // The fetched time is "now" at the answer, so the process started that much earlier.
            launchMoment = fetched - TimeSpan::FromMinutes(_timeService.MinutesSinceGameLaunch());
            _anchor.SetInternetLaunchMoment(launchMoment);
        }
        // Must run before ApplyLaunchMoment, which overwrites the saved last launch. Afterwards
        // the new launch would be compared with itself and no jump could be noticed.
        const std::string distrusted =
            DistrustedOfflineTime(LastTimeRewardedOfflineEarnings.Value(), TimeGameInstalled.Value(),
                                  launchMoment, _records.LastLaunchedDate());
        ApplyLaunchMoment(launchMoment);
        if (!distrusted.empty()) {
            // Counted from here on, so the distrusted span is never paid for, now or later.
            _logger.Warning(distrusted + "; no offline earnings are paid for the time before now");
            // Now() already uses the launch moment just applied, so the new offline date is on the
            // internet clock. It is written to the records and the property alike, so the saved
            // date and the one shown agree.
            const DateTime now = Now();
            _records.SetLastOfflineRewardDate(now);
            LastTimeRewardedOfflineEarnings.Set(now);
        }
        RefreshStaticTimes();
        // Set after the spans are recomputed, so anyone reacting to the flag finds values based on
        // internet time.
        IsOnInternetTime.Set(true);
    } catch (const engine::async::TaskCanceled&) {
        // The stage ended during the fetch; nobody is left to tell.
        co_return;
    } catch (const std::exception& error) {
        // When the fetch fails, the launch moment chosen in the constructor stays in force and no
        // dates are saved. With the flag false, the refresh loop leaves the countdown alone.
        _logger.Warning(std::string("error getting internet time ") + error.what());
        IsOnInternetTime.Set(false);
    }
    LogTimes();
}

void GameTimeManager::ApplyLaunchMoment(DateTime launchMoment) {
    _records.SetLastLaunchedDate(launchMoment);
    LastTimeGameLaunched.Set(launchMoment);
}

engine::async::Task<void> GameTimeManager::RefreshLoop(engine::async::CancellationToken token) {
    for (;;) {
        // The wait comes first because the constructor has already filled the values.
        co_await _scheduler.DelaySeconds(1.0, engine::async::TimeKind::Scaled, token);
        RefreshDynamicTimes();
    }
}

// TimeOffline and TimeSinceLastReward are refreshed only here, not by the one-second loop, so they
// keep the span measured at this point.
void GameTimeManager::RefreshStaticTimes() {
    TimeOffline.Set(SpanSince(LastTimeRewardedOfflineEarnings.Value()));
    TimeUntilNextReward.Set(TimeUntilNextRewardFromNow());
    TimeSinceLastReward.Set(SpanSince(LastTimeRewarded.Value()));
}

void GameTimeManager::RefreshDynamicTimes() {
    // The countdown needs the trusted clock; the play time does not.
    if (IsOnInternetTime.Value()) {
        TimeUntilNextReward.Set(TimeUntilNextRewardFromNow());
    }
    TotalHoursPlayedRxB.Set(_timeTotalHoursPlayedStart + _timeService.HoursSinceGameLaunch());
    TimeElapsedSessionMinutesRxB.Set(_timeService.MinutesSinceGameLaunch());
}

TimeSpan GameTimeManager::SpanSince(DateTime moment) const {
    const TimeSpan span = Now() - moment;
    return span < TimeSpan::Zero() ? TimeSpan::Zero() : span;
}

TimeSpan GameTimeManager::TimeUntilNextRewardFromNow() const {
    const TimeSpan sinceReward = SpanSince(LastTimeRewarded.Value());
    // Days() counts whole days: 23 hours since the last reward leave 1 hour to wait, and 25 hours
    // leave none. A reward date ahead of now counts as zero elapsed, so the full day remains.
    return sinceReward.Days() <= 0 ? _oneDaySpan - sinceReward : TimeSpan::Zero();
}

void GameTimeManager::LogTimes() {
    using engine::text::Format;
    const char* newLine = "\n";
    std::string text = "Game Dates and Times...";
    text += newLine;
    text += Format("dateGameWasInstalled={0}{1}", TimeGameInstalled.Value().ToString(), newLine);
    text += Format("lastLaunched={0}{1}", LastTimeGameLaunched.Value().ToString(), newLine);
    text += Format("lastOfflineReward={0}{1}", LastTimeRewardedOfflineEarnings.Value().ToString(), newLine);
    text += Format("lastReward={0} ({1:N2} hours){2}", LastTimeRewarded.Value().ToString(),
                   TimeSinceLastReward.Value().TotalHours(), newLine);
    text += Format("timeOffline={0:N2} hours{1}", TimeOffline.Value().TotalHours(), newLine);
    text += Format("nextReward={0:N2} hours{1}", TimeUntilNextReward.Value().TotalHours(), newLine);
    // Worked out afresh because TotalHoursPlayedRxB is only as recent as the last refresh.
    text +=
        Format("timePlayed={0:N3} hours", _timeTotalHoursPlayedStart + _timeService.HoursSinceGameLaunch());
    _logger.Info(text);
}

} // namespace App
