/*
 * Drives the fixed-step clock by hand and checks what the game's main loop and the tweens do in
 * each step. Frame seconds go into the clock's Advance, which saves them up and runs one step per
 * full step length; the loop counts its steps, manual tweens move first and Loops callbacks
 * follow. SettingsState supplies the pace to both clock and tweens. Two tests build a second
 * GameManager beside the stage's own, to see what making and destroying one changes.
 */
#include "game/frame/SettingsState.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/world/managers/GameManager.h"
#include "game/world/managers/JunkyardManager.h"
#include "game/world/managers/TrafficManager.h"
#include "tests/game/rules/RulesTestStage.h"

#include "engine/app/FixedStepClock.h"
#include "engine/app/FrameClock.h"
#include "engine/rx/Subscription.h"
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace App::Tests {
namespace {

// About 0.0111 s, the step length a new SettingsState gives the clock; the last test checks that
// the two agree.
constexpr float Step = 1.0f / 90.0f;

class MainLoopTest : public ::testing::Test {
protected:
    GameManager& Loop() { return stage.Get<GameManager>(); }

    RulesTestStage stage;
};

TEST_F(MainLoopTest, RunsOneStepForEveryWholeStepOfFrameTime) {
    auto& loop = Loop();
    struct Frame {
        float Seconds;
        std::uint32_t Steps;
    };
    // 1/60 s leaves about 0.0056 s over, so the next such frame completes two steps; a frame shorter
    // than a step only adds to the remainder.
    const Frame frames[] = {{1.0f / 60.0f, 1}, {1.0f / 60.0f, 2}, {Step * 0.5f, 0}, {Step * 0.5f, 1}};
    // Runs one frame behind inside the loop, so a failure message names the steps done before the
    // failing frame. Counted in steps the frames are 1.5, 1.5, 0.5 and 0.5 long, which brings the
    // total to 1, 3, 3 and 4.
    std::uint64_t total = 0;
    for (const auto& frame : frames) {
        EXPECT_EQ(stage.FixedSteps.Advance(frame.Seconds), frame.Steps) << total;
        total += frame.Steps;
        EXPECT_EQ(loop.StepCount(), total);
    }
    // A frame of no length adds nothing, so it must not run a step.
    stage.FixedSteps.Advance(0.0f);
    EXPECT_EQ(loop.StepCount(), total);
}

TEST_F(MainLoopTest, KeepsTheRemainderOfAFrame) {
    Loop();
    stage.FixedSteps.Advance(1.0f / 60.0f);
    // One step is taken out of the frame and 1/180 s, about 0.0056 s, stays for the next.
    EXPECT_NEAR(stage.FixedSteps.Accumulator(), 1.0 / 60.0 - 1.0 / 90.0, 1e-6);
}

TEST_F(MainLoopTest, StepsTheManualTweensOnceAStepBeforeTheLoopsAndTimers) {
    Loop();
    std::vector<std::string> order;
    float value = 0.0f;
    // Ten steps long: each step moves it a tenth of the way.
    stage.Tweens.Value(0.0f, 1.0f, 10.0f * Step, [&](float v) { value = v; })
        .SetEase(engine::tween::Ease::Linear)
        .SetUpdate(true)
        .OnUpdate([&] { order.push_back("tween"); });
    // Both callbacks write to the same list, so it shows how tween and loop interleave within each
    // step.
    const auto loopHandle = stage.FixedSteps.Register(
        engine::app::StepPhase::Loops, [&](const engine::app::FixedStep&) { order.push_back("loop"); });
    // The spare half step keeps rounding from costing the third step.
    stage.FixedSteps.Advance(3.0f * Step + Step * 0.5f);
    EXPECT_NEAR(value, 0.3f, 1e-4f);
    EXPECT_EQ(order, (std::vector<std::string>{"tween", "loop", "tween", "loop", "tween", "loop"}));
    // The automatic channel leaves manual tweens alone.
    stage.Tweens.Update(1.0f);
    EXPECT_NEAR(value, 0.3f, 1e-4f);
    // The callback holds a reference to the local list, while the clock belongs to the fixture and
    // outlives this body.
    stage.FixedSteps.Unregister(loopHandle);
}

TEST_F(MainLoopTest, StepLengthFollowsGameSpeed) {
    auto& loop = Loop();
    // At 1/90 s a step the frame below would run three steps; with the longer step it runs one.
    stage.Get<SettingsState>().GameSpeed.Set(1.0f / 30.0f);
    EXPECT_EQ(stage.FixedSteps.Advance(1.0f / 30.0f), 1u);
    EXPECT_EQ(loop.StepCount(), 1u);
}

TEST_F(MainLoopTest, RefreshesEveryUpgradeOnceWhenMade) {
    auto& registry = stage.Get<Upgrades::UpgradeState>();
    ASSERT_FALSE(registry.Upgrades().empty());
    // Keyed by name, so two upgrades sharing a name would add up to 2 and fail, and one never
    // refreshed reads as 0.
    std::map<std::string, int> refreshes;
    std::vector<engine::rx::Subscription> subscriptions;
    for (const auto& upgrade : registry.Upgrades()) {
        // Subscribing has to come before the second loop is made, or its refreshes would go
        // uncounted.
        subscriptions.push_back(upgrade->OnUpdated().Subscribe(
            [&refreshes](AppData::Upgrades::EntityUpgrade* updated) { ++refreshes[updated->Name]; }));
    }
    // The stage's own loop was made with the stage; a second one shows what making one does.
    GameManager loop(stage.Get<SettingsState>(), stage.Get<Managers::JunkyardManager>(), registry,
                     stage.Get<Managers::TrafficManager>(), stage.Tweens, stage.FixedSteps);
    for (const auto& upgrade : registry.Upgrades()) {
        EXPECT_EQ(refreshes[upgrade->Name], 1) << upgrade->Name;
        EXPECT_GT(upgrade->UpgradeCost(), 0.0f) << upgrade->Name;
    }
}

TEST_F(MainLoopTest, LeavesTheClockWhenTheStageEnds) {
    Loop();
    const auto before = stage.FixedSteps.Count(engine::app::StepPhase::MainLoop);
    {
        // The inner scope destroys this loop before the count is read again.
        GameManager loop(stage.Get<SettingsState>(), stage.Get<Managers::JunkyardManager>(),
                         stage.Get<Upgrades::UpgradeState>(), stage.Get<Managers::TrafficManager>(),
                         stage.Tweens, stage.FixedSteps);
        EXPECT_EQ(stage.FixedSteps.Count(engine::app::StepPhase::MainLoop), before + 1);
    }
    EXPECT_EQ(stage.FixedSteps.Count(engine::app::StepPhase::MainLoop), before);
    EXPECT_EQ(stage.FixedSteps.Advance(Step), 1u);
}

TEST(SettingsStateTest, StartsWithANewGamesSwitchesAndSetsTheEnginesPace) {
    RulesTestStage stage;
    // Set before the settings are fetched, so finding 1/90 afterwards proves that they wrote it.
    stage.Tweens.SetManualTimeStep(0.5f);
    auto& settings = stage.Get<SettingsState>();
    // A new game: both switches on.
    EXPECT_TRUE(settings.MusicEnabled.Value());
    EXPECT_TRUE(settings.SoundEnabled.Value());
    EXPECT_FALSE(settings.Settings.Value());
    EXPECT_FLOAT_EQ(settings.GameSpeed.Value(), Step);
    EXPECT_FLOAT_EQ(settings.TimeStep.Value(), Step);
    EXPECT_FLOAT_EQ(stage.Tweens.ManualTimeStep(), Step);
    EXPECT_FLOAT_EQ(stage.FixedSteps.StepLength(), Step);
    EXPECT_EQ(stage.Frames.TargetFrameRate(), 60);

    // A later change must reach the tweens at once, without a step in between.
    settings.TimeStep.Set(0.02f);
    EXPECT_FLOAT_EQ(stage.Tweens.ManualTimeStep(), 0.02f);
}

} // namespace
} // namespace App::Tests
