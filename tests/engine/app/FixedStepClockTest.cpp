/*
 * Feeds FixedStepClock chosen frame times and checks which fixed steps come out. Advance adds the
 * frame time to an accumulator, runs the whole steps that fit and carries the rest to the next
 * call. Within a step the callbacks run phase by phase, and several tests use them to register,
 * unregister, resume or change the step length while a step is under way. The last test counts
 * allocations once the clock has warmed up.
 */
#include "engine/app/FixedStepClock.h"

#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine::app {
namespace {

// One such frame is one and a half default steps, so the step count alternates between 1 and 2.
constexpr float Frame60 = 1.0f / 60.0f;
constexpr float Step = FixedStepClock::DefaultStepLength;

TEST(FixedStepClockTest, DefaultStepIsTheSinglePrecisionNinetieth) {
    // The division is done in double and narrowed once, so exact equality is meant here.
    EXPECT_EQ(Step, static_cast<float>(1.0 / 90.0));
    EXPECT_EQ(FixedStepClock().StepLength(), Step);
}

TEST(FixedStepClockTest, SixtiethFramesRunOneThenTwoStepsAndCarryTheRemainder) {
    FixedStepClock clock;
    EXPECT_EQ(clock.Advance(Frame60), 1u);
    EXPECT_NEAR(clock.Accumulator(), 1.0 / 60.0 - 1.0 / 90.0, 1e-6); // about 0.0056 s
    // The carried 1/180 s plus 1/60 s makes 4/180 s, which is two steps of 2/180 s.
    EXPECT_EQ(clock.Advance(Frame60), 2u);
    EXPECT_EQ(clock.StepsThisFrame(), 2u);
    EXPECT_EQ(clock.TotalSteps(), 3u);
}

TEST(FixedStepClockTest, AFrameShorterThanAStepRunsNoneAndCarriesOver) {
    FixedStepClock clock;
    EXPECT_EQ(clock.Advance(0.006f), 0u);
    EXPECT_NEAR(clock.Accumulator(), 0.006, 1e-9);
    // 0.006 s is below the 0.0111 s step, but two such frames make 0.012 s: one step runs and
    // about 0.0009 s remains.
    EXPECT_EQ(clock.Advance(0.006f), 1u);
    EXPECT_NEAR(clock.Accumulator(), 0.012 - 1.0 / 90.0, 1e-6);
}

TEST(FixedStepClockTest, IgnoresZeroNegativeAndNonFiniteFrameTimes) {
    FixedStepClock clock;
    for (float frame :
         {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        EXPECT_EQ(clock.Advance(frame), 0u);
    }
    // A NaN or infinity added to the accumulator would never leave it, so the exact zero shows
    // that the bad frames were dropped rather than summed.
    EXPECT_EQ(clock.Accumulator(), 0.0);
}

TEST(FixedStepClockTest, AnHourOfSixtiethFramesRunsExactlyTheStepsOfAnHour) {
    FixedStepClock clock;
    std::uint64_t timerFirings = 0;
    // A 60 s repeating timer counted in whole steps.
    clock.Register(StepPhase::Timers, [&](const FixedStep& step) {
        // Index starts at 0, so the timer first fires in step 5399, the 5400th. 60 s at 90 steps
        // per second is 5400 steps, and 324000 / 5400 gives the 60 firings expected below.
        if ((step.Index + 1) % 5400 == 0) {
            ++timerFirings;
        }
    });
    for (int frame = 0; frame < 60 * 60 * 60; ++frame) {
        clock.Advance(Frame60);
    }
    // In single precision two frames of 1/60 exceed three steps of 1/90 by about 1e-9 s. Over the
    // 108000 frame pairs of an hour that adds up to roughly 0.0001 s, far less than a step, so the
    // count can be exact.
    EXPECT_EQ(clock.TotalSteps(), 324000u);
    EXPECT_EQ(timerFirings, 60u);
}

TEST(FixedStepClockTest, RunsThePhasesInOrderWithinEveryStepAndRegistrantsInRegistrationOrder) {
    FixedStepClock clock;
    std::vector<std::string> calls;
    auto record = [&](std::string name) {
        // The name is captured by value because the returned callback outlives the parameter of
        // record.
        return [&calls, name](const FixedStep& step) { calls.push_back(name + std::to_string(step.Index)); };
    };
    // Registered out of phase order on purpose.
    clock.Register(StepPhase::Timers, record("timerA"));
    clock.Register(StepPhase::Loops, record("loopA"));
    clock.Register(StepPhase::MainLoop, record("main"));
    clock.Register(StepPhase::Timers, record("timerB"));
    clock.Register(StepPhase::Loops, record("loopB"));
    // Doubling a float is exact, so this frame holds two steps with no rounding doubt.
    clock.Advance(2 * Step);
    EXPECT_EQ(calls, (std::vector<std::string>{"main0", "loopA0", "loopB0", "timerA0", "timerB0", "main1",
                                               "loopA1", "loopB1", "timerA1", "timerB1"}));
}

TEST(FixedStepClockTest, UnregisteringDuringAStepStopsTheEntryAtOnce) {
    FixedStepClock clock;
    std::vector<std::string> calls;
    // Declared ahead of the callbacks that capture them by reference. The handles are assigned by
    // later Register calls, which is early enough because the callbacks read them only once
    // Advance runs.
    CallbackHandle loopB, timer, self;
    clock.Register(StepPhase::MainLoop, [&](const FixedStep& step) {
        calls.push_back("main");
        if (step.Index == 0) {
            // Later in the same phase list, and in a later phase of this step.
            EXPECT_TRUE(clock.Unregister(loopB));
            EXPECT_TRUE(clock.Unregister(timer));
        }
    });
    clock.Register(StepPhase::Loops, [&](const FixedStep&) { calls.push_back("loopA"); });
    loopB = clock.Register(StepPhase::Loops, [&](const FixedStep&) { calls.push_back("loopB"); });
    self = clock.Register(StepPhase::Loops, [&](const FixedStep&) {
        calls.push_back("self");
        EXPECT_TRUE(clock.Unregister(self));
        // The first call used up the handle, so a second one finds no entry and reports false.
        EXPECT_FALSE(clock.Unregister(self));
    });
    timer = clock.Register(StepPhase::Timers, [&](const FixedStep&) { calls.push_back("timer"); });
    clock.Advance(2 * Step);
    // In step 0 main removes loopB and timer before their turn, and self runs once and removes
    // itself. That leaves main and loopA for step 1.
    EXPECT_EQ(calls, (std::vector<std::string>{"main", "loopA", "self", "main", "loopA"}));
    EXPECT_EQ(clock.Count(StepPhase::Loops), 1u);
    EXPECT_EQ(clock.Count(StepPhase::Timers), 0u);
}

TEST(FixedStepClockTest, ASuspendedEntryKeepsItsPlaceAndIsSkippedUntilResumed) {
    FixedStepClock clock;
    std::vector<std::string> calls;
    CallbackHandle a, b, c;
    a = clock.Register(StepPhase::Loops, [&](const FixedStep& step) {
        calls.push_back("a" + std::to_string(step.Index));
        if (step.Index == 1) {
            EXPECT_TRUE(clock.SetSuspended(c, false)); // later in this run: called in it
        }
    });
    b = clock.Register(StepPhase::Loops, [&](const FixedStep& s) { calls.push_back("b" + std::to_string(s.Index)); });
    c = clock.Register(StepPhase::Loops, [&](const FixedStep& s) { calls.push_back("c" + std::to_string(s.Index)); });
    EXPECT_TRUE(clock.SetSuspended(c, true));
    EXPECT_TRUE(clock.SetSuspended(b, true));
    // Suspended entries are left out of the count: three are registered, two are suspended, one
    // remains.
    EXPECT_EQ(clock.Count(StepPhase::Loops), 1u);
    clock.Advance(Step); // step 0: only a
    clock.Advance(Step); // step 1: a resumes c
    EXPECT_TRUE(clock.SetSuspended(b, false));
    clock.Advance(Step); // step 2: the order of registration, not of resumption
    EXPECT_EQ(calls, (std::vector<std::string>{"a0", "a1", "c1", "a2", "b2", "c2"}));
    EXPECT_EQ(clock.Count(StepPhase::Loops), 3u);

    EXPECT_TRUE(clock.Unregister(a));
    // Neither a removed entry's handle nor a default-constructed one can be suspended, and both
    // report false instead of throwing.
    EXPECT_FALSE(clock.SetSuspended(a, true));
    EXPECT_FALSE(clock.SetSuspended(CallbackHandle{}, true));
}

TEST(FixedStepClockTest, EntriesAddedDuringAStepStartWithTheNextStep) {
    FixedStepClock clock;
    std::vector<std::string> calls;
    bool added = false;
    clock.Register(StepPhase::MainLoop, [&](const FixedStep& step) {
        calls.push_back("main" + std::to_string(step.Index));
        // Without the flag each step would register another pair. The Timers phase of step 0 is
        // still to come when newTimer is added, yet its first call is in step 1.
        if (!added) {
            added = true;
            clock.Register(StepPhase::MainLoop,
                           [&](const FixedStep& s) { calls.push_back("newMain" + std::to_string(s.Index)); });
            clock.Register(StepPhase::Timers, [&](const FixedStep& s) {
                calls.push_back("newTimer" + std::to_string(s.Index));
            });
        }
    });
    clock.Advance(2 * Step);
    EXPECT_EQ(calls, (std::vector<std::string>{"main0", "main1", "newMain1", "newTimer1"}));
}

TEST(FixedStepClockTest, AStepLengthChangedInAStepAppliesToTheFollowingSteps) {
    FixedStepClock clock;
    std::vector<float> lengths;
    clock.Register(StepPhase::MainLoop, [&](const FixedStep& step) {
        lengths.push_back(step.Length);
        clock.SetStepLength(0.05f);
    });
    // After the first step about 0.0889 s is left. One step of 0.05 s fits and leaves 0.0389 s,
    // too short for a third.
    EXPECT_EQ(clock.Advance(0.1f), 2u); // one of 1/90, then the rest in steps of 0.05
    EXPECT_EQ(lengths, (std::vector<float>{Step, 0.05f}));
    for (float bad : {0.0f, -0.1f, std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_THROW(clock.SetStepLength(bad), std::invalid_argument);
    }
}

TEST(FixedStepClockTest, AThrowingStepLeavesTheClockUsableAndIsNotRunAgain) {
    FixedStepClock clock;
    int runs = 0;
    clock.Register(StepPhase::MainLoop, [&](const FixedStep&) {
        if (++runs == 1) {
            throw std::runtime_error("boom");
        }
    });
    EXPECT_THROW(clock.Advance(Step), std::runtime_error);
    EXPECT_FALSE(clock.InStep());
    // One step, not two: the time of the step that threw was already spent. That step also counts
    // in the total of 2 below.
    EXPECT_EQ(clock.Advance(Step), 1u);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(clock.TotalSteps(), 2u);
}

TEST(FixedStepClockTest, AdvancingFromInsideAStepIsRefused) {
    FixedStepClock clock;
    clock.Register(StepPhase::Loops, [&](const FixedStep&) { clock.Advance(Step); });
    // The inner Advance throws, and the error passes through the callback and the outer Advance to
    // reach this check.
    EXPECT_THROW(clock.Advance(Step), std::logic_error);
}

TEST(FixedStepClockTest, SteadyStateStepsAndWarmReRegistrationAllocateNothing) {
    FixedStepClock clock;
    for (auto phase : {StepPhase::MainLoop, StepPhase::Loops, StepPhase::Timers}) {
        // All 100 registrants end up in Timers as the loop below replaces them, so the phase needs
        // room for far more than its starting third.
        clock.Reserve(phase, 200);
    }
    int calls = 0;
    std::vector<CallbackHandle> handles;
    handles.reserve(100);
    for (int i = 0; i < 100; ++i) {
        handles.push_back(
            clock.Register(static_cast<StepPhase>(i % 3), [&calls](const FixedStep&) { ++calls; }));
    }
    clock.Advance(Frame60);

    ::tests::support::AllocationCounter counter;
    for (int frame = 0; frame < 120; ++frame) {
        clock.Advance(Frame60);
        // Despawn and respawn one registrant each frame, as pooled timers do.
        CallbackHandle& handle = handles[static_cast<std::size_t>(frame) % handles.size()];
        clock.Unregister(handle);
        handle = clock.Register(StepPhase::Timers, [&calls](const FixedStep&) { ++calls; });
    }
    EXPECT_EQ(counter.Count(), 0u);
    // 120 frames make 180 steps with 100 registrants present in each. The warm-up frame adds
    // another 100 calls, which makes the strict comparison hold.
    EXPECT_GT(calls, 100 * 180);
}

} // namespace
} // namespace engine::app
