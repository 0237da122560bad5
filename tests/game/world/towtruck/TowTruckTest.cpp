/*
 * Drives tow trucks through their work in simulated steps: standing idle, fetching a bought
 * vehicle, waiting at an unloading area and driving home. It also checks how jobs, areas and yard
 * spots are shared out. Most tests add trucks, buy vehicles to put jobs on the board, step the
 * stage and then compare the truck's model and transform with the job board and yard state. The
 * stage loads no forklift tree or template, so tests that need the wait to end complete that task
 * themselves.
 */
#include "game/frame/UIState.h"
#include "game/model/jobs/TowTruckTasks.h"
#include "game/model/layout/SceneMarkers.h"
#include "game/model/places/UnloadingArea.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/rules/junkyard/FreeYardSpotHandler.h"
#include "game/rules/junkyard/TakeYardSpotHandler.h"
#include "game/world/agents/IPathFinder.h"
#include "tests/game/world/towtruck/TowTruckTestStage.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Outline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <set>

namespace App::Tests {
namespace {

using AppData::Entities::WaitAtUnloadingAreaTask;

// Near enough for a vehicle that steers to a point and stops within a step of it.
constexpr float Arrived = 1.5f;

float Distance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(a - b);
}

// Says only whether the model holds a job. It turns false as soon as the job completes, even when
// the truck is still away from home.
bool HasJob(const TowTruckBehavior& truck) {
    return !truck.TowTruckMB->IsIdle();
}

// The wait is looked for as the job's last task; an empty list or a last task of another type
// gives null. The truck must have a job, because it is read without a check.
std::shared_ptr<WaitAtUnloadingAreaTask> WaitTaskOf(const TowTruckBehavior& truck) {
    const auto& tasks = truck.TowTruckMB->Job->Tasks();
    return tasks.empty() ? nullptr : std::dynamic_pointer_cast<WaitAtUnloadingAreaTask>(tasks.back());
}

class TowTruckTest : public ::testing::Test {
protected:
    // Adds a truck only when the fleet is empty, so repeated calls return the same one.
    TowTruckBehavior& FirstTruck() { return *t.TrucksAtLeast(1).front(); }

    TowTruckTestStage t;
};

TEST_F(TowTruckTest, ANewTruckStandsIdleAtItsOwnServiceSpot) {
    const auto& trucks = t.TrucksAtLeast(2);
    // A set of pointers: two trucks on one spot would leave a single entry, and the size
    // comparison at the end would fail.
    std::set<const ServiceAreaParkingComponent*> spots;
    for (const TowTruckBehavior* truck : trucks) {
        ASSERT_NE(truck->ParkingSpot(), nullptr);
        spots.insert(truck->ParkingSpot());
        EXPECT_FALSE(truck->ParkingSpot()->Data.Empty);
        const glm::vec3 spot = truck->ParkingSpot()->GetTransform().Position();
        // No step has run since the truck was made, so position, home and model can be compared
        // exactly.
        EXPECT_EQ(truck->GetTransform().Position(), spot);
        EXPECT_EQ(truck->Home, spot);
        EXPECT_EQ(truck->TowTruckMB->Position, spot);
        EXPECT_EQ(truck->Id, truck->TowTruckMB->Id);
        EXPECT_TRUE(truck->Tasks().empty());
        EXPECT_FALSE(HasJob(*truck));
        EXPECT_EQ(truck->TowTruckMB->PathFinder, truck->PathFinder);
        EXPECT_EQ(truck->Object().Name(), "TowTruck");
    }
    EXPECT_EQ(spots.size(), trucks.size());
}

// The whole road: the job is taken, the truck drives to the vehicle, the view goes onto the flatbed,
// the truck drives to its unloading area and waits for a forklift, then drives home.
TEST_F(TowTruckTest, ABoughtVehicleIsFetchedToAnUnloadingAreaAndWaitsThere) {
    // The truck has to be in the fleet before the step that is expected to hand out the job.
    TowTruckBehavior& truck = FirstTruck();
    const auto vehicle = t.Buy(1).at(0);
    ASSERT_EQ(t.JobBoard().TowTruckJobs.Count(), 1);

    // One step is enough for an idle truck to take the job, which moves from the open list to the
    // taken one.
    t.Step();
    ASSERT_TRUE(HasJob(truck));
    EXPECT_EQ(truck.TowTruckMB->Job->JunkVehicle, vehicle);
    EXPECT_EQ(truck.Tasks().size(), AppData::Entities::TowTruckJob::TASK_COUNT);
    EXPECT_TRUE(t.JobBoard().TowTruckJobs.Empty());
    EXPECT_EQ(t.JobBoard().TakenTowTruckJobs.Count(), 1);
    // Asserted before the loop, which would check nothing if the sound had not been played.
    ASSERT_EQ(t.Played(GameSoundType::TowTruckStart), 1);
    for (const auto& played : t.Audio().Played()) {
        if (played.Clip == ClipNameOf(GameSoundType::TowTruckStart)) {
            EXPECT_EQ(played.Position, truck.Home) << "where the truck stood when it took the job";
            EXPECT_FLOAT_EQ(played.SpatialBlend, 0.25f);
            EXPECT_FLOAT_EQ(played.Volume, 1.0f);
        }
    }
    const auto wait = WaitTaskOf(truck);
    ASSERT_NE(wait, nullptr);
    const auto area = wait->UnloadingArea;
    // The area chosen for this job is no longer on offer to other trucks while the job runs.
    EXPECT_EQ(std::count(t.YardState().AvailableUnloadingAreas.begin(),
                         t.YardState().AvailableUnloadingAreas.end(), area),
              0);

    // The null check comes first because the condition is also asked before the vehicle has a
    // view. StepsUntil gives up after 90 * 180 = 16200 steps.
    ASSERT_TRUE(t.StepsUntil([&] {
        return vehicle->BehaviorTransform != nullptr &&
               vehicle->BehaviorTransform->Parent() == truck.FlatbedPosition;
    })) << "the vehicle never reached the flatbed";
    EXPECT_LT(Distance(truck.GetTransform().Position(), vehicle->Position), Arrived);
    EXPECT_EQ(truck.FlatbedPosition->GetChild(0).Object().Name(),
              vehicle->BehaviorTransform->Object().Name());
    // A zero local offset means the view sits exactly on the flatbed's own point and moves with
    // it.
    EXPECT_EQ(vehicle->BehaviorTransform->LocalPosition(), glm::vec3(0.0f));
    EXPECT_NE(truck.FlatbedPosition, &truck.GetTransform()) << "the template's flatbed is used";

    // The forklift job appears when the truck reaches the area, so it marks the end of the drive
    // and the start of the wait.
    ASSERT_TRUE(t.StepsUntil([&] { return t.JobBoard().ForkliftJobs.Count() == 1; }))
        << "the truck never asked for a forklift";
    EXPECT_LT(Distance(truck.GetTransform().Position(), area->TowTruckPosition), Arrived);
    EXPECT_EQ(truck.TowTruckMB->Position, truck.GetTransform().Position());
    EXPECT_GT(truck.TowTruckMB->DistanceTraveled.Value(), 0.0f);
    EXPECT_EQ(vehicle->BehaviorTransform->Parent(), truck.FlatbedPosition);

    // It stands there while it waits.
    const glm::vec3 waiting = truck.GetTransform().Position();
    // The truck's tree keeps ticking through these 90 steps, so a wait that asked again on each
    // tick would show up as extra jobs.
    for (int i = 0; i < 90; ++i) {
        t.Step();
    }
    EXPECT_EQ(truck.GetTransform().Position(), waiting);
    EXPECT_EQ(t.JobBoard().ForkliftJobs.Count(), 1) << "one forklift job per wait";
    EXPECT_TRUE(HasJob(truck));

    // A forklift has lifted the vehicle off: the wait ends and the job completes.
    wait->Complete();
    // A single step closes the finished job and leaves the truck close to the area, which the next
    // pickup below relies on.
    t.Step();
    EXPECT_FALSE(HasJob(truck));
    EXPECT_TRUE(truck.Tasks().empty());
    EXPECT_EQ(t.JobBoard().TakenTowTruckJobs.Count(), 0);

    // The next pickup starts from where the truck stands, not from its home.
    t.Buy(1);
    t.Step();
    ASSERT_TRUE(HasJob(truck));
    // The tolerance takes up what the truck may have moved in the two steps since its wait was
    // completed.
    EXPECT_LT(Distance(truck.TowTruckMB->Position, area->TowTruckPosition), Arrived);
}

TEST_F(TowTruckTest, AfterItsJobTheTruckDrivesHome) {
    TowTruckBehavior& truck = FirstTruck();
    t.Buy(1);
    ASSERT_TRUE(t.StepsUntil([&] { return t.JobBoard().ForkliftJobs.Count() == 1; }));
    // Stands in for the forklift. From here nothing but the truck's own tree brings it back.
    WaitTaskOf(truck)->Complete();
    ASSERT_TRUE(t.StepsUntil([&] { return Distance(truck.GetTransform().Position(), truck.Home) < Arrived; }))
        << "the truck never came home";
    EXPECT_FALSE(HasJob(truck));
}

TEST_F(TowTruckTest, TwoTrucksNeverTakeTheSameJobOrArea) {
    t.TrucksAtLeast(3);
    t.Buy(3);

    t.Step();
    // The sets count distinct jobs and areas while busy counts trucks. All three being 2 means
    // neither busy truck shares a job or an area with the other.
    std::set<const AppData::Entities::TowTruckJob*> jobs;
    std::set<const AppData::Entities::UnloadingArea*> areas;
    int busy = 0;
    for (const TowTruckBehavior* truck : t.Trucks()) {
        if (HasJob(*truck)) {
            ++busy;
            jobs.insert(truck->TowTruckMB->Job.get());
            areas.insert(WaitTaskOf(*truck)->UnloadingArea.get());
        }
    }
    // Two unloading areas: two trucks go, the third job waits for an area.
    EXPECT_EQ(busy, 2);
    EXPECT_EQ(jobs.size(), 2u);
    EXPECT_EQ(areas.size(), 2u);
    EXPECT_EQ(t.JobBoard().TowTruckJobs.Count(), 1);
    EXPECT_EQ(t.Played(GameSoundType::TowTruckStart), 2);
    EXPECT_TRUE(t.YardState().AvailableUnloadingAreas.Empty());
    EXPECT_FALSE(t.Stage().Logged("No available unloading areas"))
        << "idle trucks do not ask without an area";
}

TEST_F(TowTruckTest, NoJobIsTakenWhileNoYardSpotIsFree) {
    TowTruckBehavior& truck = FirstTruck();
    std::vector<YardSpotComponent*> taken;
    // Takes spots until the command returns null, which means none is left.
    while (auto* spot = t.Stage().Send(Junkyard::Commands::TakeYardSpotHandler::TakeYardSpotCommand{})) {
        taken.push_back(spot);
    }
    // Shows that the yard had spots to use up, and makes the call to back() below valid.
    ASSERT_FALSE(taken.empty());
    t.Buy(2);
    // Remembered before any step, to show later that jobs are taken in the order they came in.
    const auto oldest = t.JobBoard().TowTruckJobs[0];
    // With a free spot one step is enough to take a job, so ten steps without one show a refusal
    // and not a delay.
    for (int i = 0; i < 10; ++i) {
        t.Step();
    }
    EXPECT_FALSE(HasJob(truck));
    EXPECT_EQ(t.JobBoard().TowTruckJobs.Count(), 2);

    // Giving back one spot is all that changes, and the truck takes the oldest job on the very
    // next step.
    t.Stage().Send(Junkyard::Commands::FreeYardSpotHandler::FreeYardSpotCommand(*taken.back()));
    t.Step();
    ASSERT_TRUE(HasJob(truck));
    EXPECT_EQ(truck.TowTruckMB->Job, oldest);
}

TEST_F(TowTruckTest, TheServiceAreaPanelLightsEveryTruckAndItsUpgradeFlashesItsOwn) {
    const auto& trucks = t.TrucksAtLeast(2);
    auto& ui = t.Stage().Get<UIState>();
    // The order covers both ways of leaving the service area panel: switching to another panel and
    // closing panels altogether. Between them it is opened a second time, so the light has to come
    // back too.
    const struct {
        GameUserInterfaceType Panel;
        bool Lit;
    } panels[] = {{GameUserInterfaceType::ServiceArea, true},
                  {GameUserInterfaceType::Marketplace, false},
                  {GameUserInterfaceType::ServiceArea, true},
                  {GameUserInterfaceType::None, false}};
    for (const auto& panel : panels) {
        // No step follows, so the outlines have to react to the change of value itself.
        ui.CurrentManageUI.Set(panel.Panel);
        for (const TowTruckBehavior* truck : trucks) {
            ASSERT_NE(truck->Outline, nullptr);
            EXPECT_EQ(truck->Outline->Highlighted(), panel.Lit) << ToString(panel.Panel);
        }
    }

    auto& upgrades = t.Stage().Get<Upgrades::UpgradeState>();
    auto* own = upgrades.Find(trucks[0]->Name);
    ASSERT_NE(own, nullptr);
    // The purchase is announced directly, without a buying command, so only the reaction to the
    // event is tested.
    upgrades.UpgradePurchased.OnNext(own);
    for (const TowTruckBehavior* truck : trucks) {
        // The expected count goes by name, so trucks sharing the upgrade's name would each be
        // expected to flash once.
        EXPECT_EQ(truck->Outline->HitFlashCount(), truck->Name == own->Name ? 1u : 0u);
    }
    // Announces each upgrade outside the service area. The first truck's count has to stay at the
    // 1 it reached above.
    for (const auto& upgrade : upgrades.Upgrades()) {
        if (upgrade->Category != AppData::UpgradeCategoryType::ServiceArea) {
            upgrades.UpgradePurchased.OnNext(upgrade.get());
        }
    }
    EXPECT_EQ(trucks[0]->Outline->HitFlashCount(), 1u) << "other areas' upgrades do not flash trucks";
}

class TowTruckWithoutParkingTest : public ::testing::Test {
protected:
    // The usual truck stage and road, but with no service parking spot for a truck to claim.
    TowTruckTestStage t{RulesSceneLayout{.ServiceParkingSpots = 0}};
};

TEST_F(TowTruckWithoutParkingTest, ATruckWithoutAServiceSpotStaysWhereItIsAndStillWorks) {
    TowTruckBehavior& truck = *t.TrucksAtLeast(1).front();
    EXPECT_EQ(truck.ParkingSpot(), nullptr);
    // Without a spot, home falls back to the place where the truck stands.
    EXPECT_EQ(truck.Home, truck.GetTransform().Position());
    EXPECT_TRUE(t.Stage().Logged("no service parking spot free"));

    t.Buy(1);
    t.Step();
    EXPECT_TRUE(HasJob(truck));
    // Reaching the forklift request shows that the fetch and the drive to the area do not depend
    // on a parking spot.
    ASSERT_TRUE(t.StepsUntil([&] { return t.JobBoard().ForkliftJobs.Count() == 1; }));
}

} // namespace
} // namespace App::Tests
