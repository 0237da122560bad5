/*
 * Runs traffic cars through whole trips on a small test road. A spawn command puts a pooled car at
 * one spawn point with a single navigate task towards another, and stepping the stage drives it
 * until it leaves the car list and goes back to the pool. The tests follow a car through both the
 * list kept by the traffic state and the pool, which have to agree on whether it is out. Cars()
 * comes before any stepping, because it also brings up the manager that ticks the cars.
 */
#include "game/rules/traffic/SpawnTrafficHandler.h"
#include "game/shared/IFeatureLogger.h"
#include "game/world/agents/BasePathFinder.h"
#include "game/world/traffic/TrafficTasks.h"
#include "tests/game/world/traffic/TrafficTestStage.h"

#include "engine/bt/TreeRunner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <set>
#include <vector>

namespace App::Tests {
namespace {

using SpawnTrafficCommand = Traffic::Commands::SpawnTrafficHandler::SpawnTrafficCommand;

// Compares addresses, so it tells whether this pooled object is on the road, not which trip it is
// on; a reused car is told apart by its Id.
bool Listed(const std::vector<AppData::Entities::ITrafficVehicleView*>& cars, const TrafficVehicle* car) {
    return std::find(cars.begin(), cars.end(), car) != cars.end();
}

// The cast is unchecked and the pointer is dereferenced at once, so the car must already hold a
// path finder of this type. The result is mutable even for a const car, since constness does not
// reach through the pointer.
BasePathFinder& Follower(const TrafficVehicle& car) {
    return *static_cast<BasePathFinder*>(car.PathFinder);
}

TEST(TrafficCarTest, TheShippedCarShowsOneOfItsModelsAndRunsTheTrafficTree) {
    TrafficTestStage stage;
    auto& cars = stage.Cars();
    std::set<int> shown;
    // The stage is not stepped between the sends, so no car drives off and the newest one is at
    // the back of the list.
    for (int trip = 0; trip < 12; ++trip) {
        ASSERT_TRUE(stage.Send(SpawnTrafficCommand{}));
        const auto& car = static_cast<const TrafficVehicle&>(*cars.back());
        ASSERT_GE(car.CarModels.size(), 2u);
        ASSERT_NE(car.Tree(), nullptr);
        EXPECT_EQ(car.Object().Name(), "TrafficVehicle");
        EXPECT_EQ(car.GetTransform().Parent()->Object().Name(), "TrafficContainer");
        int active = 0;
        for (const auto* model : car.CarModels) {
            active += model->ActiveSelf() ? 1 : 0;
        }
        EXPECT_EQ(active, 1);
        // Checked before the cast to an unsigned index: a value of -1 would turn into a huge one
        // and read past the models. Together with the count of one above, the next lines prove
        // that the active model is the one the car reports.
        ASSERT_GE(car.ActiveModel(), 0);
        const auto* model = car.CarModels[static_cast<std::size_t>(car.ActiveModel())];
        EXPECT_TRUE(model->ActiveSelf());
        ASSERT_NE(car.Renderer(), nullptr);
        // The renderer sits on a child of the model object, hence the comparison with its parent.
        EXPECT_EQ(car.Renderer()->Object().GetTransform().Parent(), &model->GetTransform());
        shown.insert(car.ActiveModel());
    }
    // Two different models are enough here. If two models were drawn evenly and independently,
    // twelve equal draws would come up about once in 2048 runs.
    EXPECT_GE(shown.size(), 2u) << "the models are drawn";
}

// A car never heads for its own start: with two points it always takes the other one, with more any
// other one, and its route ends there.
TEST(TrafficCarTest, ACarDrivesToAnotherSpawnPointThanItsStart) {
    struct Case {
        const char* Name;
        std::vector<glm::vec3> Points;
    };
    const Case cases[] = {
        {"two", TrafficTestStage::TwoRoadEnds()},
        {"three", {{-60.0f, 0.0f, 40.0f}, {60.0f, 0.0f, 40.0f}, {0.0f, 0.0f, -20.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TrafficTestStage stage(c.Points);
        auto& cars = stage.Cars();
        std::set<std::pair<int, int>> trips;
        for (int trip = 0; trip < 30; ++trip) {
            ASSERT_TRUE(stage.Send(SpawnTrafficCommand{}));
            const auto& car = static_cast<const TrafficVehicle&>(*cars.back());
            const glm::vec3 start = car.GetTransform().Position();
            // The lookup needs exact float equality, so it has to happen before the stage is
            // stepped and the car leaves its marker.
            const auto from = std::find(c.Points.begin(), c.Points.end(), start);
            const auto to = std::find(c.Points.begin(), c.Points.end(), car.Destination());
            ASSERT_NE(from, c.Points.end());
            ASSERT_NE(to, c.Points.end());
            EXPECT_NE(from, to);
            ASSERT_EQ(car.Tasks.size(), 1u);
            const auto* task = dynamic_cast<const AppData::Entities::NavigateTask*>(car.Tasks[0].get());
            ASSERT_NE(task, nullptr);
            EXPECT_EQ(task->Name, TrafficVehicle::TripName);
            ASSERT_FALSE(task->Route.empty());
            EXPECT_EQ(task->Route.back(), car.Destination());
            // Trips are stored as index pairs, so A to B and B to A count as two.
            trips.insert(
                {static_cast<int>(from - c.Points.begin()), static_cast<int>(to - c.Points.begin())});
        }
        // Ordered pairs of different points: 2 * 1 = 2 for the two road ends and 3 * 2 = 6 for
        // three points. Thirty trips leave room for repeats before the last pair turns up.
        const std::size_t possible = c.Points.size() * (c.Points.size() - 1);
        EXPECT_EQ(trips.size(), possible) << "every start and every other end are drawn";
    }
}

TEST(TrafficCarTest, ACarArrivesIsRemovedAndComesBackWithANewIdOnANewTrip) {
    TrafficTestStage stage;
    auto& cars = stage.Cars();
    auto& pool = stage.Get<TrafficVehicle::Pool>();
    ASSERT_TRUE(stage.Send(SpawnTrafficCommand{}));
    // This reference is used after the car is removed, which works because the pool keeps the
    // object instead of destroying it.
    auto& car = static_cast<TrafficVehicle&>(*cars.back());
    // Id and destination are copied, since the next spawn gives the same object new ones.
    const std::int64_t firstId = car.Id;
    const glm::vec3 home = car.Home;
    const glm::vec3 destination = car.Destination();

    // Removed in the step its route is used up, next to its destination.
    glm::vec3 last = car.GetTransform().Position();
    // The position is recorded while the car is still listed. Removal sends it home within the
    // same step, so reading it afterwards would give the home position instead of the end of the
    // drive.
    ASSERT_TRUE(stage.StepsUntil([&] {
        if (Listed(cars, &car)) {
            EXPECT_TRUE(car.IsAlive());
            last = car.GetTransform().Position();
        }
        return !Listed(cars, &car);
    }));
    // One unit of slack, because the recorded position is from the step before the removal.
    EXPECT_LT(glm::distance(last, destination), 1.0f);
    EXPECT_FALSE(pool.IsActive(car));
    EXPECT_EQ(car.GetTransform().Position(), home);
    EXPECT_EQ(car.GetTransform().Rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(car.Tasks.empty());
    // This leftover arrival is what makes the second trip worth testing: if the tree read it
    // before the new path was set, the car would be removed on its first tick.
    EXPECT_TRUE(Follower(car).TravelCompleted().Value()) << "the follower keeps the last trip's arrival";

    // Taken again (the only car back in the pool), it drives its new trip from the first tick on.
    std::size_t inactive = pool.NumTotal() - pool.NumActive();
    // With exactly one free car the pool has no choice, so the next spawn must return this same
    // object.
    ASSERT_EQ(inactive, 1u);
    ASSERT_TRUE(stage.Send(SpawnTrafficCommand{}));
    ASSERT_EQ(cars.back(), &car);
    EXPECT_GT(car.Id, firstId);
    const auto* task = dynamic_cast<const AppData::Entities::NavigateTask*>(car.Tasks.at(0).get());
    ASSERT_NE(task, nullptr);
    const glm::vec3 start = car.GetTransform().Position();
    stage.Step();
    EXPECT_TRUE(Listed(cars, &car)) << "not taken for arrived on its first tick";
    EXPECT_TRUE(car.IsAlive());
    // Compared by address: the follower has to be on the route inside this very task, and an equal
    // route elsewhere would not pass.
    EXPECT_EQ(Follower(car).CurrentPath(), &task->Route) << "the tree drives the new trip's task";
    EXPECT_NE(car.GetTransform().Position(), start);
    auto* doTask = car.Tree()->FindTask<TrafficDoTask>();
    ASSERT_NE(doTask, nullptr);
    EXPECT_TRUE(doTask->IsRunning());
}

TEST(TrafficCarTest, ACarWithNowhereElseToGoLeavesAtOnce) {
    // Two markers on the same place: the rules see a road, the car sees no other end.
    TrafficTestStage stage({{{-60.0f, 0.0f, 40.0f}, {-60.0f, 0.0f, 40.0f}}});
    auto& cars = stage.Cars();
    ASSERT_TRUE(stage.Send(SpawnTrafficCommand{}));
    auto& car = static_cast<TrafficVehicle&>(*cars.back());
    EXPECT_TRUE(stage.Stage().Logged(TrafficVehicle::NoDestination));
    // With no other end to choose, the destination falls back to the place where the car stands.
    EXPECT_EQ(car.Destination(), car.GetTransform().Position());
    stage.Step();
    EXPECT_TRUE(cars.empty());
    EXPECT_FALSE(stage.Get<TrafficVehicle::Pool>().IsActive(car));
}

TEST(TrafficCarTest, OneSpawnPointMeansNoTrafficAndACarPutThereLeaves) {
    TrafficTestStage stage({{{-60.0f, 0.0f, 40.0f}}});
    auto& cars = stage.Cars();
    EXPECT_EQ(stage.Get<Managers::TrafficManager>().SpawnTimer(), nullptr);
    // At 90 steps a second this is ten seconds, long enough for two of the usual four-second
    // spawns.
    stage.Steps(10 * 90);
    EXPECT_TRUE(cars.empty());
    // Should a car be spawned there anyway, it finds no destination and is taken back.
    TrafficVehicle& car = stage.Get<TrafficVehicle::Pool>().Spawn(stage.SpawnPoints()[0]);
    cars.push_back(&car);
    EXPECT_TRUE(stage.Stage().Logged(TrafficVehicle::NoDestination));
    // The car was spawned straight from the pool, past the spawn command, so the test had to list
    // it by hand. One step is then enough to take it off again.
    stage.Step();
    EXPECT_TRUE(cars.empty());
}

TEST(TrafficCarTest, LongTrafficRunsOnAFewPooledCars) {
    TrafficTestStage stage;
    auto& cars = stage.Cars();
    auto& pool = stage.Get<TrafficVehicle::Pool>();
    std::set<std::int64_t> ids;
    // 90 steps a second for 360 seconds gives 32400 steps. At one car every four seconds that is
    // about 90 spawns, so the bound of 85 ids below leaves a little slack.
    constexpr int Steps = 90 * 60 * 6;
    for (int step = 0; step < Steps; ++step) {
        stage.Step();
        for (const AppData::Entities::ITrafficVehicleView* view : cars) {
            const auto* car = static_cast<const TrafficVehicle*>(view);
            ASSERT_TRUE(car->IsAlive()) << "step " << step;
            ids.insert(car->Id);
        }
        ASSERT_LE(cars.size(), 5u) << "step " << step;
    }
    // A car every four seconds for six minutes, each with its own id, on a handful of objects.
    EXPECT_GE(ids.size(), 85u);
    EXPECT_LE(pool.NumTotal(), 5u);
    // No car may stay active in the pool without being listed, or the pool would grow with each
    // lost one.
    EXPECT_EQ(pool.NumActive(), cars.size());
}

} // namespace
} // namespace App::Tests
