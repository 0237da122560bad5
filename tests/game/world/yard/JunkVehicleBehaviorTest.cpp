/*
 * Checks the pooled view that shows a junk vehicle: which model and parts are visible, its colour,
 * its highlight outline and its place in a yard spot. A vehicle is spawned into a view, messages
 * on the bus reach that view by vehicle id, and despawning hides it for the next vehicle. Because
 * the same object is reused, many checks look for state left over from the previous vehicle.
 * Highlight timeouts run on the stage's task clock, which moves only when a test advances it.
 */
#include "game/model/layout/YardSpotComponent.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/rules/junkyard/HighlightEntity.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/junkyard/TakeYardSpotHandler.h"
#include "tests/game/world/yard/YardViewStage.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace App::Tests {
namespace {

using AppData::Entities::JunkVehicle;

// The fixture owns one stage per test, so views, bus subscribers and running timeouts do not carry
// over from one test to the next.
class JunkVehicleBehaviorTest : public ::testing::Test {
protected:
    // Takes the view from the pool, so after a Despawn the next call may hand back the same object
    // with a different vehicle.
    JunkVehicleBehavior& Show(const std::shared_ptr<JunkVehicle>& vehicle) {
        return stage.Views().Spawn(vehicle);
    }
    // Finds part meshes of any model of the view, including models and parts that are switched
    // off. Null means that the view has no such model or the model no such mesh.
    engine::core::SceneObject* Mesh(JunkVehicleBehavior& view, const std::string& model,
                                    const std::string& mesh) {
        const auto* parts = view.ModelParts(model);
        if (parts == nullptr)
            return nullptr;
        const auto found = parts->find(mesh);
        return found != parts->end() ? found->second : nullptr;
    }
    // Scaled game time on the frame loop's task clock.
    void RunTasks(double seconds) {
        // Time passes in slices of 0.1 s. Adding 0.5 rounds to the nearest count instead of
        // cutting off, so 31.0 s gives 310 slices even if the product lands just below a whole
        // number.
        for (int i = 0; i < static_cast<int>(seconds * 10.0 + 0.5); ++i)
            stage.Yard.Stage.Tasks.Update(0.1, 0.1);
    }
    void Highlight(const std::shared_ptr<JunkVehicle>& vehicle, bool on) {
        stage.Yard.Stage.Bus.Publish(World::HighlightEntity{vehicle->Id(), on});
    }

    YardViewStage stage;
};

TEST_F(JunkVehicleBehaviorTest, ShowsTheVehiclesModelInItsColourWithOnlyTheRemainingParts) {
    auto vehicle = stage.Vehicle(41, "Pickup", {"Hood", "Door2"});
    ASSERT_NE(vehicle, nullptr);
    JunkVehicleBehavior& view = Show(vehicle);

    ASSERT_NE(view.CarModel(), nullptr);
    EXPECT_EQ(view.CarModel()->Name(), "Pickup");
    EXPECT_TRUE(view.CarModel()->ActiveSelf());
    EXPECT_TRUE(view.Object().ActiveSelf());
    EXPECT_EQ(view.Object().Layer(), stage.Layers.IndexOf(JunkVehicleBehavior::Layer));
    // Compares each model with the chosen one, so a second visible model fails as surely as a
    // hidden right one.
    for (engine::core::SceneObject* model : view.Models)
        EXPECT_EQ(model->ActiveSelf(), model == view.CarModel()) << model->Name();
    ASSERT_NE(view.BodyRenderer(), nullptr);
    EXPECT_EQ(&view.BodyRenderer()->Object(), view.CarModel());
    EXPECT_EQ(view.BodyRenderer()->FindMaterial("Car")->Color, vehicle->Color);
    // The left door is missing from this vehicle and hidden, yet its mesh is expected to carry the
    // vehicle's colour as well.
    EXPECT_EQ(Mesh(view, "Pickup", "Door_LF")
                  ->GetComponent<engine::render::MeshRenderer>()
                  ->FindMaterial("Car")
                  ->Color,
              vehicle->Color);
    // Hood and Door2 (the right front door) are still on it, Door1 is gone.
    EXPECT_TRUE(Mesh(view, "Pickup", "Hood")->ActiveSelf());
    EXPECT_TRUE(Mesh(view, "Pickup", "Door_RF")->ActiveSelf());
    EXPECT_FALSE(Mesh(view, "Pickup", "Door_LF")->ActiveSelf());
    // The vehicle points back at the transform of its view, so other code can find where it
    // stands.
    EXPECT_EQ(vehicle->BehaviorTransform, &view.GetTransform());
}

TEST_F(JunkVehicleBehaviorTest, ARespawnedViewShowsTheNewModelOnlyAndStandsAtHomeWhileReturned) {
    auto pickup = stage.Vehicle(41, "Pickup", {"Hood"});
    JunkVehicleBehavior& view = Show(pickup);
    engine::core::SceneObject* pickupModel = view.CarModel();
    auto& holder = stage.Yard.Stage.Scene().CreateObject("Holder");
    // The holder is moved and turned so that a view merely reset in local space would not end up
    // at its home in the world.
    holder.GetTransform().SetPositionAndRotation({5.0f, 1.0f, 3.0f},
                                                 glm::angleAxis(1.0f, glm::vec3(0, 1, 0)));
    view.GetTransform().SetParent(&holder.GetTransform(), false);

    stage.Views().Despawn(view);
    EXPECT_FALSE(view.Object().ActiveSelf());
    EXPECT_FALSE(pickupModel->ActiveSelf());
    // Despawning leaves the parent alone; it is the world position and rotation that go back.
    EXPECT_EQ(view.GetTransform().Parent(), &holder.GetTransform());
    EXPECT_NEAR(glm::distance(view.GetTransform().Position(), view.Home()), 0.0f, 1e-4f);
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1.
    EXPECT_FLOAT_EQ(std::abs(glm::dot(view.GetTransform().Rotation(), glm::quat(1, 0, 0, 0))), 1.0f);
    // The returned view still holds the old vehicle's data until the next spawn replaces it.
    EXPECT_EQ(view.Data(), pickup);

    auto hatchback = stage.Vehicle(42, "Hatchback", {"Trunk"}, "#CC2200");
    JunkVehicleBehavior& again = Show(hatchback);
    // Proves that the pool reused the view; without this the checks below would say nothing about
    // leftovers.
    ASSERT_EQ(&again, &view);
    EXPECT_EQ(view.CarModel()->Name(), "Hatchback");
    EXPECT_FALSE(pickupModel->ActiveSelf());
    EXPECT_EQ(view.BodyRenderer()->FindMaterial("Car")->Color, hatchback->Color);
    EXPECT_FALSE(Mesh(view, "Hatchback", "Hood")->ActiveSelf());
    EXPECT_TRUE(Mesh(view, "Hatchback", "Trunk")->ActiveSelf());
}

TEST_F(JunkVehicleBehaviorTest, AVehicleWithoutAModelIsShownWithoutOneAndWarned) {
    // A pickup is shown and returned first, so the view has an old model, outline and vehicle that
    // could wrongly survive.
    JunkVehicleBehavior& view = Show(stage.Vehicle(41, "Pickup", {"Hood"}));
    stage.Views().Despawn(view);
    // The fixture stage's roadster has no model in the shipped template.
    auto roadster = stage.Vehicle(43, "Roadster", {"Hood"}, "#336699", true);
    ASSERT_NE(roadster, nullptr);
    JunkVehicleBehavior& shown = Show(roadster);

    EXPECT_TRUE(shown.Object().ActiveSelf());
    EXPECT_EQ(shown.CarModel(), nullptr);
    EXPECT_EQ(shown.Outline(), nullptr);
    for (engine::core::SceneObject* model : shown.Models)
        EXPECT_FALSE(model->ActiveSelf()) << model->Name();
    EXPECT_TRUE(stage.Yard.Stage.Logs().Contains(engine::io::LogChannel::Warning, "Roadster"));
    // Nothing of the previous vehicle answers for this one.
    Highlight(roadster, true);
    // The body mesh is listed under the model's own name and can be reached while the model is
    // hidden, so its outline shows whether the old subscription still reacts.
    EXPECT_FALSE(Mesh(shown, "Pickup", "Pickup")->GetComponent<engine::render::Outline>()->Highlighted());
}

TEST_F(JunkVehicleBehaviorTest, AHighlightGoesOffThirtySecondsAfterEachMessageStartsItsTimeout) {
    struct Case {
        const char* Name;
        bool Second;            // the second message, 10 s after an "on"
        double OffAfterFirstAt; // seconds after the first message when it is first seen off
    };
    const Case cases[] = {
        {"on twice: off 30 s after the first", true, 30.0},
        {"off then on: off 30 s after the off", false, 10.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh stage for each case, so a timeout still running from the previous case cannot
        // switch this outline off.
        YardViewStage local;
        auto vehicle = local.Vehicle(41, "Pickup", {"Hood"});
        JunkVehicleBehavior& view = local.Views().Spawn(vehicle);
        auto& bus = local.Yard.Stage.Bus;
        auto run = [&](double seconds) {
            for (int i = 0; i < static_cast<int>(seconds * 10.0 + 0.5); ++i)
                local.Yard.Stage.Tasks.Update(0.1, 0.1);
        };
        // Starts the clock for both cases. The second round of messages comes at 10 s, the outline
        // is still on at 10 + 19.5 = 29.5 s and is off at 30.5 s. The later "on" therefore does
        // not push back the end set by the first message.
        bus.Publish(World::HighlightEntity{vehicle->Id(), true});
        EXPECT_TRUE(view.Outline()->Highlighted());
        run(10.0);
        if (c.Second) {
            bus.Publish(World::HighlightEntity{vehicle->Id(), true});
        } else {
            bus.Publish(World::HighlightEntity{vehicle->Id(), false});
            EXPECT_FALSE(view.Outline()->Highlighted());
            bus.Publish(World::HighlightEntity{vehicle->Id(), true});
        }
        run(19.5);
        EXPECT_TRUE(view.Outline()->Highlighted());
        run(1.0);
        EXPECT_FALSE(view.Outline()->Highlighted());
    }
}

TEST_F(JunkVehicleBehaviorTest, AReturnedViewNeitherAnswersHighlightsNorHasItsOutlineTouchedByTimeouts) {
    auto vehicle = stage.Vehicle(41, "Pickup", {"Hood"});
    JunkVehicleBehavior& view = Show(vehicle);
    // Kept from before the Despawn so that the returned view's outline can still be read.
    engine::render::Outline* outline = view.Outline();
    Highlight(vehicle, true);
    stage.Views().Despawn(view);
    // 31 s is past the 30 s timeout, so an outline that is still on shows that the timeout left
    // the returned view alone.
    RunTasks(31.0);
    EXPECT_TRUE(outline->Highlighted());

    // An "off" for the old vehicle must be ignored too, since the view no longer answers for it.
    Highlight(vehicle, false);
    EXPECT_TRUE(outline->Highlighted());
    // Another id changes nothing either.
    auto other = stage.Vehicle(42, "Pickup", {"Hood"});
    JunkVehicleBehavior& shown = Show(other);
    // The flag was left on by the first vehicle. It is cleared by hand so that the last check sees
    // the effect of the new message and not the old highlight.
    outline->SetHighlighted(false);
    Highlight(vehicle, true);
    EXPECT_FALSE(shown.Outline()->Highlighted());
}

TEST_F(JunkVehicleBehaviorTest, AYardSpotTakesTheViewAtItsOriginAndTheVehicleLearnsItsSpot) {
    auto vehicle = stage.Vehicle(41, "Pickup", {"Hood", "Door1"});
    JunkVehicleBehavior& view = Show(vehicle);
    // A scale other than 1 shows that moving under the spot keeps the view's size.
    view.GetTransform().SetLocalScale(glm::vec3(2.0f));
    YardSpotComponent* spot = stage.Yard.Send(Junkyard::Commands::TakeYardSpotCommand{});
    ASSERT_NE(spot, nullptr);
    // Id 0 marks a spot without a vehicle.
    EXPECT_EQ(spot->JunkVehicleId(), 0);
    // Placed under the spot before the vehicle, so the view can only get index 0 by moving ahead
    // of it.
    auto& sibling = stage.Yard.Stage.Scene().CreateObject("Sign", &spot->GetTransform());
    spot->GetTransform().SetRotation(glm::angleAxis(0.5f, glm::vec3(0, 1, 0)));

    spot->SetJunkVehicle(vehicle);

    EXPECT_EQ(view.GetTransform().Parent(), &spot->GetTransform());
    EXPECT_EQ(view.GetTransform().SiblingIndex(), 0u);
    EXPECT_EQ(sibling.GetTransform().SiblingIndex(), 1u);
    // The local position is set to zero outright and can be compared exactly, while world values
    // pass through the spot's rotation and need a tolerance.
    EXPECT_EQ(view.GetTransform().LocalPosition(), glm::vec3(0.0f));
    EXPECT_NEAR(glm::distance(view.GetTransform().Position(), spot->GetTransform().Position()), 0.0f, 1e-4f);
    EXPECT_NEAR(view.GetTransform().LossyScale().x, 2.0f, 1e-4f);
    EXPECT_EQ(spot->JunkVehicleId(), vehicle->Id());
    EXPECT_EQ(vehicle->YardId, spot->Id());

    // Clears the spot's record but does not detach the view, which stays under the spot until
    // something else moves or returns it.
    spot->RemoveVehicle();
    EXPECT_EQ(spot->JunkVehicleId(), 0);
    EXPECT_EQ(view.GetTransform().Parent(), &spot->GetTransform());
}

} // namespace
} // namespace App::Tests
