/*
 * Checks pooled timers and per-step loops against a clock that is advanced by hand. The fixture
 * binds the clock, the settings and both pools in a container; a test spawns an object, gives it
 * an action and advances the clock in steps of 1/90 s. Timers count steps until their interval is
 * full, and loops run their action once per step. One-shot timers return to their pool after
 * firing, so several tests look at what a reused object still remembers.
 */
#include "game/frame/TickTimer.h"

#include "game/frame/SettingsState.h"
#include "game/frame/TimeStepLoop.h"

#include "engine/app/FixedStepClock.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "engine/io/Log.h"
#include "engine/pools/SceneViewMakers.h"

#include <gtest/gtest.h>

namespace App {
namespace {

constexpr float Step = 1.0f / 90.0f;

class TimerFixture : public ::testing::Test {
protected:
    TimerFixture() {
        _stage.Bind<engine::app::FixedStepClock>().FromInstance(_clock);
        _stage.Bind<SettingsState>().FromInstance(_settings);
        _stage
            .BindMemoryPool<TickTimer::Pool>(engine::pools::MakeOnNewObject<TickTimer>(_scene, "TickTimers"))
            .AsSingle();
        _stage
            .BindMemoryPool<TimeStepLoop::Pool>(
                engine::pools::MakeOnNewObject<TimeStepLoop>(_scene, "TimeStepLoops"))
            .AsSingle();
        // Comes after the bindings, so that the clock, the settings and both pools are known when
        // the container starts.
        _stage.Start();
    }

    void RunSteps(int steps) {
        for (int i = 0; i < steps; ++i) {
            _clock.Advance(Step);
        }
    }

    TickTimer::Pool& Timers() { return _stage.Resolve<TickTimer::Pool>(); }
    TimeStepLoop::Pool& Loops() { return _stage.Resolve<TimeStepLoop::Pool>(); }

    // The engine's clock outlives every stage scene, and the scene its context's pools.
    engine::app::FixedStepClock _clock;
    // Built from _clock, which must therefore be declared first.
    SettingsState _settings{_clock, true, true};
    engine::core::Scene _scene{"Stage"};
    engine::di::Container _stage;
};

TEST_F(TimerFixture, ARepeatingTimerFiresEveryIntervalOfWholeSteps) {
    int fired = 0;
    TickTimer& timer =
        Timers().Spawn("Junkyard Scrap Pickup Timer", 60.0f).SetLoop(true).SetOnTimer([&] { ++fired; });
    EXPECT_EQ(timer.Object().Name(), "Junkyard Scrap Pickup Timer");
    EXPECT_EQ(timer.Object().GetTransform().Parent()->Object().Name(), "TickTimers");

    // 60 s * 90 steps = 5400, so after 5399 steps exactly one step remains. The tolerance below
    // allows for float rounding.
    RunSteps(5399);
    EXPECT_EQ(fired, 0);
    EXPECT_NEAR(timer.TimeRemaining(), Step, 1e-4f);
    RunSteps(1);
    EXPECT_EQ(fired, 1);
    RunSteps(5400 * 3);
    EXPECT_EQ(fired, 4);
    EXPECT_EQ(timer.ExecuteCount(), 4);
}

TEST_F(TimerFixture, TimersKeepFiringOnScheduleInLongSessions) {
    int fired = 0;
    Timers().Spawn("Traffic Spawn Timer", 4.0f).SetLoop(true).SetOnTimer([&] { ++fired; });
    // Ten simulated hours.
    RunSteps(90 * 3600 * 10);
    // 4 s is 360 steps, and 3,240,000 / 360 = 9000. A timer that rounding made one step late each
    // time would reach only 8975.
    EXPECT_EQ(fired, 9000);
}

TEST_F(TimerFixture, AZeroIntervalFiresAtEveryStep) {
    int fired = 0;
    Timers().Spawn("t", 0.0f).SetLoop(true).SetOnTimer([&] { ++fired; });
    RunSteps(3);
    EXPECT_EQ(fired, 3);

    int negative = 0;
    // Without SetLoop a timer fires once, so the second step adds nothing; a negative interval is
    // due at the first step, like zero.
    Timers().Spawn("n", -1.0f).SetOnTimer([&] { ++negative; });
    RunSteps(2);
    EXPECT_EQ(negative, 1);
}

TEST_F(TimerFixture, AOneShotTimerGoesBackToItsPoolInTheStepItFiresAndForgetsItsAction) {
    int fired = 0;
    TickTimer& timer = Timers().Spawn("once", 1.0f).SetOnTimer([&] { ++fired; });
    RunSteps(90);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer.Object().ActiveSelf());
    EXPECT_EQ(Timers().NumActive(), 0u);

    // The next user gets the same object without the previous user's action.
    TickTimer& again = Timers().Spawn("again", 0.0f);
    // The same address proves that the object was reused. With a zero interval, a leftover action
    // would run in the next step and raise the count to 2.
    EXPECT_EQ(&again, &timer);
    RunSteps(1);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerFixture, AnActionThatGivesItsOwnTimerBackIsNotReturnedTwice) {
    engine::io::ScopedLogCapture capture;
    TickTimer* self = nullptr;
    int fired = 0;
    // The action reads self through a reference when it runs, and by then the assignment is
    // complete. As a one-shot, the timer would go back to the pool after firing, so it must notice
    // that its action already returned it.
    self = &Timers().Spawn("self", 0.0f).SetOnTimer([&] {
        ++fired;
        Timers().Despawn(*self);
    });
    RunSteps(2);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(Timers().NumActive(), 0u);
    EXPECT_TRUE(capture.Lines(engine::io::LogChannel::Warning).empty());
}

TEST_F(TimerFixture, ShorteningTheIntervalComparesTheTimeAlreadyCounted) {
    int fired = 0;
    TickTimer& timer = Timers().Spawn("t", 10.0f).SetLoop(true).SetOnTimer([&] { ++fired; });
    RunSteps(90 * 5);
    // 5 s are already counted, more than the new 2 s, so the next step fires. The surplus 3 s are
    // dropped: the following shot needs a full 180 steps, not fewer.
    timer.SetIntervalSeconds(2.0f);
    RunSteps(1);
    EXPECT_EQ(fired, 1);
    RunSteps(179);
    EXPECT_EQ(fired, 1);
    RunSteps(1);
    EXPECT_EQ(fired, 2);
}

TEST_F(TimerFixture, ResetStartsTheIntervalAgainWithoutFiring) {
    int fired = 0;
    TickTimer& timer = Timers().Spawn("t", 1.0f).SetLoop(true).SetOnTimer([&] { ++fired; });
    RunSteps(80);
    timer.Reset();
    // 80 + 80 steps would pass the 90-step interval without the reset; counted from the reset, 80
    // + 10 steps complete it.
    RunSteps(80);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(timer.ExecuteCount(), 0);
    RunSteps(10);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerFixture, AFrameShorterThanAStepRunsNothingAndCarriesOver) {
    int fired = 0;
    Timers().Spawn("t", 0.0f).SetLoop(true).SetOnTimer([&] { ++fired; });
    _clock.Advance(Step * 0.6f);
    EXPECT_EQ(fired, 0);
    // 0.6 + 0.6 = 1.2 steps, so one step runs now.
    _clock.Advance(Step * 0.6f);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerFixture, ADeactivatedTimerDoesNotCount) {
    int fired = 0;
    TickTimer& timer = Timers().Spawn("t", 1.0f).SetLoop(true).SetOnTimer([&] { ++fired; });
    timer.Object().SetActive(false);
    RunSteps(200);
    EXPECT_EQ(fired, 0);
}

TEST_F(TimerFixture, TimersFireInSpawnOrderAfterTheLoops) {
    std::vector<std::string> order;
    // The names run against the alphabet and the loop is spawned last, so neither sorting by name
    // nor plain spawn order across both pools would give the expected list.
    Timers().Spawn("b", 0.0f).SetOnTimer([&] { order.push_back("timer b"); });
    Timers().Spawn("a", 0.0f).SetOnTimer([&] { order.push_back("timer a"); });
    TimeStepLoop& loop = Loops().Spawn("Marketplace Loop");
    loop.SetOnTimer([&](float) { order.push_back("loop"); });
    RunSteps(1);
    EXPECT_EQ(order, (std::vector<std::string>{"loop", "timer b", "timer a"}));
}

TEST_F(TimerFixture, ALoopRunsOncePerStepWithTheSimulatedStep) {
    std::vector<float> steps;
    TimeStepLoop& loop = Loops().Spawn("Part Pick Queue");
    loop.SetOnTimer([&](float dt) { steps.push_back(dt); });
    EXPECT_EQ(loop.Object().Name(), "Part Pick Queue");
    RunSteps(3);
    // Exact float equality is intended: the action receives the fixed step itself, not a measured
    // time.
    EXPECT_EQ(steps, (std::vector<float>{Step, Step, Step}));
}

TEST_F(TimerFixture, ADespawnedLoopHasNoActionAndARespawnedOneNeedsANewOne) {
    int calls = 0;
    TimeStepLoop* self = &Loops().Spawn("loop");
    self->SetOnTimer([&](float) {
        ++calls;
        Loops().Despawn(*self);
    });
    RunSteps(3);
    EXPECT_EQ(calls, 1);

    TimeStepLoop& again = Loops().Spawn("loop");
    // It is the same object again, and two more steps leave calls at 1, so the old action is gone
    // and a loop may run without one.
    EXPECT_EQ(&again, self);
    RunSteps(2);
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace App
