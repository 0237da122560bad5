#pragma once

// The stage's game clock.
//   - "now" = LastTimeGameLaunched + the application's running time. LastTimeGameLaunched is the
//     moment the process started: on the internet clock once a fetch succeeded in this process,
//     else on the device clock.
//   - Initialize() fetches internet time once per process; later stages reuse the anchor.
//   - A one-second loop refreshes the hours played and session minutes, and the daily-reward
//     countdown once the clock is on internet time. It ends with the stage (Dispose, the
//     SceneLoadMessage or destruction), whichever comes first.

#include "game/frame/time/GameClockAnchor.h"
#include "game/frame/time/IGameClockRecords.h"
#include "game/frame/time/ITimeService.h"
#include "game/shared/IFeatureLogger.h"

#include "engine/async/CancellationToken.h"
#include "engine/async/Scheduler.h"
#include "engine/async/Task.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Inject.h"
#include "engine/rx/MessageBus.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subscription.h"
#include "engine/time/DateTime.h"
#include "engine/time/IClock.h"
#include "engine/time/TimeSpan.h"

namespace App {

class GameTimeManager final : public engine::di::IInitializable, public engine::di::IDisposable {
public:
    using Inject = engine::di::Inject<Quillaret::Common::IFeatureLogger&, ITimeService&, IGameClockRecords&,
                                      GameClockAnchor&, engine::time::IClock&, engine::async::Scheduler&,
                                      engine::rx::MessageBus&>;
    GameTimeManager(Quillaret::Common::IFeatureLogger& logger, ITimeService& timeService,
                    IGameClockRecords& records, GameClockAnchor& anchor, engine::time::IClock& deviceClock,
                    engine::async::Scheduler& scheduler, engine::rx::MessageBus& bus);
    ~GameTimeManager() override;
    GameTimeManager(const GameTimeManager&) = delete;
    GameTimeManager& operator=(const GameTimeManager&) = delete;

    // Starts the fetch of internet time and returns at once.
    void Initialize() override;
    // Ends the fetch and the refresh loop.
    void Dispose() override;

    // The trusted current time.
    engine::time::DateTime Now() const;

#ifdef JUNKYARD_DEV_TOOLS
    // Makes the daily reward fall due.
    void DebugUnlockNextReward();
    // Moves the last offline-earnings claim 4 hours back.
    void DebugOfflineReward();
#endif

    engine::rx::ReactiveProperty<bool> IsOnInternetTime{false};
    engine::rx::ReactiveProperty<engine::time::DateTime> TimeGameInstalled;
    // Written by the reward rules when a daily reward is claimed.
    engine::rx::ReactiveProperty<engine::time::DateTime> LastTimeRewarded;
    engine::rx::ReactiveProperty<engine::time::DateTime> LastTimeGameLaunched;
    // Written by the reward rules when offline earnings are claimed.
    engine::rx::ReactiveProperty<engine::time::DateTime> LastTimeRewardedOfflineEarnings;
    engine::rx::ReactiveProperty<engine::time::TimeSpan> TimeUntilNextReward;
    engine::rx::ReactiveProperty<engine::time::TimeSpan> TimeSinceLastReward;
    engine::rx::ReactiveProperty<engine::time::TimeSpan> TimeOffline;
    engine::rx::ReactiveProperty<double> TotalHoursPlayedRxB{0.0};
    engine::rx::ReactiveProperty<double> TimeElapsedSessionMinutesRxB{0.0};

private:
    engine::async::Task<void> InitializeAsync(engine::async::CancellationToken token);
    engine::async::Task<void> RefreshLoop(engine::async::CancellationToken token);
    void ApplyLaunchMoment(engine::time::DateTime launchMoment);
    void RefreshStaticTimes();
    void RefreshDynamicTimes();
    void LogTimes();

    // Spans against "now"; a saved date that lies ahead of it counts as no time at all.
    engine::time::TimeSpan SpanSince(engine::time::DateTime moment) const;
    engine::time::TimeSpan TimeUntilNextRewardFromNow() const;

    Quillaret::Common::IFeatureLogger& _logger;
    ITimeService& _timeService;
    IGameClockRecords& _records;
    GameClockAnchor& _anchor;
    engine::async::Scheduler& _scheduler;
    engine::time::TimeSpan _oneDaySpan;
    double _timeTotalHoursPlayedStart = 0.0;

    engine::async::CancellationSource _stageLifetime;
    engine::rx::Subscription _sceneLoadSubscription;
    // Last: their coroutine frames point at everything above and go first.
    engine::async::Task<void> _refreshLoop;
    engine::async::Task<void> _initializeTask;
};

} // namespace App
