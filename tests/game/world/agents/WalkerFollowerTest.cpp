#include "tests/game/world/agents/AgentTestScene.h"

#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <glm/geometric.hpp>
#include <memory>
#include <stdexcept>
#include <vector>

namespace App::Tests {
namespace {

class WalkerFollowerTest : public AgentTestScene {};

TEST_F(WalkerFollowerTest, WalkIsOnInEveryStepWithARouteAndOffFromArrival) {
    Random.PushWhole(0);
    auto& walker = Walker(1);
    auto& follower = WalkerFollower(walker);
    engine::render::Animator& animator = *follower.GetAnimator();
    const glm::vec3 rootBefore = walker.GetTransform().Position();

    follower.TravelTo(
        std::make_shared<std::vector<glm::vec3>>(std::vector<glm::vec3>{{0, 0, 0.5f}, {0, 0, 5}}));
    int steps = 0;
    bool arrived = false;
    while (!arrived && steps < 1000) {
        const bool hadRoute = follower.CurrentPath() != nullptr;
        arrived = follower.Travel();
        ++steps;
        EXPECT_EQ(animator.GetBool("walk"), !arrived) << "step " << steps;
        EXPECT_EQ(hadRoute, !arrived) << "step " << steps;
        animator.Step(Step); // the walk's root motion
    }
    ASSERT_TRUE(arrived);
    EXPECT_FALSE(animator.GetBool("walk"));
    // The figure walked; the walker's root stayed; speed and distance are not the walker's.
    EXPECT_LT(glm::distance(animator.GetTransform().Position(), glm::vec3(0, 0, 5)), 1.0f);
    EXPECT_EQ(walker.GetTransform().Position(), rootBefore);
    EXPECT_EQ(follower.DistanceTraveled().Value(), 0.0f);
}

TEST_F(WalkerFollowerTest, TheFollowerTurnsTheChosenFigureNotTheRoot) {
    Random.PushWhole(0);
    auto& walker = Walker(1);
    auto& follower = WalkerFollower(walker);
    follower.TravelToDirect({10, 0, 0});
    follower.Travel();
    EXPECT_GT(follower.GetAnimator()->GetTransform().Forward().x, 0.0f);
    EXPECT_EQ(walker.GetTransform().Forward(), glm::vec3(0, 0, 1));
}

TEST_F(WalkerFollowerTest, AFigureFacingItsPointIsNotWrittenAgain) {
    Random.PushWhole(0);
    auto& walker = Walker(1);
    auto& follower = WalkerFollower(walker);
    engine::core::Transform& figure = follower.GetAnimator()->GetTransform();
    follower.TravelToDirect({0, 3, 20}); // straight ahead (+Z), a little above: no turn to make

    const std::uint64_t version = figure.WorldVersion();
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(follower.Travel());
    }
    EXPECT_EQ(figure.WorldVersion(), version);
    EXPECT_EQ(figure.Forward(), glm::vec3(0, 0, 1));

    // Off to one side it turns, and once it faces the point the writes stop again.
    follower.TravelToDirect({20, 0, 0});
    follower.Travel();
    EXPECT_NE(figure.WorldVersion(), version);
    for (int i = 0; i < 400; ++i) {
        follower.Travel();
    }
    const std::uint64_t faced = figure.WorldVersion();
    follower.Travel();
    EXPECT_EQ(figure.WorldVersion(), faced);
    EXPECT_NEAR(figure.Forward().x, 1.0f, 1e-5f);
}

TEST_F(WalkerFollowerTest, AFigureIsChosenOnceFromTheModels) {
    // Three models: the draw picks the second; the others are hidden.
    Random.PushWhole(1);
    auto& walker = Walker(3);
    auto& follower = WalkerFollower(walker);
    EXPECT_EQ(follower.GetAnimator(), walker.ModelObjects[1]->GetComponent<engine::render::Animator>());
    EXPECT_EQ(walker.ChosenAnimator, follower.GetAnimator());
    EXPECT_FALSE(walker.ModelObjects[0]->ActiveSelf());
    EXPECT_TRUE(walker.ModelObjects[1]->ActiveSelf());
    EXPECT_FALSE(walker.ModelObjects[2]->ActiveSelf());

    // A walker that already has its animator keeps its figure: nothing is drawn or hidden.
    auto& again = Walker(2);
    again.ChosenAnimator = again.ModelObjects[1]->GetComponent<engine::render::Animator>();
    auto& second = WalkerFollower(again);
    EXPECT_EQ(second.GetAnimator(), again.ChosenAnimator);
    EXPECT_TRUE(again.ModelObjects[0]->ActiveSelf());

    // With one model that model is always used (a draw in [0, 1)).
    Random.PushWhole(0);
    auto& single = Walker(1);
    EXPECT_EQ(WalkerFollower(single).GetAnimator(),
              single.ModelObjects[0]->GetComponent<engine::render::Animator>());
}

TEST_F(WalkerFollowerTest, AWalkerWithoutFiguresIsABrokenTemplate) {
    auto& walker = Walker(0);
    EXPECT_THROW(WalkerFollower(walker), std::logic_error);
    auto& bare = Scene.CreateObject("NoWalker").AddComponent<PeoplePathFinderComponent>();
    EXPECT_THROW(bare.Init(Ids, Settings, &Graphs, Random), std::logic_error);
}

} // namespace
} // namespace App::Tests
