/*
 * Follows scrap trucks from the call to their deletion: they start at a road end, drive to the
 * pickup point, wait on a shared list, collect the pile when tapped, drive home and return to
 * their pool. The tests call a truck, step the stage until it reports arrival, tap it and step
 * until the truck list is empty. Money, the pile and the waiting list are compared along the way,
 * including for empty piles and for roads with fewer than two ends.
 */
#include "game/rules/StageState.h"
#include "game/world/agents/BasePathFinder.h"
#include "game/world/managers/JunkyardManager.h"
#include "tests/game/world/traffic/TrafficTestStage.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <set>
#include <vector>

namespace App::Tests {
namespace {

// Turns simulated seconds into steps: ten seconds are 10 * 90 = 900 steps.
constexpr int StepsPerSecond = 90;

float Money(TrafficTestStage& stage) {
    return stage.Get<StageState>().Money.Value();
}

TEST(ScrapTruckTest, TheShippedTruckIsTappableOnItsOwnObject) {
    TrafficTestStage stage;
    ScrapVehicleBehavior& truck = stage.CallTruck(1);
    const auto& object = truck.Object();
    EXPECT_EQ(object.Name(), "ScrapVehicle");
    EXPECT_EQ(object.Layer(), stage.Layers.IndexOf(ScrapVehicleBehavior::Layer));
    EXPECT_NE(object.GetComponent<engine::physics::BoxCollider>(), nullptr);
    ASSERT_NE(truck.PathFinder, nullptr);
    // The tag names the road graph the truck follows, and the next check shows that a graph was
    // found for it. The cast is unchecked and relies on the path finder deriving from
    // BasePathFinder.
    EXPECT_EQ(static_cast<BasePathFinder*>(truck.PathFinder)->GraphTag, "TrafficPathFinder");
    EXPECT_NE(static_cast<BasePathFinder*>(truck.PathFinder)->Graph(), nullptr);
}

TEST(ScrapTruckTest, TrucksStartOnlyAtTheFirstTwoSpawnPoints) {
    // The third point is there to be left out: a start at it fails the test.
    TrafficTestStage stage({{{-60.0f, 0.0f, 40.0f}, {60.0f, 0.0f, 40.0f}, {0.0f, 0.0f, -20.0f}}});
    const auto points = stage.SpawnPoints();
    ASSERT_EQ(points.size(), 3u);
    std::set<int> starts;
    // Both ends have to turn up within 24 calls. If each were equally likely, one would be missed
    // about once in eight million runs (2 / 2^24).
    for (int visit = 0; visit < 24; ++visit) {
        ScrapVehicleBehavior& truck = stage.CallTruck(100 + visit);
        const glm::vec3 start = truck.GetTransform().Position();
        // No step has run since the call, so the start is still the exact spawn position.
        EXPECT_EQ(truck.Home, start);
        EXPECT_EQ(truck.Id, 100 + visit);
        EXPECT_TRUE(start == points[0] || start == points[1]) << "visit " << visit;
        starts.insert(start == points[0] ? 0 : 1);
        // Deleted before the next call, so the visits do not pile up trucks on the road.
        stage.Send(Customers::Commands::DeleteScrapVehicleHandler::DeleteScrapVehicleCommand(&truck));
    }
    EXPECT_EQ(starts.size(), 2u) << "both road ends are drawn";
}

// One visit from the call to the deletion, for a pile worth something and for an empty one: the
// waiting list holds the truck once, from its arrival to the tap, and the truck leaves either way.
class ScrapVisitTest : public ::testing::TestWithParam<std::vector<float>> {};

TEST_P(ScrapVisitTest, TheTruckFetchesThePileOnceDrivesHomeAndTheNextOneCanCome) {
    TrafficTestStage stage;
    // Resolved for its effect only, so the manager exists before the truck is called.
    stage.Get<Managers::JunkyardManager>();
    const std::vector<float> values = GetParam();
    float worth = 0.0f;
    // The loads give 150 + 250 = 400 for the full pile and 0 for the empty one.
    for (float value : values) {
        worth += value;
    }
    stage.Pile(values);
    auto& trucks = stage.ScrapTrucks();
    int waitingReports = 0;
    // Counts additions, since the list's size alone would not show a truck that was removed and
    // added again. The subscription is declared after the counter it refers to, so it is destroyed
    // first.
    auto watch = trucks.ScrapTrucksWaiting.ObserveAdd().Subscribe([&](const auto&) { ++waitingReports; });
    const float money = Money(stage);
    const int recycled = stage.YardState().ScrapRecycled.Value();

    ScrapVehicleBehavior& truck = stage.CallTruck(500);
    const glm::vec3 home = truck.Home;

    // On its way in, a tap collects nothing and the truck drives on.
    stage.Steps(StepsPerSecond);
    EXPECT_FALSE(truck.TravelCompleted());
    EXPECT_FALSE(stage.Tap(truck));
    EXPECT_FLOAT_EQ(Money(stage), money);
    EXPECT_EQ(stage.YardState().ScrapCubesInPickupPile.Count(), static_cast<int>(values.size()));
    const glm::vec3 tapped = truck.GetTransform().Position();
    stage.Step();
    EXPECT_NE(truck.GetTransform().Position(), tapped) << "the refused tap did not stop it";

    ASSERT_TRUE(stage.StepsUntil([&] { return truck.TravelCompleted(); }));
    EXPECT_LT(glm::distance(truck.GetTransform().Position(), stage.Pickup()), 1.0f);
    // Comparing the whole list shows that this truck is on it and that it is there only once.
    EXPECT_EQ(trucks.ScrapTrucksWaiting.Items(), std::vector<AppData::Entities::IScrapVehicleView*>{&truck});
    stage.Steps(10 * StepsPerSecond);
    EXPECT_EQ(trucks.ScrapTrucksWaiting.Count(), 1) << "waiting does not add entries";
    EXPECT_FALSE(truck.MarkedForDespawn);

    // The tap is accepted for the empty pile as well: money grows by 0, and the truck is still
    // sent home.
    ASSERT_TRUE(stage.Tap(truck));
    EXPECT_FLOAT_EQ(Money(stage), money + worth);
    // The same sum is recorded on the truck's model, so with the full pile both the money and this
    // value account for 400.
    EXPECT_FLOAT_EQ(truck.Vehicle->ScrapValueCollected, worth);
    EXPECT_EQ(stage.YardState().ScrapRecycled.Value(), recycled + static_cast<int>(values.size()));
    EXPECT_TRUE(stage.YardState().ScrapCubesInPickupPile.Empty());
    EXPECT_EQ(stage.Get<ScrapCubeComponent::Pool>().NumActive(), 0u) << "the cubes went back to their pool";
    EXPECT_TRUE(trucks.ScrapTrucksWaiting.Empty());
    EXPECT_FALSE(stage.Tap(truck)) << "a truck collects once";

    // Home again it is marked and deleted in the same step, and was never listed again.
    glm::vec3 last = truck.GetTransform().Position();
    ASSERT_TRUE(stage.StepsUntil([&] {
        // The position is read only while the truck is listed, because deletion hands it back to
        // the pool. The condition runs before each step, so the last value kept is from just
        // before the deletion.
        if (!trucks.ScrapTrucks.Empty()) {
            last = truck.GetTransform().Position();
        }
        return trucks.ScrapTrucks.Empty();
    }));
    EXPECT_LT(glm::distance(last, home), 1.0f);
    // Still one addition over the whole visit, so driving home did not list the truck a second
    // time.
    EXPECT_EQ(waitingReports, 1);
    EXPECT_TRUE(trucks.ScrapTrucksWaiting.Empty());
    EXPECT_EQ(stage.Get<ScrapVehicleBehavior::Pool>().NumActive(), 0u);

    // A new pile calls the next truck within the pickup timer's minute.
    stage.Pile({90.0f});
    // 61 * 90 = 5490 steps, one second more than the timer's minute. No truck is called by hand
    // here.
    ASSERT_TRUE(stage.StepsUntil([&] { return !trucks.ScrapTrucks.Empty(); }, 61 * StepsPerSecond));
    auto& next = static_cast<ScrapVehicleBehavior&>(*trucks.ScrapTrucks[0]);
    EXPECT_EQ(&next, &truck) << "the pool hands the same truck out again";
    // The object is the same but the visit is new: it gets another id, and the collected and
    // arrived states start over.
    EXPECT_NE(next.Id, 500);
    EXPECT_FALSE(next.Collected());
    EXPECT_FALSE(next.TravelCompleted()) << "a reused truck is on the road again";
    ASSERT_TRUE(stage.StepsUntil([&] { return next.TravelCompleted(); }));
    EXPECT_EQ(trucks.ScrapTrucksWaiting.Items(), std::vector<AppData::Entities::IScrapVehicleView*>{&next});
    // One addition for each of the two visits.
    EXPECT_EQ(waitingReports, 2);
}

// A pile of two cubes worth 400 together, and an empty pile worth nothing.
INSTANTIATE_TEST_SUITE_P(Loads, ScrapVisitTest,
                         ::testing::Values(std::vector<float>{150.0f, 250.0f}, std::vector<float>{}));

TEST(ScrapTruckTest, ADeletedWaitingTruckLeavesTheWaitingList) {
    TrafficTestStage stage;
    stage.Get<Managers::JunkyardManager>();
    ScrapVehicleBehavior& truck = stage.CallTruck(7);
    ASSERT_TRUE(stage.StepsUntil([&] { return truck.TravelCompleted(); }));
    ASSERT_EQ(stage.ScrapTrucks().ScrapTrucksWaiting.Count(), 1);
    // The truck is deleted while it waits, without a tap. No step follows, so the command itself
    // has to take it off the list, which would otherwise keep a pointer to a pooled truck.
    stage.Send(Customers::Commands::DeleteScrapVehicleHandler::DeleteScrapVehicleCommand(&truck));
    EXPECT_TRUE(stage.ScrapTrucks().ScrapTrucksWaiting.Empty());
    EXPECT_FALSE(stage.Tap(truck));
}

// Fewer than two road ends: the truck still comes and goes from what there is, with a warning.
class FewSpawnPointsTruckTest : public ::testing::TestWithParam<int> {};

TEST_P(FewSpawnPointsTruckTest, TheTruckStillFetchesThePile) {
    std::vector<glm::vec3> points;
    // Builds a list of none or one point, depending on the parameter.
    for (int i = 0; i < GetParam(); ++i) {
        points.push_back({-60.0f, 0.0f, 40.0f});
    }
    TrafficTestStage stage(points);
    stage.Get<Managers::JunkyardManager>();
    stage.Pile({100.0f});
    ScrapVehicleBehavior& truck = stage.CallTruck(3);
    // Each case has its own warning: one for no spawn point at all, one for a single point.
    EXPECT_TRUE(stage.Stage().Logged(GetParam() == 0 ? ScrapVehicleBehavior::NoSpawnPoint
                                                     : ScrapVehicleBehavior::OneSpawnPoint));
    // With no points there is no position to compare home with, so only the single-point case
    // checks it.
    if (GetParam() == 1) {
        EXPECT_EQ(truck.Home, points[0]);
    }
    ASSERT_TRUE(stage.StepsUntil([&] { return truck.TravelCompleted(); }));
    ASSERT_TRUE(stage.Tap(truck));
    // The visit has to end in deletion too, so the truck finds its way out even without a spawn
    // point.
    ASSERT_TRUE(stage.StepsUntil([&] { return stage.ScrapTrucks().ScrapTrucks.Empty(); }));
}

// 0 and 1 are the counts below the two road ends a truck normally chooses from.
INSTANTIATE_TEST_SUITE_P(Points, FewSpawnPointsTruckTest, ::testing::Values(0, 1));

} // namespace
} // namespace App::Tests
