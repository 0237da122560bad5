/*
 * Tests the stage clock, which runs on device time until a server date arrives and then stamps
 * saved dates, counts down to the next reward and adds up play time. Each test fills the saved
 * records, queues the server's answers, makes a stage and calls Initialize; answers must be queued
 * before that, because the request goes out there. Frames are then run to let late answers arrive
 * and the one-second loop tick. Records, time service and anchor outlive a stage, so making a
 * second one in the same test plays the next stage of the same process.
 */
#include "game/frame/time/GameTimeManager.h"

#include "ClockTestSupport.h"
#include "game/frame/time/GameClockAnchor.h"
#include "game/frame/time/TimeService.h"
#include "game/frame/time/TimeServiceSettings.h"
#include "game/shared/FeatureLogger.h"
#include "game/shared/SceneLoadMessage.h"

#include "engine/di/Container.h"
#include "engine/io/FakeHttpTransport.h"
#include "engine/io/Log.h"
#include "engine/rx/MessageBus.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace App {
namespace {

using engine::io::HttpHeaders;
using engine::io::HttpResultKind;
using engine::io::LogChannel;
using engine::time::DateTime;
using engine::time::TimeSpan;
using Quillaret::Common::FeatureLoggingLevel;

// HTTP dates carry whole seconds only, so starting on a whole second lets fetched dates be
// compared exactly.
const DateTime InternetNow = DateTime::FromParts(2026, 3, 1, 8, 0, 0);
// The device's clock is three hours off, so a test can tell which clock "now" came from.
const DateTime DeviceNow = InternetNow - TimeSpan::FromHours(3.0);
// The wait between two daily rewards.
const TimeSpan OneDay = TimeSpan::FromDays(1.0);

// Everything a stage works with belongs to the fixture and only the stage itself is replaced, so a
// test can end one and start another against the same saved data.
class GameTimeManagerFixture : public ::testing::Test {
protected:
    // Replaces the logger that the previous stage was given by reference, so tests destroy that
    // stage before calling this again. Initialize is left to the test.
    std::unique_ptr<GameTimeManager> MakeStage(FeatureLoggingLevel level = FeatureLoggingLevel::Warning) {
        _logger = std::make_unique<Quillaret::Common::FeatureLogger>("GameTimeManager", level);
        return std::make_unique<GameTimeManager>(*_logger, _service, _records, _anchor, _driver.Device,
                                                 _driver.Scheduler, _bus);
    }
    // The server answers with the internet clock as it reads when the answer arrives, after that many
    // quarter-second frames.
    void ServerAnswers(int answerFrames = 0) {
        // Adds the fixed three-hour difference to the device clock. After 20 s of frames the
        // answer reads InternetNow plus 20 s; with answerFrames at 48 it reads another 12 s later.
        // The sum assumes quarter-second frames, as RunSeconds makes them. With 0 frames the
        // answer is there before Initialize returns.
        const TimeSpan drift = InternetNow - DeviceNow;
        const DateTime answered =
            _driver.Device.UtcNow() + drift + TimeSpan::FromSeconds(0.25 * answerFrames);
        _transport.EnqueueSuccess(HttpHeaders{{"date", answered.ToHttpDate()}}, {}, 200, answerFrames);
    }
    // Queues one failure for each attempt the service makes before it gives up.
    void ServerFails() {
        for (int i = 0; i < 3; ++i) {
            _transport.Enqueue({HttpResultKind::ProtocolError, 500, {}, {}, "HTTP 500"});
        }
    }
    // Allows a millisecond either way. The difference is signed, so both bounds have to be
    // checked.
    static void ExpectNear(DateTime actual, DateTime expected) {
        EXPECT_LE((actual - expected).TotalSeconds(), 0.001)
            << actual.ToIso8601() << " vs " << expected.ToIso8601();
        EXPECT_GE((actual - expected).TotalSeconds(), -0.001)
            << actual.ToIso8601() << " vs " << expected.ToIso8601();
    }

    // Declared first, so it already captures while the other members are built and still does
    // while they are destroyed.
    engine::io::ScopedLogCapture _log;
    testing::FrameDriver _driver{DeviceNow};
    engine::io::FakeHttpTransport _transport;
    TimeServiceSettings _settings{"https://time.example.test/"};
    // Takes references to the transport, driver and settings, and members are built in declaration
    // order, so it has to stay below them.
    TimeService _service{_transport, _driver.Scheduler, _driver.Frames, _settings};
    engine::rx::MessageBus _bus;
    testing::MemoryClockRecords _records;
    // Handed to each stage a test makes, so what the first one learns about the time is there for
    // the next.
    GameClockAnchor _anchor;
    std::unique_ptr<Quillaret::Common::FeatureLogger> _logger;
};

TEST_F(GameTimeManagerFixture, FirstInstallStampsItsDatesWithTheFetchedTime) {
    _records.IsFirstInstall = true;
    _records.Hours = 0.0;
    // Time passes before the stage exists, so the launch moment and the fetched time differ by 20
    // s and cannot be mistaken for each other.
    _driver.RunSeconds(20.0);
    ServerAnswers();
    auto clock = MakeStage();
    // Building the stage does not fetch anything; the request belongs to Initialize.
    EXPECT_FALSE(clock->IsOnInternetTime.Value());

    clock->Initialize();
    const DateTime fetched = InternetNow + TimeSpan::FromSeconds(20.0);
    EXPECT_TRUE(clock->IsOnInternetTime.Value());
    EXPECT_EQ(_records.Install, fetched);
    EXPECT_EQ(_records.LastDailyReward, fetched);
    EXPECT_EQ(_records.LastOfflineReward, fetched);
    EXPECT_EQ(clock->TimeGameInstalled.Value(), fetched);
    EXPECT_EQ(clock->LastTimeRewarded.Value(), fetched);
    EXPECT_EQ(clock->LastTimeRewardedOfflineEarnings.Value(), fetched);
    // The launch moment is when the process started, 20 s before the answer.
    EXPECT_EQ(clock->LastTimeGameLaunched.Value(), InternetNow);
    EXPECT_EQ(_records.LastLaunched, InternetNow);
    // Both reward dates were just stamped with the current time, so nothing was earned offline and
    // a full day remains.
    EXPECT_EQ(clock->TimeOffline.Value(), TimeSpan::Zero());
    EXPECT_EQ(clock->TimeUntilNextReward.Value(), OneDay);

    _driver.RunSeconds(3.0);
    // The countdown follows the one-second loop, so three seconds of frames take exactly three
    // seconds off.
    EXPECT_EQ(clock->TimeUntilNextReward.Value(), OneDay - TimeSpan::FromSeconds(3.0));
}

TEST_F(GameTimeManagerFixture, ASecondRunKeepsItsSavedDates) {
    const DateTime installed = DateTime::FromParts(2026, 1, 15, 10, 30, 0);
    // IsFirstInstall stays false here, so the saved install and reward dates must survive and only
    // the launch date is rewritten.
    _records.Install = installed;
    _records.LastDailyReward = InternetNow - TimeSpan::FromHours(30.0);
    _records.LastOfflineReward = InternetNow - TimeSpan::FromHours(5.0);
    ServerAnswers();
    auto clock = MakeStage();
    clock->Initialize();

    EXPECT_TRUE(clock->IsOnInternetTime.Value());
    EXPECT_EQ(_records.Install, installed);
    EXPECT_EQ(clock->TimeGameInstalled.Value(), installed);
    EXPECT_EQ(_records.LastLaunched, InternetNow);
    // LastLaunched was left at its default value, and the five hours still count: a save without a
    // launch date is not taken for a clock jump.
    EXPECT_EQ(clock->TimeOffline.Value(), TimeSpan::FromHours(5.0));
    EXPECT_EQ(clock->TimeSinceLastReward.Value(), TimeSpan::FromHours(30.0));
    // The reward was 30 hours ago, so 24 - 30 would be -6 hours; the countdown stops at zero.
    EXPECT_EQ(clock->TimeUntilNextReward.Value(), TimeSpan::Zero());
}

// The first two values say how many hours before the server's time a date was saved, with negative
// values lying in the future. The last three are the spans expected from them.
struct RewardSpanCase {
    const char* Name;
    double RewardedHoursAgo;
    double OfflineHoursAgo;
    double UntilNextHours;
    double SinceRewardHours;
    double OfflineHours;
};

// Makes GoogleTest print the case name instead of the bytes of the struct.
void PrintTo(const RewardSpanCase& c, std::ostream* out) {
    *out << c.Name;
}

class RewardSpans : public GameTimeManagerFixture, public ::testing::WithParamInterface<RewardSpanCase> {};

TEST_P(RewardSpans, AreReckonedFromTheTrustedNow) {
    const RewardSpanCase& c = GetParam();
    _records.LastDailyReward = InternetNow - TimeSpan::FromHours(c.RewardedHoursAgo);
    _records.LastOfflineReward = InternetNow - TimeSpan::FromHours(c.OfflineHoursAgo);
    ServerAnswers();
    auto clock = MakeStage();
    clock->Initialize();

    EXPECT_EQ(clock->TimeUntilNextReward.Value(), TimeSpan::FromHours(c.UntilNextHours));
    EXPECT_EQ(clock->TimeSinceLastReward.Value(), TimeSpan::FromHours(c.SinceRewardHours));
    EXPECT_EQ(clock->TimeOffline.Value(), TimeSpan::FromHours(c.OfflineHours));
}

// The countdown is 24 hours less the time since the reward, held between 0 and 24: 23 hours leave
// 1, and 100 hours leave 0. A date two hours ahead would give 26, but it counts as no time passed
// and so leaves 24.
INSTANTIATE_TEST_SUITE_P(Saved, RewardSpans,
                         ::testing::Values(RewardSpanCase{"ExactlyOneDay", 24.0, 1.0, 0.0, 24.0, 1.0},
                                           RewardSpanCase{"TwentyThreeHours", 23.0, 2.0, 1.0, 23.0, 2.0},
                                           RewardSpanCase{"JustClaimed", 0.0, 0.0, 24.0, 0.0, 0.0},
                                           RewardSpanCase{"Days", 100.0, 100.0, 0.0, 100.0, 100.0},
                                           // Saved dates ahead of the server's time count as no time passed.
                                           RewardSpanCase{"DatesInTheFuture", -2.0, -5.0, 24.0, 0.0, 0.0}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Three saved dates and the offline time they should yield. The two kinds of outcome are told
// apart by the sign of OfflineHours.
struct ClockJumpCase {
    const char* Name;
    DateTime Installed;
    DateTime LastLaunched;
    DateTime LastOfflineReward;
    double OfflineHours; // what is offered; -1 when the time is distrusted and counted from now
};

// Lets GoogleTest show the case by name.
void PrintTo(const ClockJumpCase& c, std::ostream* out) {
    *out << c.Name;
}

class ClockJumps : public GameTimeManagerFixture, public ::testing::WithParamInterface<ClockJumpCase> {};

// Offline time from a stored date before the first launch, or up to a server date far from the last
// launch seen, is never paid for: a warning says why and the offline time starts again from now.
TEST_P(ClockJumps, DistrustedOfflineTimeIsWarnedAboutAndNeverCounted) {
    const ClockJumpCase& c = GetParam();
    _records.Install = c.Installed;
    _records.LastLaunched = c.LastLaunched;
    _records.LastOfflineReward = c.LastOfflineReward;
    ServerAnswers();
    auto clock = MakeStage();
    clock->Initialize();

    ASSERT_TRUE(clock->IsOnInternetTime.Value());
    EXPECT_EQ(_records.LastLaunched, InternetNow);
    // For believable dates the offline time is paid in full, nothing is logged and the stored
    // offline date stays as it was.
    if (c.OfflineHours >= 0.0) {
        EXPECT_EQ(clock->TimeOffline.Value(), TimeSpan::FromHours(c.OfflineHours));
        EXPECT_TRUE(_log.Lines(LogChannel::Warning).empty());
        EXPECT_EQ(_records.LastOfflineReward, c.LastOfflineReward);
        return;
    }
    EXPECT_EQ(clock->TimeOffline.Value(), TimeSpan::Zero());
    ASSERT_EQ(_log.Lines(LogChannel::Warning).size(), 1u);
    EXPECT_NE(_log.Lines(LogChannel::Warning)[0].find("no offline earnings are paid"), std::string::npos)
        << _log.Lines(LogChannel::Warning)[0];
    // The stored date is moved up to now, so the rejected span cannot be measured again from the
    // old one.
    ExpectNear(_records.LastOfflineReward, InternetNow);
    // A later stage of the same process pays nothing for it either.
    _bus.Publish(Quillaret::Common::SceneLoadMessage{});
    clock.reset();
    // No second answer is queued: this stage takes the time already learned by the first.
    auto next = MakeStage();
    next->Initialize();
    EXPECT_EQ(next->TimeOffline.Value(), TimeSpan::Zero());
}

const DateTime Installed = DateTime::FromParts(2025, 6, 1, 12, 0, 0);

// A week away is paid in full, 7 × 24 = 168 hours. An offline date one hour before the install is
// enough to void the time, and so is a last launch one minute ahead of the server, although that
// row's offline date is only five hours old.
INSTANTIATE_TEST_SUITE_P(
    Saved, ClockJumps,
    ::testing::Values(
        ClockJumpCase{"AWeekAway", Installed, InternetNow - TimeSpan::FromDays(7.0),
                      InternetNow - TimeSpan::FromDays(7.0), 7.0 * 24.0},
        ClockJumpCase{"OfflineDateOfYearOne", Installed, InternetNow - TimeSpan::FromDays(1.0),
                      DateTime::FromParts(1, 1, 1, 0, 0, 0), -1.0},
        ClockJumpCase{"OfflineDateBeforeTheFirstLaunch", Installed, InternetNow - TimeSpan::FromDays(1.0),
                      Installed - TimeSpan::FromHours(1.0), -1.0},
        ClockJumpCase{"ServerTenYearsAhead", Installed, InternetNow - TimeSpan::FromDays(3652.0),
                      InternetNow - TimeSpan::FromDays(3652.0), -1.0},
        ClockJumpCase{"ServerBehindTheLastLaunch", Installed, InternetNow + TimeSpan::FromMinutes(1.0),
                      InternetNow - TimeSpan::FromHours(5.0), -1.0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(GameTimeManagerFixture, NowIsAnchoredOncePerProcessAcrossStages) {
    _records.IsFirstInstall = true;
    _records.Hours = 10.0;
    // The process has been running for 30 minutes before the first stage asks for the time.
    _driver.RunSeconds(30.0 * 60.0);
    // 48 quarter-second frames put the answer 12 s after the request.
    ServerAnswers(48);
    auto first = MakeStage();
    first->Initialize();
    _driver.RunSeconds(60.0);
    ASSERT_TRUE(first->IsOnInternetTime.Value());
    // The fetched time is 30 min 12 s past InternetNow. The other 48 s of the minute run after the
    // answer, so the clock then reads 31 min.
    const DateTime fetched = InternetNow + TimeSpan::FromMinutes(30.0) + TimeSpan::FromSeconds(12.0);
    // "now" runs from the answer, not from the start of the process.
    ExpectNear(first->Now(), InternetNow + TimeSpan::FromMinutes(31.0));
    ExpectNear(first->LastTimeGameLaunched.Value(), InternetNow);
    ExpectNear(_records.Install, fetched);
    // Play time is the saved 10 hours plus all 31 minutes since the process started, including
    // those before the stage was made.
    EXPECT_NEAR(first->TotalHoursPlayedRxB.Value(), 10.0 + 31.0 / 60.0, 1e-9);

    // The reward rules stamp a claim, the stage switch saves, and two hours later the next stage starts.
    first->LastTimeRewarded.Set(first->Now());
    _records.LastDailyReward = first->LastTimeRewarded.Value();
    _records.Hours = first->TotalHoursPlayedRxB.Value();
    _bus.Publish(Quillaret::Common::SceneLoadMessage{});
    first.reset();
    _driver.RunSeconds(2.0 * 3600.0);

    auto second = MakeStage();
    // 30 + 1 + 120 = 151 minutes, and already right before Initialize, because the anchor was set
    // by the first stage.
    ExpectNear(second->Now(), InternetNow + TimeSpan::FromMinutes(151.0));
    second->Initialize();
    EXPECT_TRUE(second->IsOnInternetTime.Value());
    // Still the first stage's request: the second one did not ask again.
    EXPECT_EQ(_transport.Requests().size(), 1u);
    ExpectNear(second->Now(), InternetNow + TimeSpan::FromMinutes(151.0));
    // Still the first run of a new install, but its dates were stamped once.
    ExpectNear(_records.Install, fetched);
    ExpectNear(second->LastTimeRewarded.Value(), InternetNow + TimeSpan::FromMinutes(31.0));
    // The claim was made at minute 31 and it is now minute 151, so two of the 24 hours are used
    // up.
    EXPECT_EQ(second->TimeUntilNextReward.Value(), TimeSpan::FromHours(22.0));
    // The saved hours already contain the first 31 minutes. Adding the whole 151-minute session to
    // them would count those twice and give 182.
    EXPECT_NEAR(second->TotalHoursPlayedRxB.Value(), 10.0 + 151.0 / 60.0, 1e-9);
}

TEST_F(GameTimeManagerFixture, AFailedFetchKeepsTheDeviceClockAndCountsPlayTime) {
    _records.Hours = 4.0;
    _driver.RunSeconds(600.0);
    // Set against the device clock, because that is the time the stage falls back on when the
    // fetch fails.
    _records.LastDailyReward = _driver.Device.UtcNow() - TimeSpan::FromHours(20.0);
    ServerFails();
    auto clock = MakeStage();
    clock->Initialize();
    _driver.RunSeconds(5.0);

    EXPECT_FALSE(clock->IsOnInternetTime.Value());
    EXPECT_TRUE(_log.Contains(LogChannel::Warning,
                              "GameTimeManager: error getting internet time Failed to get "
                              "internet time after 3 retries.  ProtocolError"));
    ExpectNear(clock->Now(), _driver.Device.UtcNow());
    // The launch date is saved only from internet time, so after a failed fetch it keeps its
    // default.
    EXPECT_EQ(_records.LastLaunched, DateTime());
    // The countdown waits for the trusted clock; the play time does not.
    EXPECT_EQ(clock->TimeUntilNextReward.Value(), TimeSpan::FromHours(4.0));
    // 600 s before the stage plus 5 s in it, added to the saved 4 hours.
    EXPECT_NEAR(clock->TotalHoursPlayedRxB.Value(), 4.0 + 605.0 / 3600.0, 1e-12);
    EXPECT_NEAR(clock->TimeElapsedSessionMinutesRxB.Value(), 605.0 / 60.0, 1e-12);

    // The next stage tries again.
    clock.reset();
    ServerAnswers();
    // The failed fetch left no time behind, so this stage sends its own request.
    auto next = MakeStage();
    next->Initialize();
    EXPECT_TRUE(next->IsOnInternetTime.Value());
    ExpectNear(next->Now(), InternetNow + TimeSpan::FromSeconds(605.0));
    // Three failed attempts by the first stage and one success by the second.
    EXPECT_EQ(_transport.Requests().size(), 4u);
}

TEST_F(GameTimeManagerFixture, AFetchThatAnswersLateStartsTheCountdownThen) {
    _records.LastDailyReward = InternetNow - TimeSpan::FromHours(12.0);
    // 12 frames are 3 s, so the answer falls between the two runs of 2 s below.
    ServerAnswers(12);
    auto clock = MakeStage();
    clock->Initialize();
    const TimeSpan beforeAnswer = clock->TimeUntilNextReward.Value();
    _driver.RunSeconds(2.0);
    EXPECT_FALSE(clock->IsOnInternetTime.Value());
    // Until the answer arrives the countdown stands still, although the loop for play time is
    // already running.
    EXPECT_EQ(clock->TimeUntilNextReward.Value(), beforeAnswer);

    _driver.RunSeconds(2.0);
    ASSERT_TRUE(clock->IsOnInternetTime.Value());
    const TimeSpan atAnswer = clock->TimeUntilNextReward.Value();
    _driver.RunSeconds(1.0);
    // Compares two readings taken after the answer, so the switch from device to internet time
    // does not enter the difference.
    EXPECT_EQ(atAnswer - clock->TimeUntilNextReward.Value(), TimeSpan::FromSeconds(1.0));
}

TEST_F(GameTimeManagerFixture, LogsTheTimesAtInfoLevel) {
    _records.Install = DateTime::FromParts(2026, 1, 15, 10, 30, 0);
    _records.LastOfflineReward = InternetNow - TimeSpan::FromHours(5.0);
    // 23.5 hours since the reward leave 24 - 23.5 = 0.50 hours in the log, and the saved date
    // becomes 8:30 the morning before.
    _records.LastDailyReward = InternetNow - TimeSpan::FromHours(23.5);
    _records.Hours = 12.25;
    ServerAnswers();
    auto clock = MakeStage(FeatureLoggingLevel::Info);
    clock->Initialize();

    // The whole list is compared, so the wording, the order, the date format and the number of
    // decimals are all fixed here. No frames are run, so the launch date equals the fetched time
    // and the play time is just the saved 12.25 hours.
    EXPECT_EQ(_log.Lines(LogChannel::Plain),
              (std::vector<std::string>{"GameTimeManager: Initializing",
                                        "GameTimeManager: Game Dates and Times...\n"
                                        "dateGameWasInstalled=1/15/2026 10:30:00 AM\n"
                                        "lastLaunched=3/1/2026 8:00:00 AM\n"
                                        "lastOfflineReward=3/1/2026 3:00:00 AM\n"
                                        "lastReward=2/28/2026 8:30:00 AM (23.50 hours)\n"
                                        "timeOffline=5.00 hours\n"
                                        "nextReward=0.50 hours\n"
                                        "timePlayed=12.250 hours"}));
}

TEST_F(GameTimeManagerFixture, WritesNothingBelowWarning) {
    ServerAnswers();
    auto clock = MakeStage();
    clock->Initialize();
    // Looks at all channels at once: a successful start has nothing to warn about, and its info
    // lines are held back by the logger's level.
    EXPECT_TRUE(_log.Lines().empty());
}

TEST_F(GameTimeManagerFixture, TheStageEndsTheLoopAndAPendingFetch) {
    _records.IsFirstInstall = true;
    // 1000 frames are 250 s, far longer than this test runs, so the fetch is still open when the
    // stage ends.
    ServerAnswers(1000);
    auto clock = MakeStage();
    clock->Initialize();
    _driver.RunSeconds(2.0);
    const double hours = clock->TotalHoursPlayedRxB.Value();

    _bus.Publish(Quillaret::Common::SceneLoadMessage{});
    // Gives the loop and the fetch time in which they would show themselves if either had survived
    // the message.
    _driver.RunSeconds(20.0);
    EXPECT_EQ(clock->TotalHoursPlayedRxB.Value(), hours);
    EXPECT_FALSE(clock->IsOnInternetTime.Value());
    // This is a first install, but with no time fetched there is nothing to stamp the date with.
    EXPECT_EQ(_records.Install, DateTime());
    // A fetch cut short by the end of the stage is not a failed one, so no warning is written.
    EXPECT_TRUE(_log.Lines().empty());
    EXPECT_EQ(_driver.Scheduler.PendingWaitCount(), 0u);
}

TEST_F(GameTimeManagerFixture, DestroyingTheStageMidFetchLeavesNothingWaiting) {
    ServerAnswers(1000);
    auto clock = MakeStage();
    clock->Initialize();
    _driver.RunSeconds(1.0);
    // One wait is the one-second loop, the other the open fetch.
    EXPECT_EQ(_driver.Scheduler.PendingWaitCount(), 2u);
    clock.reset();
    EXPECT_EQ(_driver.Scheduler.PendingWaitCount(), 0u);
    // Keeps the scheduler running after the stage is gone, so a wait left behind would resume
    // here.
    _driver.RunSeconds(2.0);
}

#ifdef JUNKYARD_DEV_TOOLS
TEST_F(GameTimeManagerFixture, DeveloperButtonsMoveTheRewardDates) {
    _records.LastDailyReward = InternetNow;
    _records.LastOfflineReward = InternetNow;
    ServerAnswers();
    auto clock = MakeStage();
    clock->Initialize();

    clock->DebugUnlockNextReward();
    // The button changes the date only; the countdown is worked out again at the loop's next tick,
    // so a second has to pass.
    _driver.RunSeconds(1.0);
    EXPECT_EQ(clock->TimeUntilNextReward.Value(), TimeSpan::Zero());
    clock->DebugOfflineReward();
    // The four hours come off the saved reward date and not off the current time, which is already
    // a second later.
    EXPECT_EQ(clock->LastTimeRewardedOfflineEarnings.Value(), InternetNow - TimeSpan::FromHours(4.0));
}
#endif

// Builds the stage through the dependency container instead of by hand, to check that its
// constructor arguments can be resolved and that the container drives its lifetime.
TEST_F(GameTimeManagerFixture, TheStageContextMakesAndInitialisesIt) {
    ServerAnswers();
    {
        engine::di::Container stage;
        // The logger is handed over as a unique_ptr and so belongs to the container, while the
        // fixture keeps the other instances, which are bound by reference.
        stage.Bind<Quillaret::Common::IFeatureLogger>().FromInstance(
            std::unique_ptr<Quillaret::Common::IFeatureLogger>(
                std::make_unique<Quillaret::Common::FeatureLogger>("GameTimeManager",
                                                                   FeatureLoggingLevel::Warning)));
        stage.Bind<ITimeService>().FromInstance(static_cast<ITimeService&>(_service));
        stage.Bind<IGameClockRecords>().FromInstance(static_cast<IGameClockRecords&>(_records));
        stage.Bind<GameClockAnchor>().FromInstance(_anchor);
        stage.Bind<engine::time::IClock>().FromInstance(static_cast<engine::time::IClock&>(_driver.Device));
        stage.Bind<engine::async::Scheduler>().FromInstance(_driver.Scheduler);
        stage.Bind<engine::rx::MessageBus>().FromInstance(_bus);
        // Binding it under both lifetime interfaces lets the container call Initialize on start
        // and Dispose at the end. Nothing else here asks for it before Start, so it has to be
        // eager.
        stage.Bind<GameTimeManager>().As<engine::di::IInitializable, engine::di::IDisposable>().AsEager();
        stage.Start();
        // The test never calls Initialize itself, so being on internet time proves that Start did.
        EXPECT_TRUE(stage.Resolve<GameTimeManager>().IsOnInternetTime.Value());
    }
    // Leaving the block destroys the container, and the stage's waits must go with it.
    EXPECT_EQ(_driver.Scheduler.PendingWaitCount(), 0u);
}

} // namespace
} // namespace App
