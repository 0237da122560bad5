/*
 * Checks how finger touches become camera moves, selections and area events. The tests send finger
 * events to the touch screen, then run frames through Step, which passes them on to the input
 * manager, the scene and the tweens. Results are read from the camera's focus, zoom and position,
 * the UI state, the events raised and the stage's log. Screen points are computed from world
 * points with the camera as it stands at that moment, so a tap has to be aimed after an earlier
 * camera move, not before it.
 */
#include "game/frame/ManagementClickAreaBehavior.h"
#include "game/rules/tutorial/TutorialFocusEntity.h"
#include "game/rules/tutorial/TutorialState.h"
#include "game/world/input/CameraTutorialRules.h"
#include "game/world/input/GameLayers.h"
#include "game/world/input/IJunkVehicleTapTarget.h"
#include "game/world/input/PlayerInputManager.h"
#include "tests/game/rules/RulesTestStage.h"

#include "engine/camera/Camera.h"
#include "engine/input/TouchScreen.h"
#include "engine/physics/BoxCollider.h"

#include <gtest/gtest.h>

namespace App::Tests {
namespace {

constexpr float Frame = 1.0f / 60.0f;
// Also the distance the camera stands back on x and z: pitched about 35.26 degrees down and turned
// 45 degrees, it looks along (1, -1, 1), so from (-50, 50, -50) it meets the origin.
constexpr float Height = 50.0f;
const glm::vec2 Centre(500.0f, 500.0f);

// A junk vehicle without data: nothing fills the pointer that Data returns, so a tap on it reaches
// the vehicle rule and ends in that rule's log message instead of a selection.
class NullVehicleView final : public engine::core::Component, public IJunkVehicleTapTarget {
public:
    const std::shared_ptr<AppData::Entities::JunkVehicle>& Data() const override { return _vehicle; }

private:
    std::shared_ptr<AppData::Entities::JunkVehicle> _vehicle;
};

// The stage with a camera at height 50 looking at the origin (screen centre), a ground under it and
// the touch screen the input manager reads.
class CameraInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to be set before the first Container call, which runs it and so creates the camera
        // component the tests use.
        stage.Extra = [this](engine::di::Container&) {
            auto& object = stage.Camera().Object();
            object.GetTransform().SetPosition({-Height, Height, -Height});
            object.GetTransform().SetLocalEulerAngles({35.26439f, 45.0f, 0.0f});
            camera = &object.AddComponent<engine::camera::Camera>();
            camera->SetScreenSize({1000.0f, 1000.0f});
        };
        stage.Container();
        stage.Container().InjectInto(stage.Camera());
        // The fixture stage starts its tutorial; the tests that need it switch it back on.
        stage.Get<Tutorial::TutorialState>().TutorialEnabled.Set(false);
        // One unit thick and centred at -0.5, so its top lies at y = 0.
        Collider("Ground", {0.0f, -0.5f, 0.0f}, {400.0f, 1.0f, 400.0f}, GameLayers::GroundPathColliderIndex);
        RunSeconds(1.0f); // the start-up glide and zoom
    }

    engine::core::SceneObject& Collider(const char* name, glm::vec3 at, glm::vec3 size, int layer) {
        auto& object = stage.Scene().CreateObject(name);
        object.GetTransform().SetPosition(at);
        object.SetLayer(layer);
        object.AddComponent<engine::physics::BoxCollider>().Size = size;
        return object;
    }
    // The camera centre is set off from the area by (1, 0, 2) so a test can tell the two apart: an
    // area at (10, 0, 0) must send the focus to (11, 0, 2). The box is one unit high, so its top
    // is at y = 0.5, where the taps are aimed.
    ManagementClickAreaBehavior& Area(GameUserInterfaceType type, glm::vec3 at, float size = 4.0f) {
        auto& area = Collider("Area", at, {size, 1.0f, size}, GameLayers::TapAreaIndex)
                         .AddComponent<ManagementClickAreaBehavior>();
        area.Type = type;
        area.CameraCenterPosition = at + glm::vec3(1.0f, 0.0f, 2.0f);
        area.Zoom = 30;
        return area;
    }
    glm::vec2 ScreenOf(glm::vec3 world) { return glm::vec2(stage.Camera().GetWorldToScreenPosition(world)); }

    // One frame in a fixed order: the touch screen advances before the input manager reads it, and
    // the scene and tweens run last, so a camera change asked for by input can act in the same
    // frame.
    void Step(float dt = Frame) {
        Touches().AdvanceFrame();
        Input().Tick();
        stage.Scene().RunPendingStarts();
        stage.Scene().RunUpdates({dt, dt, 0});
        stage.Tweens.Update(dt);
    }
    // Runs whole frames until the time is reached, so the span is rounded up; callers leave a
    // margin for the tween or glide they wait for.
    void RunSeconds(float seconds) {
        for (float t = 0.0f; t < seconds; t += Frame) {
            Step();
        }
    }
    // Both finger events are sent before a frame runs, and two frames follow to let the press and
    // the release be handled.
    void TapAt(glm::vec2 at, glm::vec2 releaseOffset = glm::vec2(0.0f)) {
        Touches().FingerDown(0, at);
        Touches().FingerUp(0, at + releaseOffset);
        Step();
        Step();
    }

    engine::input::TouchScreen& Touches() { return stage.Get<engine::input::TouchScreen>(); }
    PlayerInputManager& Input() { return stage.Get<PlayerInputManager>(); }
    UIState& Ui() { return stage.Get<UIState>(); }
    CameraTutorialRules& Rules() { return stage.Get<CameraTutorialRules>(); }
    glm::vec3 CameraPosition() { return stage.Camera().GetTransform().Position(); }

    RulesTestStage stage;
    // Not owned: the scene object keeps the component, and the pointer is null until the container
    // hook has run.
    engine::camera::Camera* camera = nullptr;
};

TEST_F(CameraInputTest, TapsAreClassifiedByTheLayerOfWhatTheyHit) {
    Area(GameUserInterfaceType::Parking, {10.0f, 0.0f, 0.0f});
    auto& car = Collider("Car", {0.0f, 0.5f, 10.0f}, glm::vec3(2.0f), GameLayers::JunkVehicleEntityIndex);
    car.AddComponent<NullVehicleView>();
    Collider("Rock", {-10.0f, 0.5f, 0.0f}, glm::vec3(2.0f), 0);

    TapAt(ScreenOf({-10.0f, 1.5f, 0.0f}));
    EXPECT_EQ(stage.Camera().CameraFocus.Value(), glm::vec3(0.0f))
        << "a default-layer object selects nothing";
    EXPECT_FALSE(stage.Logged("unable to select junk vehicle"));

    TapAt(ScreenOf({10.0f, 0.5f, 0.0f}));
    EXPECT_EQ(stage.Camera().CameraFocus.Value(), glm::vec3(11.0f, 0.0f, 2.0f));
    EXPECT_EQ(stage.Camera().CameraZoom.Value(), 30);

    TapAt(ScreenOf({0.0f, 1.5f, 10.0f}));
    EXPECT_TRUE(stage.Logged("unable to select junk vehicle")) << "the yard-vehicle tap reached its rule";
}

TEST_F(CameraInputTest, ATappedAreaRaisesItsEventBeforeItIsSelected) {
    auto& area = Area(GameUserInterfaceType::Parking, {10.0f, 0.0f, 0.0f});
    // The collider of this one sits on a child: the area is found on the parent.
    auto& holder = stage.Scene().CreateObject("Checkout");
    auto& checkout = holder.AddComponent<ManagementClickAreaBehavior>();
    checkout.Type = GameUserInterfaceType::Checkout;
    checkout.CameraCenterPosition = {-12.0f, 0.0f, 0.0f};
    checkout.Zoom = 20;
    Collider("CheckoutCollider", {-10.0f, 0.0f, 0.0f}, {4.0f, 1.0f, 4.0f}, GameLayers::TapAreaIndex)
        .GetTransform()
        .SetParent(&holder.GetTransform());

    std::vector<glm::vec3> focusAtEvent;
    area.TappedEvent.AddListener([&] { focusAtEvent.push_back(stage.Camera().CameraFocus.Value()); });
    int checkoutTaps = 0;
    checkout.TappedEvent.AddListener([&] { ++checkoutTaps; });

    TapAt(ScreenOf({10.0f, 0.5f, 0.0f}));
    ASSERT_EQ(focusAtEvent.size(), 1u);
    EXPECT_EQ(focusAtEvent[0], glm::vec3(0.0f)) << "raised before the camera moved";
    EXPECT_EQ(stage.Camera().CameraFocus.Value(), area.CameraCenterPosition);
    EXPECT_EQ(checkoutTaps, 0);

    TapAt(ScreenOf({-10.0f, 0.5f, 0.0f}));
    EXPECT_EQ(checkoutTaps, 1);
    EXPECT_EQ(focusAtEvent.size(), 1u);
    EXPECT_EQ(stage.Camera().CameraFocus.Value(), checkout.CameraCenterPosition);

    // A drag is no tap: nothing is raised.
    TapAt(ScreenOf({10.0f, 0.5f, 0.0f}), {40.0f, 0.0f});
    EXPECT_EQ(focusAtEvent.size(), 1u);
}

TEST_F(CameraInputTest, ATapEndsWithinFifteenPixelsOfItsStart) {
    const auto& area = Area(GameUserInterfaceType::Parking, {0.0f, 0.0f, 0.0f}, 20.0f);
    const glm::vec2 at = ScreenOf({0.0f, 0.5f, 0.0f});
    // The limit is a straight-line distance and includes its end: 15.01 is too far, while (9, 12)
    // is the root of 81 + 144 and still taps, though its parts add up to 21.
    TapAt(at, {15.01f, 0.0f});
    EXPECT_EQ(stage.Camera().CameraFocus.Value(), glm::vec3(0.0f));
    EXPECT_FALSE(Ui().PlayerTouchActive.Value());
    TapAt(at, {9.0f, 12.0f}); // 15 pixels exactly
    EXPECT_EQ(stage.Camera().CameraFocus.Value(), area.CameraCenterPosition);
}

TEST_F(CameraInputTest, DraggingKeepsTheGrabbedGroundUnderTheFingerAndGlidesOn) {
    const glm::vec3 before = CameraPosition();
    Touches().FingerDown(0, Centre);
    Step();
    EXPECT_TRUE(Ui().PlayerTouchActive.Value());
    Touches().FingerMove(0, Centre + glm::vec2(100.0f, 0.0f));
    Step();
    const glm::vec3 moved = CameraPosition();
    EXPECT_NEAR(moved.y, Height, 1e-4f);
    EXPECT_GT(glm::length(moved - before), 1.0f);
    RunSeconds(0.5f);
    EXPECT_EQ(CameraPosition(), moved) << "held still while the finger is down";

    Touches().FingerUp(0, Centre + glm::vec2(100.0f, 0.0f));
    Step();
    EXPECT_FALSE(Ui().PlayerTouchActive.Value());
    RunSeconds(0.5f);
    EXPECT_GT(glm::length(CameraPosition() - moved), 0.1f) << "the inertia glides on after release";
}

TEST_F(CameraInputTest, PanBoundsShortenOnlyTheGroundPlane) {
    const CameraControlComponent& control = stage.Camera();
    ASSERT_EQ(control.CameraHeight(), Height);
    const glm::vec3 far = control.Bounds({150.0f, Height, 0.0f});
    // The height counts in the length that is limited: (150, 50, 0) is about 158.1 long, so x
    // shrinks by 150 / 158.1 to 142.3, and the height is then set back to 50.
    EXPECT_NEAR(far.x, 150.0f * 150.0f / std::sqrt(150.0f * 150.0f + Height * Height), 1e-3f);
    EXPECT_NEAR(far.x, 142.3f, 0.05f);
    EXPECT_EQ(far.z, 0.0f);
    EXPECT_EQ(far.y, Height);
    // This point is well inside the bounds, so x and z stay, but its height of 0 is still replaced
    // by the camera's 50.
    EXPECT_EQ(control.Bounds({30.0f, 0.0f, -40.0f}), glm::vec3(30.0f, Height, -40.0f));

    Ui().PlayerPannedWorldDelta.OnNext({500.0f, 0.0f, 500.0f});
    const glm::vec3 panned = CameraPosition();
    EXPECT_LT(glm::length(glm::vec2(panned.x, panned.z)), CameraControlComponent::BoundsRadius);
    EXPECT_EQ(panned.y, Height);
}

TEST_F(CameraInputTest, TouchesThatLeaveTheGroundAreCancelledOrGainAFingerLeaveNothingHeld) {
    std::vector<glm::vec3> pans;
    auto subscription = Ui().PlayerPannedWorldDelta.Subscribe([&](const glm::vec3& d) { pans.push_back(d); });

    // Off the ground: a pan would jump to the world origin, so none is published.
    Touches().FingerDown(0, Centre);
    Step();
    Touches().FingerMove(0, {5000.0f, 5000.0f});
    Step();
    EXPECT_TRUE(pans.empty());
    Touches().FingerCancel(0);
    Step();
    EXPECT_FALSE(Ui().PlayerTouchActive.Value()) << "a cancel ends the touch";

    Touches().FingerDown(0, Centre);
    Step();
    Touches().FingerDown(1, Centre + glm::vec2(50.0f));
    Step();
    EXPECT_FALSE(Ui().PlayerTouchActive.Value()) << "a second finger ends the touch";
    Touches().FingerUp(1, Centre);
    Step();
    Touches().FingerUp(0, Centre);
    Step();
    EXPECT_FALSE(Ui().PlayerTouchActive.Value());
    EXPECT_FALSE(Input().TouchInProgress());
    EXPECT_EQ(stage.Camera().CameraFocus.Value(), glm::vec3(0.0f)) << "the left-over finger taps nothing";
}

TEST_F(CameraInputTest, TheBackKeyQuitsThroughTheQuitHooks) {
    int saves = 0;
    auto hook = stage.Events.OnQuit([&] { ++saves; });
    // A finger is held down here, so the quit must also work in the middle of a touch.
    Touches().FingerDown(0, Centre);
    stage.Events.NotifyBackKey();
    Step();
    EXPECT_TRUE(stage.Events.QuitRequested());
    EXPECT_EQ(saves, 1);
    // The hook holds a reference to the local counter, and the stage outlives the test body, so it
    // is taken off before the counter goes.
    stage.Events.Remove(hook);
}

TEST_F(CameraInputTest, ZoomTweensAndTheTutorialFollowHoldsFocusAndZoom) {
    stage.Camera().CameraZoom.Set(20);
    RunSeconds(0.6f);
    EXPECT_NEAR(camera->OrthographicSize(), 20.0f, 1e-3f);

    auto& target = stage.Scene().CreateObject("FocusTarget");
    target.GetTransform().SetPosition({30.0f, 0.0f, 10.0f});
    auto& entity = target.AddComponent<TutorialFocusEntity>();
    Rules().CameraFollowItem.OnNext(&entity);
    EXPECT_TRUE(stage.Camera().IsFollowing());
    // Both requests come during the follow and must not win: the camera has to end near the target
    // plus (-50, 50, -50), here (-20, 50, -40), and not near (-90, 50, -90), where the requested
    // focus would put it.
    stage.Camera().CameraZoom.Set(35);
    stage.Camera().CameraFocus.Set({-40.0f, 0.0f, -40.0f});
    RunSeconds(8.0f);
    EXPECT_NEAR(camera->OrthographicSize(), CameraControlComponent::FollowZoom, 1e-3f);
    const glm::vec3 followed(30.0f - Height, Height, 10.0f - Height);
    EXPECT_LT(glm::length(CameraPosition() - followed), 1.0f) << "the follow wins over the focus request";

    // Ending the follow also leaves out the 35 asked for meanwhile: the zoom goes back to 20.
    Rules().CameraFollowItem.OnNext(nullptr);
    RunSeconds(0.6f);
    EXPECT_FALSE(stage.Camera().IsFollowing());
    EXPECT_NEAR(camera->OrthographicSize(), 20.0f, 1e-3f) << "back to the zoom from before the follow";
}

TEST_F(CameraInputTest, TheTutorialLetsOnlyItsAllowedAreaBeTapped) {
    auto& parking = Area(GameUserInterfaceType::Parking, {10.0f, 0.0f, 0.0f});
    auto& checkout = Area(GameUserInterfaceType::Checkout, {-10.0f, 0.0f, 0.0f});
    int parkingTaps = 0;
    int checkoutTaps = 0;
    parking.TappedEvent.AddListener([&] { ++parkingTaps; });
    checkout.TappedEvent.AddListener([&] { ++checkoutTaps; });
    stage.Get<Tutorial::TutorialState>().TutorialEnabled.Set(true);
    const auto focus = [this] { return stage.Camera().CameraFocus.Value(); };

    Rules().AllowedTapItem = GameUserInterfaceType::None;
    TapAt(ScreenOf({10.0f, 0.5f, 0.0f}));
    EXPECT_EQ(focus(), glm::vec3(0.0f)) << "None lets no tap through";

    Rules().AllowedTapItem = GameUserInterfaceType::Parking;
    // The checkout area is hit but not allowed, so neither the focus nor, as the last count shows,
    // its event may react.
    TapAt(ScreenOf({-10.0f, 0.5f, 0.0f}));
    EXPECT_EQ(focus(), glm::vec3(0.0f));
    TapAt(ScreenOf({10.0f, 0.5f, 0.0f}));
    EXPECT_EQ(focus(), parking.CameraCenterPosition);
    EXPECT_EQ(parkingTaps, 1) << "only the allowed area hears its tap";
    EXPECT_EQ(checkoutTaps, 0);
}

} // namespace
} // namespace App::Tests
