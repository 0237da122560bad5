/*
 * Runs forklifts through whole jobs on a stepped stage: taking a vehicle off a tow truck into a
 * yard spot, a stripped vehicle into the crusher, and the resulting cube onto the pile. Progress
 * is followed mainly through the transform a load hangs under, since each handover changes its
 * parent, and through the board that moves a job from open to taken. StepsUntil advances the stage
 * until a condition holds, so most checks do not depend on exact drive times. Other tests cover
 * competing claims, the home position, refused reports, outlines, leaving the stage and a forklift
 * without a parking spot.
 */
#include "game/frame/UIState.h"
#include "game/model/jobs/BaseTask.h"
#include "game/model/jobs/Crusher.h"
#include "game/model/jobs/ForkLiftJobs.h"
#include "game/model/jobs/ScrapCube.h"
#include "game/model/jobs/TowTruckJob.h"
#include "game/model/jobs/TowTruckTasks.h"
#include "game/model/layout/SceneComponentSettings.h"
#include "game/model/layout/SceneMarkers.h"
#include "game/model/places/UnloadingArea.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/rules/junkyard/TakeYardSpotHandler.h"
#include "game/shared/SceneLoadMessage.h"
#include "game/world/agents/IPathFinder.h"
#include "game/world/crusher/ScrapCubeComponent.h"
#include "tests/game/world/forklift/ForkliftTestStage.h"

#include "engine/audio/AudioSource.h"
#include "engine/bt/TreeRunner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/render/Outline.h"
#include "engine/rx/MessageBus.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <set>

namespace App::Tests {
namespace {

using AppData::Entities::ForkLiftJunkVehicleJob;
using AppData::Entities::IJob;

// A job of no forklift kind, with no tasks: it keeps a crusher busy or a forklift holding nothing to do.
class OtherJob final : public AppData::Entities::JobBase {};

// Near enough for a vehicle that steers to a point and stops within a step of it.
constexpr float Arrived = 1.5f;

float Distance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(a - b);
}

// Hands back a reference to the current job, which becomes null when the forklift finishes it. A
// test that needs the job for longer must copy the pointer.
const std::shared_ptr<IJob>& JobOf(const ForkliftBehavior& forklift) {
    return forklift.ForkLift->Job.Value();
}

// A vehicle may have no view in the scene yet. Null then lets a wait on its parent keep stepping
// instead of failing.
const engine::core::Transform* ParentOf(const AppData::Entities::JunkVehicle& vehicle) {
    return vehicle.BehaviorTransform != nullptr ? vehicle.BehaviorTransform->Parent() : nullptr;
}

// Gives each test a fresh stage. Trucks, forklifts and vehicles are asked for by the tests
// themselves, because their number decides who can claim what.
class ForkliftTest : public ::testing::Test {
protected:
    ForkliftBehavior& FirstForklift() { return *t.ForkliftsAtLeast(1).front(); }

    // Looping sounds handed out and not yet given back.
    int LoopingSoundsOut() {
        // Goes through the active sounds of the pool, so a loop that was never returned is found
        // even when no forklift points to it any more.
        int looping = 0;
        t.Get<GameSoundBehavior::Pool>().ForEachActive(
            [&looping](GameSoundBehavior& sound) { looping += sound.Source()->Loop() ? 1 : 0; });
        return looping;
    }

    ForkliftTestStage t;
};

TEST_F(ForkliftTest, ANewForkliftStandsIdleAtItsOwnServiceSpot) {
    t.TrucksAtLeast(1);
    const auto& forklifts = t.ForkliftsAtLeast(2);
    // Starts with the truck's spot and adds one per forklift. A set drops repeats, so three
    // entries prove that no two vehicles share a spot.
    std::set<const ServiceAreaParkingComponent*> spots{t.Trucks().front()->ParkingSpot()};
    for (const ForkliftBehavior* forklift : forklifts) {
        ASSERT_NE(forklift->ParkingSpot(), nullptr);
        spots.insert(forklift->ParkingSpot());
        const glm::vec3 spot = forklift->ParkingSpot()->GetTransform().Position();
        // Compared exactly, because the forklift is placed on its spot and has not driven there.
        EXPECT_EQ(forklift->GetTransform().Position(), spot);
        EXPECT_EQ(forklift->Home, spot);
        EXPECT_TRUE(forklift->IsHome());
        EXPECT_EQ(forklift->Id, forklift->ForkLift->Id);
        EXPECT_TRUE(forklift->ForkLift->IsIdle);
        EXPECT_TRUE(forklift->Object().ActiveSelf());
        // The template's parts.
        ASSERT_NE(forklift->Tree(), nullptr);
        ASSERT_NE(forklift->Outline, nullptr);
        EXPECT_EQ(forklift->Forks->Object().Name(), "Forks");
        EXPECT_EQ(forklift->ForksPosition->Parent(), forklift->Forks);
        EXPECT_EQ(forklift->Forks->LocalPosition().y, ForkliftBehavior::LoweredForksHeight);
    }
    EXPECT_EQ(spots.size(), 3u) << "trucks and forklifts each have a spot of their own";

    // Standing at home with nothing to do, it stays there.
    t.Steps(90);
    for (const ForkliftBehavior* forklift : forklifts) {
        EXPECT_EQ(forklift->GetTransform().Position(), forklift->Home);
    }
}

TEST_F(ForkliftTest, TheFollowerDrivesAtTheForkliftsSpeed) {
    ForkliftBehavior& forklift = FirstForklift();
    EXPECT_FLOAT_EQ(forklift.PathFinder->TravelSpeed().Value(), forklift.ForkLift->TravelSpeed.Value());
    // Changed after the forklift was made, so the follower has to keep up with the value rather
    // than read it once.
    forklift.ForkLift->TravelSpeed.Set(23.0f);
    EXPECT_FLOAT_EQ(forklift.PathFinder->TravelSpeed().Value(), 23.0f);
}

// The whole yard road: a tow truck brings the vehicle, the forklift claims the job with a spot,
// lifts the view off the truck (which goes home), carries it to the spot and drives home.
TEST_F(ForkliftTest, AForkliftLiftsAVehicleOffAWaitingTowTruckAndDropsItInItsSpot) {
    TowTruckBehavior& truck = *t.TrucksAtLeast(1).front();
    ForkliftBehavior& forklift = FirstForklift();
    const auto vehicle = t.Buy(1).at(0);
    // Counted before any step runs, so the spot reserved by the claim is not yet missing from it.
    const int freeSpots = t.YardState().YardAvailableSpots.Count();

    ASSERT_TRUE(t.StepsUntil([&] { return JobOf(forklift) != nullptr; })) << "the forklift took no job";
    // A copy of its own keeps the job usable after the forklift lets go of it; the spot is read
    // from it near the end.
    auto job = std::dynamic_pointer_cast<ForkLiftJunkVehicleJob>(JobOf(forklift));
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->JunkVehicle, vehicle);
    ASSERT_NE(job->YardSpot, nullptr) << "a spot is reserved when the job is claimed";
    // The claim itself takes the spot out of the free ones, long before the vehicle gets there, so
    // no other job can be given it.
    EXPECT_EQ(t.YardState().YardAvailableSpots.Count(), freeSpots - 1);
    EXPECT_TRUE(t.JobBoard().ForkliftJobs.Empty());
    EXPECT_TRUE(t.JobBoard().TakenForkliftJobs.Contains(job));
    // A finished task leaves this list, so its size tells how far the job has come: three left
    // means that the first drive is over.
    ASSERT_EQ(job->Tasks().size(), 4u);
    ASSERT_EQ(t.Played(GameSoundType::ForkliftStart), 1);
    // Only the latest sound is looked at, so this has to happen before anything else plays.
    const auto& start = t.Audio().Played().back();
    EXPECT_EQ(start.Clip, ClipNameOf(GameSoundType::ForkliftStart));
    EXPECT_FLOAT_EQ(start.SpatialBlend, ForkliftBehavior::SoundSpatialBlend);
    EXPECT_FLOAT_EQ(start.Volume, 1.0f);

    // A real drive: the first task ends where it leads, not where the forklift stood.
    const auto area = job->TowTruckTask->UnloadingArea;
    // More than 5 units to go, against an arrival distance of 1.5, so the check after the drive
    // cannot pass by standing still.
    ASSERT_GT(Distance(forklift.GetTransform().Position(), area->ForkLiftPosition), 5.0f);
    ASSERT_TRUE(t.StepsUntil([&] { return job->Tasks().size() == 3u; }));
    EXPECT_LT(Distance(forklift.GetTransform().Position(), area->ForkLiftPosition), Arrived);
    EXPECT_EQ(t.Played(GameSoundType::VehicleDropOff), 0) << "a finished drive plays nothing";
    // Arriving does not move the load; it stays on the flatbed until the pickup.
    EXPECT_EQ(ParentOf(*vehicle), truck.FlatbedPosition);

    ASSERT_TRUE(t.StepsUntil([&] { return ParentOf(*vehicle) == forklift.ForksPosition; }))
        << "the vehicle never reached the forks";
    // Found as the first child of the forks as well, so parent and child agree about the handover.
    EXPECT_EQ(forklift.ForksPosition->GetChild(0).Object().Name(),
              vehicle->BehaviorTransform->Object().Name());
    EXPECT_EQ(vehicle->BehaviorTransform->LocalPosition(), glm::vec3(0.0f));
    EXPECT_LT(Distance(forklift.ForksPosition->Position(), vehicle->BehaviorTransform->Position()), 0.01f);
    EXPECT_TRUE(t.Yard.Yard().AvailableUnloadingAreas.Contains(area)) << "the truck's area is free again";
    // The truck notices the pickup in its own update, which may come one step later.
    t.Step();
    EXPECT_TRUE(truck.TowTruckMB->IsIdle()) << "the truck's wait ended with the pickup";

    // The forks go up with the load, for exactly as long as the forklift's animation time.
    ASSERT_TRUE(t.StepsUntil([&] { return forklift.HydraulicSound() != nullptr; }, 10));
    EXPECT_TRUE(forklift.HydraulicSound()->Source()->Loop());
    int liftSteps = 0;
    // The limit of 1000 steps keeps the test from hanging if the sound is never given back; the
    // time check after the loop would then fail.
    while (forklift.HydraulicSound() != nullptr && liftSteps < 1000) {
        t.Step();
        ++liftSteps;
    }
    // Start and end are only seen on whole steps, so the measured time may be off by up to two and
    // a half of them.
    EXPECT_NEAR(liftSteps * (1.0f / 90.0f), forklift.ForkLift->AnimationSpeed, 2.5f / 90.0f);
    EXPECT_FLOAT_EQ(forklift.Forks->LocalPosition().y, ForkliftBehavior::LiftedForksHeight);
    EXPECT_EQ(LoopingSoundsOut(), 0);
    EXPECT_EQ(ParentOf(*vehicle), forklift.ForksPosition);

    // The spot is looked up from what the job reserved at the claim, which shows that the vehicle
    // goes there and not to just any free spot.
    auto* spot = t.YardState().FindYardSpot(*job->YardSpot);
    ASSERT_NE(spot, nullptr);
    ASSERT_TRUE(t.StepsUntil([&] { return ParentOf(*vehicle) == &spot->GetTransform(); }))
        << "the vehicle never reached its spot";
    // The forks are already down when the vehicle changes its parent, so the load is lowered
    // before it is let go.
    EXPECT_FLOAT_EQ(forklift.Forks->LocalPosition().y, ForkliftBehavior::LoweredForksHeight);
    EXPECT_LT(Distance(forklift.GetTransform().Position(), spot->GetTransform().Position()), Arrived);
    EXPECT_EQ(spot->JunkVehicleId(), vehicle->Id());
    EXPECT_TRUE(t.YardState().JunkVehiclesInYard.Contains(vehicle));
    // Checked without another step: the drop finishes the last task, and with it the job, in the
    // same step.
    EXPECT_EQ(JobOf(forklift), nullptr);
    EXPECT_TRUE(forklift.ForkLift->IsIdle);
    EXPECT_TRUE(t.JobBoard().TakenForkliftJobs.Empty());
    EXPECT_FLOAT_EQ(t.Get<ServiceArea::ServiceAreaState>().VehiclesProcessed(), 1.0f);
    EXPECT_EQ(t.Played(GameSoundType::VehicleDropOff), 1);
    EXPECT_EQ(t.Played(GameSoundType::ScrapDropped), 0);

    // Having no job left is enough to send the forklift home; nothing has to order it back.
    ASSERT_TRUE(t.StepsUntil([&] { return forklift.IsHome(); })) << "the forklift never came home";
    ASSERT_TRUE(t.StepsUntil([&] { return Distance(truck.GetTransform().Position(), truck.Home) < Arrived; }))
        << "the truck never came home";
    EXPECT_EQ(ParentOf(*vehicle), &spot->GetTransform());
    EXPECT_FALSE(t.Stage().Logged("Forklift attempt to get job failed"));
    EXPECT_FALSE(t.Stage().Logged("no forklift tasks remaining"));
}

// From the yard into the crusher, then the cube from the crusher onto the pile.
TEST_F(ForkliftTest, AnEmptiedVehicleGoesIntoTheCrusherAndItsCubeOntoThePile) {
    ForkliftBehavior& forklift = FirstForklift();
    CrusherComponent& crusher = t.Crusher();
    const auto vehicle = t.StrippedVehicle(501);
    YardSpotComponent* spot = nullptr;
    // No job has been claimed yet that could name the spot, so it is found through the vehicle id
    // it holds.
    for (YardSpotComponent* candidate : t.Stage().Get<SceneComponentSettings>().YardSpots) {
        if (candidate->JunkVehicleId() == vehicle->Id()) {
            spot = candidate;
        }
    }
    ASSERT_NE(spot, nullptr);
    ASSERT_EQ(ParentOf(*vehicle), &spot->GetTransform());

    ASSERT_TRUE(t.StepsUntil([&] { return ParentOf(*vehicle) == forklift.ForksPosition; }))
        << "the vehicle never left its spot";
    EXPECT_TRUE(t.Stage().Logged("Has empty junk vehicle job"));
    // Picking the vehicle up clears the id to 0 and puts the spot back among the free ones, ready
    // for another delivery.
    EXPECT_EQ(spot->JunkVehicleId(), 0);
    EXPECT_TRUE(t.YardState().YardAvailableSpots.Contains(spot));

    // The crusher is busy when the forklift arrives: it waits at the staging place with its load.
    crusher.Data()->CurrentJob = std::make_shared<OtherJob>();
    const glm::vec3 staging = crusher.Staging->Position();
    ASSERT_TRUE(
        t.StepsUntil([&] { return Distance(forklift.GetTransform().Position(), staging) < Arrived; }));
    // Two seconds of waiting, in which the forklift must neither drop its load nor drive off.
    t.Steps(180);
    EXPECT_EQ(ParentOf(*vehicle), forklift.ForksPosition);
    EXPECT_LT(Distance(forklift.GetTransform().Position(), staging), Arrived);
    crusher.Data()->CurrentJob = nullptr;
    // Only 5 steps are allowed, because the forklift is already in place and just has to see that
    // the crusher is free.
    ASSERT_TRUE(t.StepsUntil([&] { return ParentOf(*vehicle) == crusher.DropOff; }, 5))
        << "an idle crusher takes the vehicle at the next check";
    EXPECT_EQ(t.Played(GameSoundType::VehicleDropOff), 1);

    // The press makes a cube; the forklift carries it onto the pile.
    ASSERT_TRUE(t.StepsUntil([&] { return !t.YardState().ScrapInCrusher.Empty(); })) << "no cube was made";
    // The list holds a more general type; the cast is needed to reach the transform and relies on
    // the entry being a scrap cube component.
    auto* cube = static_cast<ScrapCubeComponent*>(t.YardState().ScrapInCrusher[0]);
    ASSERT_TRUE(t.StepsUntil([&] { return cube->GetTransform().Parent() == forklift.ForksPosition; }))
        << "the cube never reached the forks";
    auto* pile = t.Stage().Get<SceneComponentSettings>().ScrapPileComponent;
    ASSERT_NE(pile, nullptr);
    // The cube counts as delivered once the pile lists it; its parent and the emptied crusher list
    // are then checked in the same step.
    ASSERT_TRUE(t.StepsUntil([&] { return t.YardState().ScrapCubesInPickupPile.Contains(cube); }))
        << "the cube never reached the pile";
    EXPECT_EQ(cube->GetTransform().Parent(), &pile->GetTransform());
    EXPECT_TRUE(t.YardState().ScrapInCrusher.Empty());
    EXPECT_EQ(t.Played(GameSoundType::ScrapDropped), 1);
    // Still 1 from the vehicle: a cube plays the scrap sound instead of the vehicle one.
    EXPECT_EQ(t.Played(GameSoundType::VehicleDropOff), 1);
    ASSERT_TRUE(t.StepsUntil([&] { return forklift.IsHome(); }));
    EXPECT_EQ(LoopingSoundsOut(), 0);
    EXPECT_TRUE(t.JobBoard().TakenForkliftJobs.Empty());
    EXPECT_TRUE(t.JobBoard().ForkliftJobs.Empty());
}

TEST_F(ForkliftTest, TwoForkliftsNeverTakeTheSameJobOrSpot) {
    // Two of everything, so both jobs can run at the same time and a shared claim would not be
    // hidden by waiting.
    t.TrucksAtLeast(2);
    const auto& forklifts = t.ForkliftsAtLeast(2);
    const auto vehicles = t.Buy(2);
    ASSERT_TRUE(
        t.StepsUntil([&] { return JobOf(*forklifts[0]) != nullptr && JobOf(*forklifts[1]) != nullptr; }));
    auto first = std::dynamic_pointer_cast<ForkLiftJunkVehicleJob>(JobOf(*forklifts[0]));
    auto second = std::dynamic_pointer_cast<ForkLiftJunkVehicleJob>(JobOf(*forklifts[1]));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // Different jobs alone are not enough; two jobs holding one spot would put both vehicles in
    // the same place.
    EXPECT_NE(first->YardSpot, second->YardSpot);
    EXPECT_NE(first->JunkVehicle, second->JunkVehicle);

    ASSERT_TRUE(
        t.StepsUntil([&] { return forklifts[0]->ForkLift->IsIdle && forklifts[1]->ForkLift->IsIdle; }));
    EXPECT_EQ(t.YardState().JunkVehiclesInYard.Count(), 2);
    // The reserved spots differ above; this shows that the vehicles also ended up under different
    // parents.
    EXPECT_NE(ParentOf(*vehicles[0]), ParentOf(*vehicles[1]));
    EXPECT_FLOAT_EQ(t.Get<ServiceArea::ServiceAreaState>().VehiclesProcessed(), 2.0f);
}

TEST_F(ForkliftTest, WithOneFreeSpotOnlyTheOlderYardJobIsClaimed) {
    t.TrucksAtLeast(2);
    const auto& forklifts = t.ForkliftsAtLeast(2);
    t.Buy(2);
    // A job may be taken in the step it is posted, so open and taken jobs are added up to catch it
    // either way.
    ASSERT_TRUE(t.StepsUntil(
        [&] { return t.JobBoard().ForkliftJobs.Count() + t.JobBoard().TakenForkliftJobs.Count() >= 1; }));
    // Copies the pointer, so the job can still be recognised after it moves from the open to the
    // taken list.
    const auto older = t.JobBoard().TakenForkliftJobs.Empty() ? t.JobBoard().ForkliftJobs[0]
                                                              : t.JobBoard().TakenForkliftJobs[0];
    // Every spot but one is taken before the second truck has even posted its job.
    while (t.YardState().YardAvailableSpots.Count() > (t.JobBoard().TakenForkliftJobs.Empty() ? 1 : 0)) {
        t.Send(Junkyard::Commands::TakeYardSpotHandler::TakeYardSpotCommand{});
    }
    ASSERT_TRUE(t.StepsUntil(
        [&] { return t.JobBoard().ForkliftJobs.Count() + t.JobBoard().TakenForkliftJobs.Count() == 2; }));
    // A third of a second gives the forklift without a job plenty of chances to try for the second
    // one.
    t.Steps(30);
    const int busy = (JobOf(*forklifts[0]) != nullptr ? 1 : 0) + (JobOf(*forklifts[1]) != nullptr ? 1 : 0);
    EXPECT_EQ(busy, 1);
    EXPECT_TRUE(JobOf(*forklifts[0]) == older || JobOf(*forklifts[1]) == older);
    EXPECT_EQ(t.JobBoard().ForkliftJobs.Count(), 1) << "the other job waits for a spot";
    EXPECT_TRUE(t.YardState().YardAvailableSpots.Empty());
    EXPECT_FALSE(t.Stage().Logged("Forklift attempt to get job failed"))
        << "no claim is tried without a spot";
}

// Only one crusher job is held at a time; a forklift that may not take the open one waits where it is.
TEST_F(ForkliftTest, TheSecondCrusherJobWaitsUntilTheFirstVehicleIsInTheCrusher) {
    const auto& forklifts = t.ForkliftsAtLeast(2);
    const auto first = t.StrippedVehicle(601);
    const auto second = t.StrippedVehicle(602);
    // Both jobs are open before the first step, so both forklifts have work to choose from at the
    // same moment.
    ASSERT_EQ(t.JobBoard().ForkliftJobs.Count(), 2);
    const auto older = t.JobBoard().ForkliftJobs[0];

    t.Step();
    // Either forklift may be the first to claim, so the roles are named by the outcome and not by
    // index.
    ForkliftBehavior* carrier = JobOf(*forklifts[0]) != nullptr ? forklifts[0] : forklifts[1];
    ForkliftBehavior* other = carrier == forklifts[0] ? forklifts[1] : forklifts[0];
    ASSERT_EQ(JobOf(*carrier), older);
    EXPECT_EQ(JobOf(*other), nullptr);

    // Once the first vehicle's spot is free again, the other forklift, away from home, does not
    // even drive back while a job is open, though it may not take it.
    ASSERT_TRUE(t.StepsUntil([&] { return ParentOf(*first) == carrier->ForksPosition; }));
    EXPECT_EQ(JobOf(*other), nullptr);
    // Six units away is well outside the one unit that counts as home, so standing still here has
    // to come from the open job.
    const glm::vec3 away = other->Home + glm::vec3(6.0f, 0.0f, 0.0f);
    other->GetTransform().SetPosition(away);
    // The pair that makes the forklift wait: there is work on the board, which keeps it from
    // driving home, but crusher work may not be claimed now.
    ASSERT_TRUE(other->IsAnyJobAvailable());
    ASSERT_FALSE(other->IsJobAvailable(INTO_CRUSHER));
    auto* crusherDropOff = t.Crusher().DropOff;
    // The condition also checks the waiting forklift after every step. The drop is tested first,
    // because the second job may be claimed in that same step and the checks below it would then
    // no longer hold.
    ASSERT_TRUE(t.StepsUntil([&] {
        if (ParentOf(*first) == crusherDropOff) {
            return true;
        }
        EXPECT_EQ(JobOf(*other), nullptr);
        EXPECT_EQ(other->GetTransform().Position(), away);
        return false;
    })) << "the first vehicle never reached the crusher";
    EXPECT_EQ(JobOf(*carrier), nullptr) << "the drop was its last task";
    // Free now, the second job is claimed in the very step of the drop.
    ASSERT_TRUE(JobOf(*other) != nullptr || JobOf(*carrier) != nullptr);
    ASSERT_TRUE(t.StepsUntil([&] { return ParentOf(*second) == crusherDropOff; }))
        << "the second vehicle never reached the crusher";
    // Let the work end: a crusher holds its crush job, which holds the crusher, until the press ends.
    ASSERT_TRUE(t.StepsUntil([&] {
        return t.Crusher().Data()->IsIdle() && forklifts[0]->ForkLift->IsIdle &&
               forklifts[1]->ForkLift->IsIdle;
    }));
    EXPECT_FALSE(t.Stage().Logged("Forklift attempt to get job failed"));
}

TEST_F(ForkliftTest, HomeIsCloserThanOneUnitAndTheDriveHomeStaysPutThere) {
    ForkliftBehavior& forklift = FirstForklift();
    // The limit itself is not home: 0.99 is inside, 1.0 is already outside.
    const struct {
        float Offset;
        bool Home;
    } cases[] = {{0.99f, true}, {1.0f, false}, {4.0f, false}};
    for (const auto& c : cases) {
        const glm::vec3 start = forklift.Home + glm::vec3(c.Offset, 0.0f, 0.0f);
        forklift.GetTransform().SetPosition(start);
        EXPECT_EQ(forklift.IsHome(), c.Home) << c.Offset;
        // Three steps are enough to show whether the forklift moves at all.
        t.Steps(3);
        if (c.Home) {
            EXPECT_EQ(forklift.GetTransform().Position(), start) << "no travel once home";
        } else {
            // For the offsets outside, it must already be nearer after those steps, so the drive
            // began without a job or an order.
            EXPECT_LT(Distance(forklift.GetTransform().Position(), forklift.Home), c.Offset) << c.Offset;
            ASSERT_TRUE(t.StepsUntil([&] { return forklift.IsHome(); }));
        }
    }
}

TEST_F(ForkliftTest, ReportsWithoutAJobOrATaskAreRefusedWithAWarning) {
    ForkliftBehavior& forklift = FirstForklift();
    // With no job there is no task to finish, so the report only leaves a warning.
    forklift.CompleteTask();
    EXPECT_TRUE(t.Stage().Logged("forklift tried to complete a task when no job"));

    const auto empty = std::make_shared<OtherJob>();
    // A job with an empty task list is a different case: there is something to report on, but
    // nothing left in it.
    forklift.ForkLift->Job.Set(empty);
    forklift.CompleteTask();
    EXPECT_TRUE(t.Stage().Logged("no forklift tasks remaining"));
    EXPECT_EQ(JobOf(forklift), std::static_pointer_cast<IJob>(empty)) << "the job stays";

    forklift.ForkLift->Job.Set(nullptr);
    // The board has no yard job here, so the claim returns null and leaves a warning instead of a
    // half-taken job.
    EXPECT_EQ(forklift.GetJob(INTO_YARD), nullptr);
    EXPECT_TRUE(t.Stage().Logged("Forklift attempt to get job failed"));
    // The start sound belongs to a successful claim and must stay silent after a refused one.
    EXPECT_EQ(t.Played(GameSoundType::ForkliftStart), 0);
}

TEST_F(ForkliftTest, TheServiceAreaPanelLightsEveryForkliftAndItsUpgradeFlashesItsOwn) {
    const auto& forklifts = t.ForkliftsAtLeast(1);
    auto& ui = t.Get<UIState>();
    // The service area comes twice with another panel between, so the highlight has to go off and
    // come back on as well as start.
    for (const auto panel : {GameUserInterfaceType::ServiceArea, GameUserInterfaceType::Marketplace,
                             GameUserInterfaceType::ServiceArea, GameUserInterfaceType::None}) {
        ui.CurrentManageUI.Set(panel);
        EXPECT_EQ(forklifts[0]->Outline->Highlighted(), panel == GameUserInterfaceType::ServiceArea)
            << ToString(panel);
    }
    auto& upgrades = t.Get<Upgrades::UpgradeState>();
    // Every upgrade is reported as bought once, so a count of exactly one below means that all the
    // others left this outline alone.
    for (const auto& upgrade : upgrades.Upgrades()) {
        upgrades.UpgradePurchased.OnNext(upgrade.get());
    }
    EXPECT_EQ(forklifts[0]->Outline->HitFlashCount(), 1u) << "only its own upgrade flashes it";
}

TEST_F(ForkliftTest, LeavingTheStageStopsTheForksWhereTheyAreAndGivesTheirSoundBack) {
    TowTruckBehavior& truck = *t.TrucksAtLeast(1).front();
    ForkliftBehavior& forklift = FirstForklift();
    const auto vehicle = t.Buy(1).at(0);
    ASSERT_TRUE(t.StepsUntil([&] { return ParentOf(*vehicle) == forklift.ForksPosition; }));
    // Above 0.5 the lift is under way, and the sound still being held shows that it has not ended.
    ASSERT_TRUE(t.StepsUntil([&] { return forklift.Forks->LocalPosition().y > 0.5f; }));
    ASSERT_NE(forklift.HydraulicSound(), nullptr);

    // The message takes effect while it is being published: the checks right below run without a
    // step in between.
    t.Stage().Bus.Publish(Quillaret::Common::SceneLoadMessage{});
    EXPECT_EQ(forklift.HydraulicSound(), nullptr);
    EXPECT_EQ(LoopingSoundsOut(), 0);
    const float height = forklift.Forks->LocalPosition().y;
    const glm::vec3 position = forklift.GetTransform().Position();
    // More than six seconds of steps. The unfinished lift also holds back the drive to the spot,
    // so neither the forks nor the forklift may move.
    t.Steps(600);
    EXPECT_EQ(forklift.Forks->LocalPosition().y, height);
    EXPECT_EQ(forklift.GetTransform().Position(), position) << "the lift task never ends";
    // The load is not dropped when the work stops; it stays on the forks.
    EXPECT_EQ(ParentOf(*vehicle), forklift.ForksPosition);
    (void)truck;
}

// Sets up a stage whose layout has no service parking spots, so a new forklift finds none to take.
class ForkliftWithoutParkingTest : public ::testing::Test {
protected:
    ForkliftTestStage t{RulesSceneLayout{.ServiceParkingSpots = 0}};
};

TEST_F(ForkliftWithoutParkingTest, AForkliftWithoutAServiceSpotStaysWhereItIs) {
    ForkliftBehavior& forklift = *t.ForkliftsAtLeast(1).front();
    EXPECT_EQ(forklift.ParkingSpot(), nullptr);
    // Without a spot its own position becomes its home. It therefore counts as home from the start
    // and has nowhere to drive to.
    EXPECT_EQ(forklift.Home, forklift.GetTransform().Position());
    EXPECT_TRUE(forklift.IsHome());
    EXPECT_TRUE(t.Stage().Logged("no service parking spot free"));
}

} // namespace
} // namespace App::Tests
