/*
 * Drives the coroutine scheduler by hand and checks when waiting tasks resume. Calling a task
 * function runs it up to its first wait that is not already satisfied; from there only
 * Scheduler::Update moves it on. Update takes a scaled and an unscaled delta, advances both clocks
 * and resumes what has come due. The helper coroutines report through references to locals of the
 * test, so those locals must outlive the tasks.
 */
#include "engine/async/Scheduler.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <string>
#include <vector>

namespace engine::async {
namespace {

using namespace std::chrono_literals;

constexpr double Frame = 0.1;

Task<void> WaitThenMark(Scheduler& scheduler, double seconds, TimeKind clock, bool& finished) {
    co_await scheduler.DelaySeconds(seconds, clock);
    finished = true;
}

// The name is taken by value so that the coroutine keeps its own copy while suspended. A reference
// would dangle, because the callers pass a temporary string.
Task<void> DelayThenLog(Scheduler& scheduler, std::chrono::milliseconds length, std::string name,
                        std::vector<std::string>& order) {
    co_await scheduler.Delay(length);
    order.push_back(name);
}

Task<void> NextFrameThenLog(Scheduler& scheduler, std::string name, std::vector<std::string>& order) {
    co_await scheduler.NextFrame();
    order.push_back(name);
}

struct TimeScaleCase {
    const char* Name;
    TimeKind Clock;
    double TimeScale;
    int FramesBeforeDone; // -1: never within the run
};

class DelayTimeScaleTest : public testing::TestWithParam<TimeScaleCase> {};

// A one-second delay run at 0.1 s frames under different time scales.
TEST_P(DelayTimeScaleTest, FinishesAfterTheExpectedFrameCount) {
    const TimeScaleCase& c = GetParam();
    Scheduler scheduler;
    bool finished = false;
    Task<void> task = WaitThenMark(scheduler, 1.0, c.Clock, finished);
    int frames = 0;
    // The cap ends the paused case, whose scaled clock never moves.
    while (!finished && frames < 100) {
        // Only the first delta is scaled. At scale 2 a scaled second takes 5 frames of 0.2 s,
        // while an unscaled one still takes 10.
        scheduler.Update(Frame * c.TimeScale, Frame);
        ++frames;
    }
    if (c.FramesBeforeDone < 0) {
        EXPECT_FALSE(finished);
        // The wait is still pending when the test ends. The task is declared after the scheduler
        // and is therefore destroyed before it.
        EXPECT_EQ(scheduler.PendingWaitCount(), 1u);
    } else {
        EXPECT_TRUE(finished);
        EXPECT_EQ(frames, c.FramesBeforeDone);
        EXPECT_TRUE(task.IsCompletedSuccessfully());
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, DelayTimeScaleTest,
                         testing::Values(TimeScaleCase{"ScaledNormal", TimeKind::Scaled, 1.0, 10},
                                         TimeScaleCase{"ScaledPaused", TimeKind::Scaled, 0.0, -1},
                                         TimeScaleCase{"ScaledDouble", TimeKind::Scaled, 2.0, 5},
                                         TimeScaleCase{"UnscaledPaused", TimeKind::Unscaled, 0.0, 10},
                                         TimeScaleCase{"UnscaledDouble", TimeKind::Unscaled, 2.0, 10}),
                         [](const testing::TestParamInfo<TimeScaleCase>& info) { return info.param.Name; });

TEST(SchedulerTest, NextFrameAndZeroDelayResumeOnlyAtTheNextUpdate) {
    Scheduler scheduler;
    bool nextFrame = false;
    bool zeroDelay = false;
    // The closure has to stay alive as a named variable. A lambda coroutine reaches its captures
    // through the closure object, so calling a temporary one would leave them dangling after the
    // first suspension.
    auto a = [&]() -> Task<void> {
        co_await scheduler.NextFrame();
        nextFrame = true;
    };
    Task<void> first = a();
    Task<void> second = WaitThenMark(scheduler, 0.0, TimeKind::Scaled, zeroDelay);
    EXPECT_FALSE(nextFrame);
    EXPECT_FALSE(zeroDelay);
    scheduler.Update(0.0, 0.0); // even a paused frame is a frame
    EXPECT_TRUE(nextFrame);
    EXPECT_TRUE(zeroDelay);
    EXPECT_EQ(scheduler.PendingWaitCount(), 0u);
}

TEST(SchedulerTest, WaitsComeDueInTimeOrderAndInStartOrderForTies) {
    Scheduler scheduler;
    std::vector<std::string> order;
    std::vector<Task<void>> tasks;
    tasks.push_back(DelayThenLog(scheduler, 300ms, "300", order));
    tasks.push_back(DelayThenLog(scheduler, 100ms, "100a", order));
    tasks.push_back(DelayThenLog(scheduler, 200ms, "200", order));
    tasks.push_back(DelayThenLog(scheduler, 100ms, "100b", order));
    tasks.push_back(NextFrameThenLog(scheduler, "next", order));
    // One large update makes all five waits due together, so the result shows the order within a
    // frame: the next-frame wait, then by due time, with 100a before 100b because it started
    // first.
    scheduler.Update(1.0, 1.0);
    EXPECT_EQ(order, (std::vector<std::string>{"next", "100a", "100b", "200", "300"}));
}

TEST(SchedulerTest, WaitUntilChecksAtTheAwaitAndThenOncePerFrame) {
    Scheduler scheduler;
    int checks = 0;
    bool open = false;
    bool passed = false;
    auto waiter = [&]() -> Task<void> {
        co_await scheduler.WaitUntil([&] {
            ++checks;
            return open;
        });
        passed = true;
    };
    Task<void> task = waiter();
    // The call itself ran the body as far as the await, which tested the condition once before any
    // update.
    EXPECT_EQ(checks, 1);
    scheduler.Update(Frame, Frame);
    scheduler.Update(Frame, Frame);
    // One check at the await plus one for each of the two updates.
    EXPECT_EQ(checks, 3);
    EXPECT_FALSE(passed);
    open = true;
    EXPECT_FALSE(passed); // nothing runs between frames
    scheduler.Update(Frame, Frame);
    EXPECT_TRUE(passed);
    EXPECT_EQ(checks, 4);

    // A condition that already holds goes straight through.
    checks = 0;
    passed = false;
    // The condition is already true at the await, so the task finishes inside this call and needs
    // no update.
    Task<void> again = waiter();
    EXPECT_TRUE(passed);
    EXPECT_EQ(checks, 1);
}

TEST(SchedulerTest, WaitStartedByAContinuationWaitsForTheNextFrame) {
    Scheduler scheduler;
    int step = 0;
    auto chain = [&]() -> Task<void> {
        co_await scheduler.NextFrame();
        step = 1;
        co_await scheduler.NextFrame();
        step = 2;
        // Even a zero delay started during an update is left for the next one, so the chain
        // advances by one step per update. Otherwise a loop of zero delays could keep a single
        // update busy forever.
        co_await scheduler.DelaySeconds(0.0);
        step = 3;
    };
    Task<void> task = chain();
    for (int expected = 1; expected <= 3; ++expected) {
        scheduler.Update(Frame, Frame);
        EXPECT_EQ(step, expected);
    }
    EXPECT_TRUE(task.IsDone());
}

TEST(SchedulerTest, BadDeltasDoNotMoveTheClocks) {
    Scheduler scheduler;
    // A negative and a NaN delta both count as no time passing, but the call is still a frame,
    // which is why FrameCount is 2 at the end.
    scheduler.Update(-1.0, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(scheduler.ScaledTime(), 0.0);
    EXPECT_EQ(scheduler.UnscaledTime(), 0.0);
    // Both values are exact in binary, so the clocks can be compared without a tolerance. Using
    // different values shows that the two are not mixed up.
    scheduler.Update(0.5, 0.25);
    EXPECT_EQ(scheduler.ScaledTime(), 0.5);
    EXPECT_EQ(scheduler.UnscaledTime(), 0.25);
    EXPECT_EQ(scheduler.FrameCount(), 2u);
}

} // namespace
} // namespace engine::async
