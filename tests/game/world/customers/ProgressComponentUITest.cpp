/*
 * Drives pooled progress bars through a stepped test world and checks how they fill, report and
 * complete. A bar spawned from the pool takes a completion action, a parent and a length in
 * seconds; world steps then move its progress from 0 to 1, and reaching 1 runs the action and
 * returns the bar to the pool. The tests also give bars back early, pass lengths that cannot be
 * used as a duration and spawn a new bar from inside a completion. They share the fixture's
 * completion counter and one lazily made parent object.
 */
#include "game/world/feedback/progress/ProgressComponentUI.h"

#include "tests/game/world/customers/CustomerActivityTestStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace App::Tests {
namespace {

class ProgressComponentUITest : public ::testing::Test {
protected:
    ProgressComponentUI::Pool& Bars() { return stage.Get<ProgressComponentUI::Pool>(); }
    engine::core::Transform& Parent() {
        // Made on first use, so repeated spawns in a test share one parent instead of adding
        // objects to the scene.
        if (parent == nullptr) {
            parent = &stage.World.Stage().Scene().CreateObject("Above").GetTransform();
            parent->SetPosition({3.0f, 0.5f, -4.0f});
        }
        return *parent;
    }

    CustomerActivityTestStage stage;
    engine::core::Transform* parent = nullptr;
    int completed = 0;
};

TEST_F(ProgressComponentUITest, FillsOverItsSecondsReportsEachStepAndCompletesOnceAfterGoingBack) {
    std::vector<float> seen;
    ProgressComponentUI& bar = Bars().Spawn([this]() { ++completed; }, Parent(), 1.0f);
    bar.SetOnUpdate([&seen](float progress) { seen.push_back(progress); });
    EXPECT_EQ(bar.Progress(), 0.0f);
    // X and z follow the parent, but the height is the fixed anchor height, not the parent's 0.5.
    EXPECT_EQ(bar.AnchorWorldPoint(), glm::vec3(3.0f, ProgressComponentUI::AnchorHeight, -4.0f));

    // 45 of the 90 steps in one second, so half full.
    stage.World.Steps(45);
    EXPECT_NEAR(bar.Progress(), 0.5f, 1e-5f);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(Bars().IsActive(bar));

    // One second is 90 steps of 1/90 s: full on the 90th, not a step later.
    stage.World.Steps(45);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(bar.Progress(), 1.0f);
    EXPECT_FALSE(Bars().IsActive(bar));
    ASSERT_EQ(seen.size(), 90u);
    EXPECT_EQ(seen.back(), 1.0f);
    for (std::size_t i = 1; i < seen.size(); ++i) {
        // Strictly rising values mean that no step reported twice or stood still.
        EXPECT_GT(seen[i], seen[i - 1]);
    }

    // Back in the pool it keeps its progress and is not stepped any more.
    stage.World.Steps(10);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(bar.Progress(), 1.0f);
    EXPECT_EQ(seen.size(), 90u);

    // Spawned again, it starts empty.
    ProgressComponentUI& again = Bars().Spawn([this]() { ++completed; }, Parent(), 2.0f);
    EXPECT_EQ(&again, &bar);
    EXPECT_EQ(again.Progress(), 0.0f);
    EXPECT_EQ(seen.size(), 90u) << "a new spawn drops the old per-step action";
}

TEST_F(ProgressComponentUITest, ABarGivenBackEarlyCompletesOnceAndKeepsItsProgress) {
    ProgressComponentUI& bar = Bars().Spawn([this]() { ++completed; }, Parent(), 10.0f);
    // Ten seconds are 900 steps, so 9 steps give 9 / 900 = 0.01.
    stage.World.Steps(9);
    // Giving the bar back counts as completing it, although it is nowhere near full.
    Bars().Despawn(bar);
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(bar.Progress(), 0.01f, 1e-5f);
    // Enough steps to fill the whole ten seconds, so a bar that was still being stepped would
    // complete a second time here.
    stage.World.Steps(900);
    EXPECT_EQ(completed, 1);
}

TEST_F(ProgressComponentUITest, ABarWithoutAUsableLengthFillsInOneStep) {
    const float lengths[] = {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(),
                             std::numeric_limits<float>::infinity()};
    for (float seconds : lengths) {
        // The counter belongs to the fixture and would otherwise carry over from the previous
        // length.
        completed = 0;
        ProgressComponentUI& bar = Bars().Spawn([this]() { ++completed; }, Parent(), seconds);
        stage.World.Step();
        EXPECT_EQ(completed, 1) << seconds;
        EXPECT_EQ(bar.Progress(), 1.0f) << seconds;
        EXPECT_FALSE(Bars().IsActive(bar)) << seconds;
    }
}

TEST_F(ProgressComponentUITest, ACompletionMayStartTheNextBar) {
    ProgressComponentUI* second = nullptr;
    ProgressComponentUI& first = Bars().Spawn(
        [this, &second]() {
            ++completed;
            // Spawned while the first bar is still running its completion, so the pool must hand
            // out a different object.
            second = &Bars().Spawn([this]() { completed += 10; }, Parent(), 1.0f / 90.0f);
        },
        Parent(), 1.0f / 90.0f);
    stage.World.Step();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, &first);
    EXPECT_EQ(completed, 1);
    stage.World.Step();
    // The first completion added 1 and the second adds 10, so 11 means that each ran exactly once.
    EXPECT_EQ(completed, 11);
}

} // namespace
} // namespace App::Tests
