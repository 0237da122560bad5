/*
 * Runs FrameLoop with drivers that replace the real clock and event source. A frame polls the
 * driver, advances the clock, runs the stages by phase with the fixed steps among them, and
 * presents. A recording driver exposes that order, and HeadlessDriver supplies queued events and
 * frame times for the tests on quitting, stalls and time scale. A quit ends the loop for good, so
 * later calls run no frames.
 */
#include "engine/app/FrameLoop.h"

#include "tests/support/AllocationCounter.h"

#include "engine/app/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::app {
namespace {

// Records the order of everything a frame does, the driver's calls included.
class RecordingDriver final : public IDriver {
public:
    // The list is held by reference, so it must outlive the driver. The test shares it with the
    // stage callbacks to get a single ordered log.
    explicit RecordingDriver(std::vector<std::string>& calls)
        : _calls(calls) {}
    void PollEvents(AppEvents&) override {
        _calls.push_back("poll");
        // Time moves only here, so the clock sees 0.02 s per poll however often Now is read.
        _now += 0.02;
    }
    double Now() const override { return _now; }
    void Present(const FrameClock&) override { _calls.push_back("present"); }

private:
    std::vector<std::string>& _calls;
    double _now = 10.0;
};

TEST(FrameLoopTest, AFrameRunsPollClockStagesInPhaseOrderThenPresent) {
    std::vector<std::string> calls;
    RecordingDriver driver(calls);
    FrameLoop loop(driver);
    const std::array phases{FramePhase::Render,     FramePhase::Tweens,    FramePhase::AsyncContinuations,
                            FramePhase::FixedSteps, FramePhase::Tickables, FramePhase::ComponentUpdate};
    for (FramePhase phase : phases) { // registered backwards on purpose
        // Logs the phase number and the steps run so far in this frame, which shows on which side
        // of the fixed steps a stage ran.
        loop.Add(phase, [&calls, &loop, phase] {
            calls.push_back(std::to_string(static_cast<int>(phase)) + "@" +
                            std::to_string(loop.FixedSteps().StepsThisFrame()));
        });
    }
    loop.FixedSteps().Register(StepPhase::MainLoop, [&](const FixedStep&) { calls.push_back("step"); });
    // A delta of 0.02 s holds one step of 1/90 s, so phases 0 and 1 log "@0" and those from 2 on
    // log "@1".
    EXPECT_TRUE(loop.RunFrame());
    // The steps run at the start of the fixed-step stage, after the per-frame updates.
    EXPECT_EQ(calls, (std::vector<std::string>{"poll", "0@0", "1@0", "step", "2@1", "3@1", "4@1", "5@1",
                                               "present"}));
    EXPECT_FLOAT_EQ(loop.Clock().DeltaTime(), 0.02f);
    EXPECT_NEAR(loop.Clock().RealTimeSinceStartup(), 0.02, 1e-12);
}

TEST(FrameLoopTest, StagesAddedDuringAFrameStartWithTheNextAndRemovedOnesStopAtOnce) {
    HeadlessDriver driver;
    FrameLoop loop(driver);
    std::vector<std::string> calls;
    CallbackHandle tween;
    bool added = false;
    loop.Add(FramePhase::ComponentUpdate, [&] {
        calls.push_back("update");
        if (!added) {
            added = true;
            loop.Add(FramePhase::Tickables, [&] { calls.push_back("tickable"); });
            // tween is assigned after this callback is registered but before the first frame runs.
            // Its phase comes later in the same frame, so it is never called.
            loop.Remove(tween);
        }
    });
    tween = loop.Add(FramePhase::Tweens, [&] { calls.push_back("tween"); });
    loop.RunFrames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"update", "update", "tickable"}));
}

TEST(FrameLoopTest, AThirtySecondStallRunsAtMostAQuarterSecondOfSteps) {
    HeadlessDriver driver;
    FrameLoop loop(driver);
    const double stall[] = {30.0};
    driver.QueueFrameTimes(stall);
    loop.RunFrame();
    const std::uint32_t steps = loop.FixedSteps().StepsThisFrame();
    // The stall is cut to 0.25 s, which is 22.5 steps of 1/90 s, so either neighbouring whole
    // number is accepted.
    EXPECT_TRUE(steps == 22u || steps == 23u) << steps;
    EXPECT_DOUBLE_EQ(loop.Clock().RealTimeSinceStartup(), 30.0);
    loop.RunFrame(); // back to the fixed 1/60 s
    EXPECT_FLOAT_EQ(loop.Clock().DeltaTime(), 1.0f / 60.0f);
}

TEST(FrameLoopTest, TimeScaleZeroStopsTheStepsButNotTheFrames) {
    HeadlessDriver driver;
    FrameLoop loop(driver);
    loop.Clock().SetTimeScale(0.0f);
    int updates = 0;
    loop.Add(FramePhase::ComponentUpdate, [&] { ++updates; });
    // The run is measured in unscaled time. With scaled time it could not end here, since the
    // scale is 0.
    EXPECT_EQ(loop.RunSeconds(1.0), 60u);
    EXPECT_EQ(loop.FixedSteps().TotalSteps(), 0u);
    EXPECT_EQ(updates, 60);
    EXPECT_EQ(loop.Clock().Time(), 0.0);
    loop.Clock().SetTimeScale(1.0f);
    loop.RunSeconds(1.0);
    // The paused second left nothing to catch up on: 60 frames of one and a half steps give 90.
    EXPECT_EQ(loop.FixedSteps().TotalSteps(), 90u);
}

TEST(FrameLoopTest, RunSecondsCountsSimulatedTimeForAnyFrameTime) {
    struct Case {
        double FrameTime;
        double Seconds;
        std::uint64_t Frames;
    };
    // The last case asks for less than one frame, 0.05 s of 0.1 s, and still runs a whole one.
    for (const Case& c : {Case{1.0 / 60.0, 10.0, 600}, Case{1.0 / 30.0, 2.5, 75}, Case{0.1, 0.05, 1}}) {
        HeadlessDriver driver(c.FrameTime);
        FrameLoop loop(driver);
        EXPECT_EQ(loop.RunSeconds(c.Seconds), c.Frames) << c.FrameTime;
        EXPECT_EQ(driver.PresentedFrames(), c.Frames);
        EXPECT_EQ(loop.Clock().FrameCount(), c.Frames);
    }
}

TEST(FrameLoopTest, AQuitDuringAFrameStopsTheLoopAfterIt) {
    HeadlessDriver driver;
    FrameLoop loop(driver);
    int saves = 0;
    loop.Events().OnQuit([&] { ++saves; });
    int frames = 0;
    loop.Add(FramePhase::Tickables, [&] {
        // What the game's input does when the back key went down this frame.
        if (++frames == 3) {
            // Queued after this frame's poll, so the key is seen in frame 4. The quit requested
            // there lets that frame finish, hence 4 frames below.
            driver.QueueBackKey();
        }
        if (loop.Events().BackKeyDown()) {
            loop.Events().RequestQuit();
        }
    });
    EXPECT_EQ(loop.RunUntilQuit(), 4u);
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(loop.RunFrame());
    EXPECT_EQ(loop.RunFrames(10), 0u);
}

TEST(FrameLoopTest, AQuitReportedByThePollSkipsThatFramesStages) {
    HeadlessDriver driver;
    FrameLoop loop(driver);
    int updates = 0;
    int saves = 0;
    loop.Add(FramePhase::ComponentUpdate, [&] { ++updates; });
    loop.Events().OnQuit([&] { ++saves; });
    loop.RunFrames(2);
    driver.QueueQuit();
    // The quit arrives with the poll of the next frame, which is then neither counted nor
    // presented.
    EXPECT_EQ(loop.RunFrames(5), 0u);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(driver.PresentedFrames(), 2u);
}

TEST(FrameLoopTest, TheHeadlessDriverReportsQueuedEventsInOrderAtTheNextPoll) {
    HeadlessDriver driver;
    FrameLoop loop(driver);
    std::vector<std::string> heard;
    loop.Events().OnPause([&](bool paused) { heard.push_back(paused ? "pause" : "resume"); });
    loop.Events().OnBackKey([&] { heard.push_back("back"); });
    driver.QueuePause(true);
    driver.QueueBackKey();
    driver.QueuePause(false);
    // Queueing only stores the events. The handlers run from the poll inside RunFrame.
    EXPECT_TRUE(heard.empty());
    loop.RunFrame();
    EXPECT_EQ(heard, (std::vector<std::string>{"pause", "back", "resume"}));
    EXPECT_TRUE(loop.Events().BackKeyDown());
    loop.RunFrame();
    // The key state lasts for one frame and is cleared without a release event.
    EXPECT_FALSE(loop.Events().BackKeyDown());
}

TEST(FrameLoopTest, HeadlessDriverRefusesFrameTimesThatCannotAdvance) {
    EXPECT_THROW(HeadlessDriver(0.0), std::invalid_argument);
    HeadlessDriver driver;
    EXPECT_THROW(driver.SetFrameTime(-1.0), std::invalid_argument);
    const double bad[] = {0.0, std::numeric_limits<double>::quiet_NaN()};
    EXPECT_THROW(driver.QueueFrameTimes(bad), std::invalid_argument);
}

TEST(FrameLoopTest, ASteadyHeadlessFrameAllocatesNothing) {
    HeadlessDriver driver;
    FrameLoop loop(driver);
    int work = 0;
    for (auto phase : {FramePhase::ComponentUpdate, FramePhase::Tickables, FramePhase::Tweens}) {
        loop.Add(phase, [&work] { ++work; });
    }
    for (int i = 0; i < 100; ++i) {
        loop.FixedSteps().Register(StepPhase::Loops, [&work](const FixedStep&) { ++work; });
    }
    // Gives first-use allocations a chance to happen before counting starts.
    loop.RunFrames(2);
    ::tests::support::AllocationCounter counter;
    loop.RunFrames(600);
    EXPECT_EQ(counter.Count(), 0u);
    // Guards against a pass in which no callback ran at all.
    EXPECT_GT(work, 0);
}

} // namespace
} // namespace engine::app
