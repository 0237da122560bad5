/*
 * Pins down how a path follower moves a vehicle, one Travel() call at a time. A route comes as a
 * shared list, as a single direct point, or as a destination planned over the tagged graph. From
 * then on a step drops the front point if it is near enough, moves toward the point now in front,
 * turns the vehicle by a share of the angle left and adds to the distance traveled. Travel()
 * returns true once no route is left. The expected numbers rest on a default speed of 10 units a
 * second and 90 steps a second, about 0.111 units a step.
 */
#include "tests/game/world/agents/AgentTestScene.h"

#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/nav/WaypointPathFinder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <memory>
#include <vector>

namespace App::Tests {
namespace {

using Route = std::vector<glm::vec3>;

// Shared so that a test can keep the list it hands over and watch the follower take points off it.
std::shared_ptr<Route> MakeRoute(std::initializer_list<glm::vec3> points) {
    return std::make_shared<Route>(points);
}

class PathFollowerTest : public AgentTestScene {
protected:
    // Vehicle() uses this tag by default, so the road is there for the tests that only steer
    // directly too.
    void SetUp() override {
        // A road east along x with a spur north at x = 20.
        AddGraph("RoadPathFinder", {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {20, 0, 10}, {20, 0, 20}},
                 {{0, 1}, {1, 2}, {2, 3}, {3, 4}}, 2);
    }
};

// Completion starts out false and is set by the first Travel(), not by the lack of a route alone.
TEST_F(PathFollowerTest, WithoutARouteTravelReportsArrival) {
    auto& truck = Vehicle({0, 0, 0});
    EXPECT_FALSE(truck.TravelCompleted().Value());
    EXPECT_TRUE(truck.Travel());
    EXPECT_TRUE(truck.TravelCompleted().Value());
    EXPECT_EQ(truck.GetTransform().Position(), glm::vec3(0.0f));
    EXPECT_EQ(truck.NextWayPoint(), glm::vec3(0.0f));
    EXPECT_FALSE(truck.HasRoute());
}

// The limit is strict: at exactly 1.0 the point stays and is steered to, while at 0.999 it is
// dropped and the same step already heads for (0, 0, 30).
TEST_F(PathFollowerTest, APointCloserThanOneIsConsumedAndTheNextSteeredToInTheSameStep) {
    struct Case {
        const char* Name;
        glm::vec3 First;
        bool Consumed;
    };
    const Case cases[] = {
        {"exactly 1.0 away", {1.0f, 0, 0}, false},
        {"0.999 away", {0.999f, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto& truck = Vehicle({0, 0, 0});
        auto route = MakeRoute({c.First, {0, 0, 30}});
        truck.TravelTo(route);
        EXPECT_FALSE(truck.Travel());
        const glm::vec3 steeredTo = c.Consumed ? glm::vec3(0, 0, 30) : c.First;
        EXPECT_EQ(truck.CurrentPoint(), steeredTo);
        EXPECT_EQ(route->size(), c.Consumed ? 1u : 2u);
        // It moved one step's length toward the point it steers to.
        const glm::vec3 moved = truck.GetTransform().Position();
        // Dropping a point costs no movement: both cases cover the full 10 / 90, about 0.111
        // units.
        EXPECT_NEAR(glm::length(moved), 10.0f / 90.0f, 1e-5f);
        EXPECT_GT(glm::dot(moved, steeredTo), 0.0f);
    }
}

TEST_F(PathFollowerTest, OnePointIsConsumedPerStepHoweverManyAreNear) {
    auto& truck = Vehicle({0, 0, 0});
    auto route = MakeRoute({{0.1f, 0, 0}, {0.2f, 0, 0}, {0.3f, 0, 0}, {30, 0, 0}});
    truck.TravelTo(route);
    // All three near points lie within 1 of the start, yet the list shrinks 4, 3, 2, 1 over three
    // steps, because a step checks the front point just once.
    for (std::size_t left : {3u, 2u, 1u}) {
        truck.Travel();
        EXPECT_EQ(route->size(), left);
    }
}

TEST_F(PathFollowerTest, AGivenListIsConsumedInPlaceAndEmptyOnArrival) {
    auto& truck = Vehicle({0, 0, 0});
    auto route = MakeRoute({{5, 0, 0}, {5, 0, 5}});
    truck.TravelTo(route);
    const int steps = TravelUntilArrived(truck);
    ASSERT_GT(steps, 0);
    EXPECT_TRUE(route->empty());
    // The follower lets go of its list on arrival, while the test's own pointer still shows it
    // empty.
    EXPECT_EQ(truck.CurrentPath(), nullptr);
    EXPECT_TRUE(truck.TravelCompleted().Value());
    EXPECT_LT(glm::distance(truck.GetTransform().Position(), glm::vec3(5, 0, 5)), 1.0f);
}

// The point is 0.05 away, so the first step drops it and completes the travel, yet still returns
// false because it moved. Only the second call, with nothing left to do, returns true. Code
// waiting on Travel() therefore hears of the arrival one step later than code watching
// TravelCompleted().
TEST_F(PathFollowerTest, TheLastPointEndsTheTravelOneStepAfterItIsConsumed) {
    auto& truck = Vehicle({0, 0, 0});
    truck.TravelToDirect({0.05f, 0, 0});
    EXPECT_FALSE(truck.Travel());
    EXPECT_TRUE(truck.TravelCompleted().Value());
    // That step still closed the gap, and only the gap.
    EXPECT_EQ(truck.GetTransform().Position(), glm::vec3(0.05f, 0, 0));
    // A full step would be about 0.111; the move is cut to the 0.05 that was left, so the vehicle
    // doesn't overshoot.
    EXPECT_FLOAT_EQ(truck.DistanceTraveled().Value(), 0.05f);
    EXPECT_TRUE(truck.Travel());
}

TEST_F(PathFollowerTest, DistanceGrowsBySpeedTimesStepOnAStraightRoad) {
    auto& truck = Vehicle({0, 0, 0});
    truck.TravelToDirect({0, 0, 100});
    for (int step = 1; step <= 9; ++step) {
        const float before = truck.DistanceTraveled().Value();
        EXPECT_FALSE(truck.Travel());
        EXPECT_NEAR(truck.DistanceTraveled().Value() - before, 10.0f / 90.0f, 1e-6f);
    }
    // A new speed takes effect on the next step, without a new route: 45 / 90 = 0.5 units.
    truck.TravelSpeed().OnNext(45.0f);
    const float before = truck.DistanceTraveled().Value();
    truck.Travel();
    EXPECT_NEAR(truck.DistanceTraveled().Value() - before, 0.5f, 1e-5f);
}

TEST_F(PathFollowerTest, ADirectTravelHeadsStraightForTheNewDestination) {
    auto& truck = Vehicle({0, 0, 0});
    truck.TravelTo(MakeRoute({{0, 0, 50}, {0, 0, 60}}));
    for (int i = 0; i < 10; ++i) {
        truck.Travel();
    }
    const glm::vec3 before = truck.GetTransform().Position();
    // The new point has the vehicle's own z, so a leftover of the old route would show up as
    // movement along z. The vehicle still faces nearly +Z here but moves along x at once: movement
    // follows the point, not the facing.
    truck.TravelToDirect({50, 0, before.z});
    EXPECT_EQ(truck.CurrentPoint(), glm::vec3(50, 0, before.z));
    EXPECT_FALSE(truck.TravelCompleted().Value());
    truck.Travel();
    const glm::vec3 after = truck.GetTransform().Position();
    EXPECT_NEAR(after.x - before.x, 10.0f / 90.0f, 1e-5f);
    EXPECT_NEAR(after.z, before.z, 1e-5f);
}

TEST_F(PathFollowerTest, StandingOnItsPointTheVehicleKeepsItsRotation) {
    auto& truck = Vehicle({3, 0, 3});
    const glm::quat facing = engine::core::EulerRotation({0, 40, 0});
    truck.GetTransform().SetRotation(facing);
    // With the point at the vehicle's own position there is no direction to turn to, so the
    // rotation has to stay as it is.
    truck.TravelToDirect({3, 0, 3});
    EXPECT_FALSE(truck.Travel());
    const glm::quat after = truck.GetTransform().Rotation();
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(after, facing)), 1.0f, 1e-6f);
}

TEST_F(PathFollowerTest, ItTurnsTowardItsPointByAFixedShareOfTheAngleEachStep) {
    auto& truck = Vehicle({0, 0, 0}); // facing +Z
    truck.TravelToDirect({30, 0, 0}); // due +X: 90 degrees to turn
    truck.Travel();
    const glm::vec3 forward = truck.GetTransform().Forward();
    const float turned = glm::degrees(std::atan2(forward.x, forward.z));
    // The share is 7 / 90 of the angle left, so a 90 degree turn starts with 7 degrees. The turn
    // slows as the angle closes.
    EXPECT_NEAR(turned, 90.0f * 7.0f / 90.0f, 0.01f);
}

// The height of the point is left out of the turn, and the share is taken of the shorter angle.
// From +170 to -170 that is 20 degrees, so one step turns 20 * 7 / 90, about 1.56 degrees, not a
// share of 340 the other way.
TEST_F(PathFollowerTest, TheTurnIsAboutTheUpAxisOnlyAndTakesTheShorterWay) {
    struct Case {
        const char* What;
        float FacingDegrees;
        glm::vec3 Point;
        float TurnDegrees; // the whole turn still to go, signed
    };
    const Case cases[] = {
        {"left, a point above the road", 0.0f, {-30, 12, 0}, -90.0f},
        {"right, a point below the road", 0.0f, {30, -5, 0}, 90.0f},
        // Due -Z is 180 degrees; 10 degrees either side of it is 20 degrees across the back.
        {"over the back, from +170 to -170", 170.0f, {-5.209445f, 0, -29.544233f}, 20.0f},
        {"over the back, from -170 to +170", -170.0f, {5.209445f, 0, -29.544233f}, -20.0f},
    };
    for (const Case& c : cases) {
        auto& truck = Vehicle({0, 0, 0});
        truck.GetTransform().SetRotation(engine::core::EulerRotation({0, c.FacingDegrees, 0}));
        truck.TravelToDirect(c.Point);
        truck.Travel();
        const glm::quat rotation = truck.GetTransform().Rotation();
        EXPECT_NEAR(rotation.x, 0.0f, 1e-6f) << c.What; // no pitch or roll
        EXPECT_NEAR(rotation.z, 0.0f, 1e-6f) << c.What;
        const glm::vec3 forward = truck.GetTransform().Forward();
        float turned = glm::degrees(std::atan2(forward.x, forward.z)) - c.FacingDegrees;
        // Brings the difference back into -180 to 180. A heading of -179 reached from 170 would
        // read as -349 and becomes 11.
        turned += turned > 180.0f ? -360.0f : (turned < -180.0f ? 360.0f : 0.0f);
        EXPECT_NEAR(turned, c.TurnDegrees * 7.0f / 90.0f, 0.01f) << c.What;
    }
}

// The turn is eased over many steps, but the tilt is not: pitch and roll are gone after a single
// step.
TEST_F(PathFollowerTest, ATiltedVehicleIsStoodUprightFacingItsHeading) {
    auto& truck = Vehicle({0, 0, 0});
    truck.GetTransform().SetRotation(engine::core::EulerRotation({20, 0, 10}));
    truck.TravelToDirect({0, 0, 30}); // straight ahead
    truck.Travel();
    const glm::quat rotation = truck.GetTransform().Rotation();
    EXPECT_NEAR(rotation.x, 0.0f, 1e-6f);
    EXPECT_NEAR(rotation.z, 0.0f, 1e-6f);
    EXPECT_NEAR(truck.GetTransform().Forward().x, 0.0f, 0.01f);
}

// FindRoute() leaves out the first point of the graph search, and TravelTo() with a destination
// leaves out the first two. The search needs at least three points here, or nothing would remain
// to compare or drive.
TEST_F(PathFollowerTest, RoutesOverTheGraphDropTheirLeadingPointsAndStillEndAtTheDestination) {
    auto& truck = Vehicle({-1, 0, 0});
    const glm::vec3 destination{21, 0, 19};
    Route search;
    truck.Graph()->FindPath({-1, 0, 0}, destination, search);
    ASSERT_GE(search.size(), 3u);

    const Route planned = truck.FindRoute({-1, 0, 0}, destination);
    EXPECT_EQ(planned, Route(search.begin() + 1, search.end()));

    truck.TravelTo(destination);
    ASSERT_NE(truck.CurrentPath(), nullptr);
    EXPECT_EQ(*truck.CurrentPath(), Route(search.begin() + 2, search.end()));
    EXPECT_FALSE(truck.TravelCompleted().Value());
    ASSERT_GT(TravelUntilArrived(truck), 0);
    EXPECT_LT(glm::distance(truck.GetTransform().Position(), destination), 1.0f);
}

TEST_F(PathFollowerTest, AShortHopStillMovesTheVehicle) {
    // Both ends nearest the same node, and no graph at all: before, two dropped points left nothing
    // and the agent "arrived" where it stood.
    AddGraph("ForkliftPathFinder", {{0, 0, 0}}, {}, 1);
    for (const char* tag : {"ForkliftPathFinder", "NoSuchGraph"}) {
        SCOPED_TRACE(tag);
        engine::io::ScopedLogCapture log;
        auto& forklift = Vehicle({0, 0, 1}, tag);
        forklift.TravelTo(glm::vec3(6, 0, 1));
        ASSERT_NE(forklift.CurrentPath(), nullptr);
        EXPECT_EQ(forklift.CurrentPath()->back(), glm::vec3(6, 0, 1));
        // More than 1 rules out both a timeout and an arrival on the first call, which is what an
        // empty route would give.
        ASSERT_GT(TravelUntilArrived(forklift), 1);
        // The destination is at x = 6 and is reached from less than 1 away, so the vehicle has to
        // pass x = 5.
        EXPECT_GT(forklift.GetTransform().Position().x, 5.0f);
    }
}

TEST_F(PathFollowerTest, AMissingGraphIsWarnedAboutAndTheSamePlaceNeedsNoTravel) {
    // Capturing starts before the vehicle exists, so the warning is caught whether it comes during
    // Init() or later.
    engine::io::ScopedLogCapture log;
    auto& car = Vehicle({4, 0, 4}, "TrafficPathFinder");
    EXPECT_EQ(car.Graph(), nullptr);
    EXPECT_TRUE(log.Contains(engine::io::LogChannel::Warning, "\"TrafficPathFinder\""));
    car.TravelTo(glm::vec3(4, 0, 4));
    EXPECT_TRUE(car.Travel());
    // Without a graph a route still leads to a different place, but from a place to itself it is
    // empty, so travel ends at once.
    EXPECT_TRUE(car.FindRoute({4, 0, 4}, {4, 0, 4}).empty());
}

TEST_F(PathFollowerTest, EveryFollowerTakesItsOwnId) {
    auto& first = Vehicle({0, 0, 0});
    auto& second = Vehicle({0, 0, 0});
    EXPECT_NE(first.Id, 0);
    EXPECT_EQ(second.Id, first.Id + 1);
}

TEST_F(PathFollowerTest, TheStepLengthFollowsTheSettings) {
    auto& truck = Vehicle({0, 0, 0});
    // Set after the vehicle was initialized, so the follower has to read the step from the
    // settings while it travels. One step is then 10 * 0.1 = 1 unit.
    Settings.TimeStep.Set(0.1f);
    truck.TravelToDirect({0, 0, 50});
    truck.Travel();
    EXPECT_NEAR(truck.DistanceTraveled().Value(), 1.0f, 1e-5f);
}

} // namespace
} // namespace App::Tests
