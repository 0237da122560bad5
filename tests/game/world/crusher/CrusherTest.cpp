#include "game/model/jobs/ScrapCube.h"
#include "game/model/layout/SceneComponentSettings.h"
#include "game/model/layout/SceneMarkers.h"
#include "game/world/crusher/ScrapCubeComponent.h"
#include "game/world/messages/ParentObjectByIds.h"
#include "tests/game/world/crusher/CrusherTestStage.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/rx/MessageBus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>

namespace App::Tests {
namespace {

using AppData::Entities::IJob;
using engine::io::LogChannel;

constexpr float NEAR = 1e-3f;

class CrusherTest : public ::testing::Test {
protected:
    // How many sounds of the type have been started, and whether the latest loops.
    int Played(GameSoundType type) const {
        const auto& played = stage.Audio().Played();
        return static_cast<int>(std::count_if(played.begin(), played.end(), [type](const auto& record) {
            return record.Clip == ClipNameOf(type);
        }));
    }
    const engine::audio::PlayRecord& LastPlayed(GameSoundType type) const {
        const auto& played = stage.Audio().Played();
        const auto found = std::find_if(played.rbegin(), played.rend(), [type](const auto& record) {
            return record.Clip == ClipNameOf(type);
        });
        return *found;
    }
    int LoopingSoundsOut() {
        int looping = 0;
        stage.Get<GameSoundBehavior::Pool>().ForEachActive(
            [&looping](GameSoundBehavior& sound) { looping += sound.Source()->Loop() ? 1 : 0; });
        return looping;
    }
    float RamDistanceFrom(const glm::vec3& point) {
        return glm::distance(stage.Crusher().Ram->Position(), point);
    }
    // Speeds the press up where a test is not about its rhythm.
    void QuickPress() {
        stage.CrusherData().CrusherSeconds = 0.5f;
        stage.CrusherData().CrusherRetractSeconds = 0.5f;
    }
    // Both strokes with their sounds, and a little slack for the step in which each tween starts.
    float PressSeconds() {
        const auto& data = stage.CrusherData();
        return CrusherTestStage::START_SECONDS + data.CrusherSeconds + CrusherTestStage::END_SECONDS +
               data.CrusherRetractSeconds + 0.1f;
    }

    CrusherTestStage stage;
};

TEST_F(CrusherTest, ACrusherComesFromItsTemplateAndStandsAtItsMarker) {
    CrusherComponent& crusher = stage.Crusher();
    auto& data = stage.CrusherData();
    ASSERT_NE(crusher.Ram, nullptr);
    EXPECT_EQ(crusher.Object().Name(), "Crusher");
    EXPECT_EQ(crusher.Ram->Object().Name(), "Ram");
    EXPECT_EQ(crusher.Ram->Parent(), &crusher.GetTransform());
    EXPECT_EQ(crusher.RamEndTravel->Object().Name(), "RamEndTravel");
    EXPECT_EQ(data.DropOff, crusher.DropOff);
    EXPECT_EQ(data.StagingPosition, crusher.Staging);
    EXPECT_EQ(crusher.GetTransform().Position(), data.SpawnPosition.Position());
    EXPECT_LT(glm::distance(crusher.HomePosition(), crusher.Ram->Position()), NEAR);
    EXPECT_TRUE(data.IsIdle());
    EXPECT_TRUE(crusher.Object().ActiveSelf());
}

// One press counted from the moment the job is taken: L1 = 1, crush 2, L2 = 1, retract 3.
TEST_F(CrusherTest, APressCrushesTheDeliveredVehicleIntoACubeWorthATenthOfItsCost) {
    CrusherComponent& crusher = stage.Crusher();
    auto& data = stage.CrusherData();
    data.CrusherSeconds = 2.0f;
    data.CrusherRetractSeconds = 3.0f;
    const glm::vec3 home = crusher.HomePosition();
    const glm::vec3 end = crusher.RamEndTravel->Position();
    auto& views = stage.Get<JunkVehicleBehavior::Pool>();

    const auto vehicle = stage.StrippedVehicle(41, 500.0f);
    auto* view = dynamic_cast<JunkVehicleBehavior*>(vehicle->JunkVehicleBehavior);
    ASSERT_NE(view, nullptr);
    stage.CarryIntoCrusher();
    stage.Mark();

    // The drop posted the crush job and the crusher took it inside the same call.
    EXPECT_TRUE(stage.Jobs().CrusherJobs.Empty());
    ASSERT_EQ(stage.Jobs().TakenCrusherJobs.Count(), 1);
    EXPECT_EQ(data.CurrentJob, stage.Jobs().TakenCrusherJobs[0]);
    EXPECT_EQ(view->GetTransform().Parent(), crusher.DropOff);
    ASSERT_EQ(Played(GameSoundType::CrusherStart), 1);
    const double started = LastPlayed(GameSoundType::CrusherStart).StartTime;
    EXPECT_FLOAT_EQ(LastPlayed(GameSoundType::CrusherStart).SpatialBlend, 0.5f);
    EXPECT_EQ(LastPlayed(GameSoundType::CrusherStart).Position, crusher.GetTransform().Position());
    ASSERT_EQ(Played(GameSoundType::CrusherCrushing), 1);
    EXPECT_TRUE(LastPlayed(GameSoundType::CrusherCrushing).Loop);
    EXPECT_NEAR(LastPlayed(GameSoundType::CrusherCrushing).StartTime, started + 1.0, 1e-6);

    const struct {
        double At;
        float FromHome; // distance of the ram from its rest position; negative: at neither end
        bool AtEnd;
    } timeline[] = {
        {0.9, 0.0f, false},                       // the start sound plays, the ram waits
        {2.0, -1.0f, false},                      // pressing
        {3.1, -1.0f, true},                       // at the end point; the end sound plays
        {3.9, -1.0f, true},  {5.5, -1.0f, false}, // travelling home
    };
    for (const auto& moment : timeline) {
        stage.RunUntil(moment.At);
        SCOPED_TRACE(moment.At);
        if (moment.FromHome >= 0.0f) {
            EXPECT_LT(RamDistanceFrom(home), NEAR);
        } else if (moment.AtEnd) {
            EXPECT_LT(RamDistanceFrom(end), NEAR);
        } else {
            EXPECT_GT(RamDistanceFrom(home), NEAR);
            EXPECT_GT(RamDistanceFrom(end), NEAR);
        }
        EXPECT_FALSE(data.IsIdle());
    }
    ASSERT_EQ(Played(GameSoundType::CrusherEnd), 1);
    EXPECT_NEAR(LastPlayed(GameSoundType::CrusherEnd).StartTime, started + 3.0, 0.05);
    ASSERT_EQ(Played(GameSoundType::HydraulicWhirl), 1);
    EXPECT_TRUE(LastPlayed(GameSoundType::HydraulicWhirl).Loop);
    EXPECT_NEAR(LastPlayed(GameSoundType::HydraulicWhirl).StartTime,
                LastPlayed(GameSoundType::CrusherEnd).StartTime + 1.0, 1e-6);

    // Until the ram is home the vehicle lies in the loading area.
    stage.RunUntil(6.9);
    EXPECT_FALSE(data.IsIdle());
    EXPECT_TRUE(views.IsActive(*view));
    EXPECT_TRUE(stage.YardState().ScrapInCrusher.Empty());

    stage.RunUntil(7.1);
    EXPECT_TRUE(data.IsIdle());
    EXPECT_LT(RamDistanceFrom(home), NEAR);
    EXPECT_FALSE(views.IsActive(*view));
    EXPECT_TRUE(stage.Jobs().TakenCrusherJobs.Empty());
    ASSERT_EQ(stage.YardState().ScrapInCrusher.Count(), 1);
    auto& cube = static_cast<ScrapCubeComponent&>(*stage.YardState().ScrapInCrusher[0]);
    ASSERT_NE(cube.Data, nullptr);
    EXPECT_FLOAT_EQ(cube.Data->ScrapValue, 50.0f);
    EXPECT_EQ(cube.Data->SourceCrusher, &data);
    EXPECT_EQ(cube.GetTransform().Parent(), crusher.DropOff);
    EXPECT_EQ(cube.GetTransform().SiblingIndex(), 0u);
    EXPECT_EQ(cube.GetTransform().Position(), crusher.DropOff->Position());
    EXPECT_EQ(cube.Object().Name(), "ScrapCube");
    // The cube's ride to the pile is on the board, and no machine sound is left running.
    const auto& open = stage.Jobs().ForkliftJobs;
    EXPECT_TRUE(
        std::any_of(open.begin(), open.end(), [](const auto& job) { return job->JobType() == INTO_PILE; }));
    EXPECT_EQ(LoopingSoundsOut(), 0);
}

// A job that arrives mid-press stays open, and the crusher takes it as soon as it is idle again
// rather than waiting for another posting that may never come.
TEST_F(CrusherTest, AJobPostedWhileTheCrusherIsBusyIsTakenWhenItIsIdleAgain) {
    QuickPress();
    auto& data = stage.CrusherData();
    auto& views = stage.Get<JunkVehicleBehavior::Pool>();
    const auto first = stage.StrippedVehicle(51, 1000.0f);
    const auto second = stage.StrippedVehicle(52, 2000.0f);
    stage.CarryIntoCrusher();
    const std::shared_ptr<IJob> firstCrush = data.CurrentJob;
    ASSERT_NE(firstCrush, nullptr);

    stage.CarryIntoCrusher();
    EXPECT_TRUE(stage.Logged(LogChannel::Error,
                             "DefaultLogger: crusher job was added when crusher is already working"));
    ASSERT_EQ(stage.Jobs().CrusherJobs.Count(), 1);
    const std::shared_ptr<IJob> waiting = stage.Jobs().CrusherJobs[0];
    EXPECT_EQ(data.CurrentJob, firstCrush);

    stage.Mark();
    stage.RunUntil(PressSeconds());
    // The first vehicle is scrap, and the waiting job is in the press already.
    EXPECT_FALSE(views.IsActive(*dynamic_cast<JunkVehicleBehavior*>(first->JunkVehicleBehavior)));
    EXPECT_TRUE(views.IsActive(*dynamic_cast<JunkVehicleBehavior*>(second->JunkVehicleBehavior)));
    EXPECT_TRUE(stage.Jobs().CrusherJobs.Empty());
    EXPECT_EQ(data.CurrentJob, waiting);
    EXPECT_EQ(stage.YardState().ScrapInCrusher.Count(), 1);

    stage.Mark();
    stage.RunUntil(PressSeconds());
    EXPECT_TRUE(data.IsIdle());
    EXPECT_FALSE(views.IsActive(*dynamic_cast<JunkVehicleBehavior*>(second->JunkVehicleBehavior)));
    ASSERT_EQ(stage.YardState().ScrapInCrusher.Count(), 2);
    EXPECT_FLOAT_EQ(stage.YardState().ScrapInCrusher[1]->Cube().ScrapValue, 200.0f);
    EXPECT_EQ(Played(GameSoundType::CrusherStart), 2);
    EXPECT_FALSE(stage.Logged(LogChannel::Error, "taken crusher job is null"));
}

TEST_F(CrusherTest, CubesCarriedToThePileEachBecomeItsLastChildAtItsOrigin) {
    QuickPress();
    auto& pile = *stage.Get<SceneComponentSettings>().ScrapPileComponent;
    auto& bus = stage.Get<engine::rx::MessageBus>();
    std::vector<ScrapCubeComponent*> carried;
    for (std::int64_t id : {61, 62}) {
        stage.StrippedVehicle(id, 300.0f);
        stage.CarryIntoCrusher();
        stage.Mark();
        stage.RunUntil(PressSeconds());
        ASSERT_EQ(stage.YardState().ScrapInCrusher.Count(), 1);
        auto* cube = static_cast<ScrapCubeComponent*>(stage.YardState().ScrapInCrusher[0]);

        // The forks' handshake: the cube answers its own id with its transform.
        const World::ParentObjectByIds handshake(999, cube->Id());
        bus.Publish(handshake);
        EXPECT_EQ(handshake.ChildTransform(), &cube->GetTransform());

        std::shared_ptr<IJob> job = stage.Send(Jobs::Commands::TakeForkliftJobCommand(INTO_PILE));
        ASSERT_NE(job, nullptr);
        stage.CarryOut(job);
        EXPECT_EQ(stage.Forklift.Lifted.back(), cube->Id());
        carried.push_back(cube);

        SCOPED_TRACE(id);
        EXPECT_EQ(cube->GetTransform().Parent(), &pile.GetTransform());
        EXPECT_EQ(cube->GetTransform().SiblingIndex(), pile.GetTransform().ChildCount() - 1);
        EXPECT_EQ(cube->GetTransform().Position(), pile.GetTransform().Position());
        EXPECT_TRUE(stage.YardState().ScrapInCrusher.Empty());
    }
    ASSERT_EQ(stage.YardState().ScrapCubesInPickupPile.Count(), 2);
    EXPECT_EQ(stage.YardState().ScrapCubesInPickupPile[1], carried[1]);

    // A cube back in its pool no longer answers for the id it had.
    const std::int64_t id = carried[0]->Id();
    stage.Get<ScrapCubeComponent::Pool>().Despawn(*carried[0]);
    const World::ParentObjectByIds late(999, id);
    bus.Publish(late);
    EXPECT_EQ(late.ChildTransform(), nullptr);
}

} // namespace
} // namespace App::Tests
