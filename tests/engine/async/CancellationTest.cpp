#include "engine/async/Scheduler.h"
#include "engine/io/Log.h"

#include <gtest/gtest.h>

#include <chrono>

namespace engine::async {
namespace {

using namespace std::chrono_literals;
using io::LogChannel;

constexpr double Frame = 0.1;

struct Progress {
    bool Started = false;
    bool PastAwait = false;
    bool SawCancel = false;
};

Task<void> GuardedDelay(Scheduler& scheduler, double seconds, CancellationToken token, Progress& progress) {
    progress.Started = true;
    co_await scheduler.DelaySeconds(seconds, TimeKind::Scaled, std::move(token));
    progress.PastAwait = true;
}

Task<void> CatchingParent(Scheduler& scheduler, double seconds, CancellationToken token, Progress& progress) {
    try {
        co_await GuardedDelay(scheduler, seconds, std::move(token), progress);
    } catch (const TaskCanceled&) {
        progress.SawCancel = true;
    }
}

enum class Cancelled { Own, Parent, Grandparent };

class LinkedCancelTest : public testing::TestWithParam<Cancelled> {};

// A stage source, a screen source linked to it and a wait linked to the screen: cancelling any
// of them ends the wait, and the code after the await never runs.
TEST_P(LinkedCancelTest, CancellingAnySourceAboveEndsTheWait) {
    Scheduler scheduler;
    CancellationSource stage;
    CancellationSource screen{stage.Token()};
    CancellationSource own;
    own.Link(screen.Token());
    Progress progress;
    Task<void> task = CatchingParent(scheduler, 30.0, own.Token(), progress);
    scheduler.Update(Frame, Frame);

    switch (GetParam()) {
    case Cancelled::Own:
        own.Cancel();
        break;
    case Cancelled::Parent:
        screen.Cancel();
        break;
    case Cancelled::Grandparent:
        stage.Cancel();
        break;
    }
    EXPECT_FALSE(progress.SawCancel); // ends on the frame loop, not inside Cancel()
    scheduler.Update(Frame, Frame);
    EXPECT_TRUE(progress.SawCancel);
    EXPECT_FALSE(progress.PastAwait);
    EXPECT_TRUE(task.IsCompletedSuccessfully()); // the parent handled it
    EXPECT_EQ(scheduler.PendingWaitCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Sources, LinkedCancelTest,
                         testing::Values(Cancelled::Own, Cancelled::Parent, Cancelled::Grandparent));

TEST(CancellationTest, CancellingAChildLeavesItsParentAndSiblingsAlone) {
    CancellationSource stage;
    CancellationSource a{stage.Token()};
    CancellationSource b{stage.Token()};
    a.Cancel();
    EXPECT_TRUE(a.IsCancellationRequested());
    EXPECT_FALSE(b.IsCancellationRequested());
    EXPECT_FALSE(stage.IsCancellationRequested());
    // A link back to a descendant would make a cycle and is ignored.
    stage.Link(b.Token());
    b.Cancel();
    EXPECT_FALSE(stage.IsCancellationRequested());
    EXPECT_FALSE(CancellationToken::None().IsCancellationRequested());
    EXPECT_FALSE(CancellationToken::None().CanBeCanceled());
}

TEST(CancellationTest, AwaitingWithACancelledTokenThrowsWithoutSuspending) {
    Scheduler scheduler;
    CancellationSource source;
    source.Cancel();
    Progress progress;
    Task<void> task = GuardedDelay(scheduler, 1.0, source.Token(), progress);
    EXPECT_TRUE(progress.Started);
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_FALSE(progress.PastAwait);
    EXPECT_EQ(scheduler.PendingWaitCount(), 0u);
    EXPECT_THROW(task.Result(), TaskCanceled);
}

// One continuation switches the stage while other waits of that stage are due in the same frame.
TEST(CancellationTest, CancelFromAnEarlierContinuationStopsWaitsDueInTheSameFrame) {
    Scheduler scheduler;
    CancellationSource stage;
    bool unloadRan = false;
    auto unload = [&]() -> Task<void> {
        co_await scheduler.NextFrame();
        stage.Cancel();
        unloadRan = true;
    };
    Task<void> switcher = unload();
    Progress delayed;
    Task<void> delay = GuardedDelay(scheduler, 0.2, stage.Token(), delayed);
    bool ready = false;
    bool polledPast = false;
    auto poll = [&]() -> Task<void> {
        co_await scheduler.WaitUntil([&] { return ready; }, stage.Token());
        polledPast = true;
    };
    Task<void> polled = poll();
    ready = true;

    scheduler.Update(1.0, 1.0);
    EXPECT_TRUE(unloadRan);
    EXPECT_FALSE(delayed.PastAwait);
    EXPECT_TRUE(delay.IsCanceled());
    // Its condition held when the frame began, yet its body must not run after the cancel.
    EXPECT_FALSE(polledPast);
    EXPECT_TRUE(polled.IsCanceled());
}

TEST(CancellationTest, DetachedTaskEndsQuietlyOnCancel) {
    io::ScopedLogCapture log;
    Scheduler scheduler;
    CancellationSource stage;
    Progress progress;
    scheduler.Spawn(GuardedDelay(scheduler, 5.0, stage.Token(), progress));
    EXPECT_EQ(scheduler.DetachedCount(), 1u);
    stage.Cancel();
    scheduler.Update(Frame, Frame);
    EXPECT_EQ(scheduler.DetachedCount(), 0u);
    EXPECT_FALSE(progress.PastAwait);
    EXPECT_TRUE(log.Lines().empty());
}

} // namespace
} // namespace engine::async
