/*
 * Drives coroutine tasks by hand through a Scheduler: each test starts a task, steps time with
 * Update and then checks result, fault state, logged lines or leftover waits. A task body runs as
 * soon as it is called, up to its first real suspension, so many checks are made before any
 * Update. An exception travels up through the awaits and is logged only if nobody awaits the task
 * or asks for its Result. The later tests destroy tasks, awaiters or the scheduler in awkward
 * orders and check that nothing is resumed and no frame leaks.
 */
#include "engine/async/Scheduler.h"
#include "engine/io/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace engine::async {
namespace {

using io::LogChannel;

// Passed for both arguments of Update. The tests that use it wait only with NextFrame, so its size
// does not affect them.
constexpr double Frame = 0.1;

// Counts live instances, so a test can see a frame's locals destroyed.
struct Tracked {
    explicit Tracked(int& live)
        : Live(live) {
        ++Live;
    }
    ~Tracked() { --Live; }
    int& Live;
};

// Suspends once before it returns or throws, so a failure reaches the awaiter on resumption and
// not during the call.
Task<int> Inner(Scheduler& scheduler, bool fail) {
    co_await scheduler.NextFrame();
    if (fail) {
        throw std::runtime_error("engine overheated");
    }
    co_return 20;
}

// An exception from Inner leaves at the first await, so the second frame is waited for only on
// success.
Task<int> Middle(Scheduler& scheduler, bool fail) {
    const int value = co_await Inner(scheduler, fail);
    co_await scheduler.NextFrame();
    co_return value + 1;
}

Task<std::string> Outer(Scheduler& scheduler, bool fail) {
    try {
        const int value = co_await Middle(scheduler, fail);
        co_return std::to_string(value);
    } catch (const std::runtime_error& error) {
        co_return std::string("caught: ") + error.what();
    }
}

TEST(TaskTest, ResultsAndExceptionsFlowThroughTwoAwaits) {
    struct Case {
        bool Fail;
        std::string Expected;
        int Frames;
    };
    // On success Inner yields 20 in the first Update and Middle adds 1 in the second, giving "21"
    // after two frames. On failure Middle never reaches its own NextFrame, so one frame is enough.
    for (const Case& c : {Case{false, "21", 2}, Case{true, "caught: engine overheated", 1}}) {
        SCOPED_TRACE(c.Expected);
        io::ScopedLogCapture log;
        Scheduler scheduler;
        Task<std::string> task = Outer(scheduler, c.Fail);
        for (int i = 0; i < c.Frames; ++i) {
            EXPECT_FALSE(task.IsDone());
            scheduler.Update(Frame, Frame);
        }
        ASSERT_TRUE(task.IsDone());
        EXPECT_EQ(task.Result(), c.Expected);
        EXPECT_TRUE(log.Lines().empty()); // an exception caught by the awaiter is no error
    }
}

TEST(TaskTest, DriverSeesTheExceptionThroughResult) {
    io::ScopedLogCapture log;
    Scheduler scheduler;
    Task<int> task = Middle(scheduler, true);
    // Asking too early is a logic_error, a type apart from the runtime_error the body throws, so
    // the two checks cannot be confused.
    EXPECT_THROW(task.Result(), std::logic_error); // not finished yet
    scheduler.Update(Frame, Frame);
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), std::runtime_error);
    // Destroys the faulted task before the log is read, because an unobserved exception would be
    // reported when its task is dropped.
    task = Task<int>();
    EXPECT_TRUE(log.Lines().empty()); // observed through Result
}

TEST(TaskTest, FinishedTasksAreAwaitedWithoutSuspending) {
    auto user = []() -> Task<int> {
        co_await CompletedTask();
        // A unique_ptr cannot be copied, so this compiles only if the await moves the result out.
        auto owned = co_await FromResult(std::make_unique<int>(7));
        co_return *owned;
    };
    Task<int> task = user();
    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(task.Result(), 7);
}

TEST(TaskTest, UnobservedExceptionsAreLoggedWithTheirMessage) {
    io::ScopedLogCapture log;
    Scheduler scheduler;
    // Both tasks fail in the first Update. Middle's failure started in Inner, but Inner's
    // exception was observed by the await, so two lines are expected and not three.
    scheduler.Spawn(Inner(scheduler, true));
    Middle(scheduler, true).Forget(scheduler);
    EXPECT_EQ(scheduler.DetachedCount(), 2u);
    scheduler.Update(Frame, Frame);
    EXPECT_EQ(scheduler.DetachedCount(), 0u);
    EXPECT_EQ(log.Lines(LogChannel::Error),
              (std::vector<std::string>{"engine overheated", "engine overheated"}));

    // Also a task that fails at once, and one dropped without anyone awaiting it.
    log.Clear();
    // The unreachable co_return makes the lambda a coroutine. Without it the throw would leave the
    // call itself instead of being stored in the task.
    auto failNow = []() -> Task<void> {
        throw std::runtime_error("no fuel");
        co_return;
    };
    scheduler.Spawn(failNow());
    { Task<void> dropped = failNow(); }
    EXPECT_EQ(log.Lines(LogChannel::Error), (std::vector<std::string>{"no fuel", "no fuel"}));
}

TEST(TaskTest, DestroyingAPendingTaskEndsItsWaitsAndFreesItsFrame) {
    int live = 0;
    Scheduler scheduler;
    bool resumed = false;
    // The coroutine reaches its captures through the lambda object, so the lambda has to outlive
    // the task. Here it does, being declared before the task.
    auto body = [&]() -> Task<void> {
        Tracked guard(live);
        co_await scheduler.DelaySeconds(1.0);
        resumed = true;
    };
    auto parent = [&]() -> Task<void> {
        Tracked guard(live);
        co_await body();
        resumed = true;
    };
    Task<void> task = parent();
    EXPECT_EQ(live, 2);
    // Only the delay in body counts as a wait; parent is suspended on body, not on the scheduler.
    EXPECT_EQ(scheduler.PendingWaitCount(), 1u);
    // Parent's frame holds the temporary task returned by body(), so destroying the outer task
    // takes both frames and both guards with it.
    task = Task<void>();
    EXPECT_EQ(live, 0);
    EXPECT_EQ(scheduler.PendingWaitCount(), 0u);
    // Goes well past the one-second delay, so a wait left behind would have fired here.
    scheduler.Update(5.0, 5.0);
    EXPECT_FALSE(resumed);
}

TEST(TaskTest, ContinuationMayDestroyATaskThatIsDueInTheSameFrame) {
    Scheduler scheduler;
    bool victimResumed = false;
    Task<void> victim;
    auto killer = [&]() -> Task<void> {
        co_await scheduler.NextFrame();
        victim = Task<void>();
    };
    auto prey = [&]() -> Task<void> {
        co_await scheduler.NextFrame();
        victimResumed = true;
    };
    // Killer is started before prey, and the expectation relies on it being resumed first: it
    // destroys victim while prey's wait is due in the same Update.
    Task<void> first = killer();
    victim = prey();
    scheduler.Update(Frame, Frame);
    EXPECT_TRUE(first.IsDone());
    EXPECT_FALSE(victimResumed);
    EXPECT_FALSE(victim.IsValid());
}

TEST(TaskTest, DestroyingTheSchedulerFreesDetachedTasksAndForgetsOwnedOnes) {
    int live = 0;
    // Takes the scheduler as a parameter because the lambda is declared outside the scope in which
    // the scheduler lives.
    auto sleeper = [&live](Scheduler& scheduler) -> Task<void> {
        Tracked guard(live);
        co_await scheduler.DelaySeconds(10.0);
    };
    Task<void> owned;
    {
        Scheduler scheduler;
        scheduler.Spawn(sleeper(scheduler));
        owned = sleeper(scheduler);
        EXPECT_EQ(live, 2);
    }
    EXPECT_EQ(live, 1);   // the detached one went with the scheduler
    owned = Task<void>(); // its wait no longer reaches the dead scheduler
    EXPECT_EQ(live, 0);
}

TEST(TaskTest, AwaitedTaskDestroyedByItsOwnerLeavesTheAwaiterSafe) {
    Scheduler scheduler;
    bool parentResumed = false;
    auto child = [&]() -> Task<void> { co_await scheduler.DelaySeconds(1.0); };
    Task<void> shared = child();
    auto parent = [&]() -> Task<void> {
        // Awaits a named task, so parent does not own the child and the test can destroy it
        // separately.
        co_await shared;
        parentResumed = true;
    };
    Task<void> waiting = parent();
    shared = Task<void>();
    scheduler.Update(5.0, 5.0);
    EXPECT_FALSE(parentResumed);
    // The awaiter is destroyed after the task it was waiting for, so its cleanup must not touch
    // the child's freed frame.
    waiting = Task<void>();
    EXPECT_EQ(scheduler.PendingWaitCount(), 0u);
}

TEST(TaskTest, OnlyOneCoroutineMayAwaitATask) {
    Scheduler scheduler;
    auto child = [&]() -> Task<int> {
        co_await scheduler.NextFrame();
        co_return 3;
    };
    Task<int> shared = child();
    auto awaitIt = [&]() -> Task<int> { co_return co_await shared; };
    Task<int> first = awaitIt();
    // The first awaiter already holds the task, so this await fails at once. The error is stored
    // in second instead of leaving the call, and first still receives its 3.
    Task<int> second = awaitIt();
    ASSERT_TRUE(second.IsFaulted());
    EXPECT_THROW(second.Result(), std::logic_error);
    scheduler.Update(Frame, Frame);
    EXPECT_EQ(first.Result(), 3);
}

} // namespace
} // namespace engine::async
