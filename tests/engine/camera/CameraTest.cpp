/*
 * Checks an orthographic camera's conversions between world, screen and clip space against each
 * other and against positions worked out by hand. The fixture fixes the view size, and most tests
 * then place the camera's object, convert points and compare the results. One test sends a screen
 * ray into a physics world, and another feeds the setters unusable sizes.
 */
#include "engine/camera/Camera.h"

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine::camera {
namespace {

// Compares component by component with an absolute tolerance, as rotations leave small rounding
// errors.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public ::testing::Test {
protected:
    // The orthographic size is half the view's height, so 200 pixels cover 20 units and one unit
    // is 10 pixels.
    void SetUp() override {
        camera.SetOrthographicSize(10.0f);
        camera.SetScreenSize({400.0f, 200.0f}); // aspect 2: 40 by 20 world units
    }
    core::Scene scene{"Camera"};
    // Initialised from scene, and camera from object, so these members must keep their order.
    core::SceneObject& object = scene.CreateObject("Main Camera");
    Camera& camera = object.AddComponent<Camera>();
};

TEST_F(CameraTest, LooksDownItsForwardFromItsTransform) {
    // Straight down from y = 50, with +Z up the screen.
    object.GetTransform().SetPosition({3.0f, 50.0f, 4.0f});
    object.GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});

    const physics::Ray centre = camera.ScreenPointToRay({200.0f, 100.0f});
    ExpectNear(centre.Direction, {0.0f, -1.0f, 0.0f});
    // The ray starts on the near clip plane, NearClip below the camera, not at the camera itself.
    ExpectNear(centre.Origin, {3.0f, 50.0f - camera.NearClip, 4.0f});

    struct Case {
        glm::vec2 Screen;
        glm::vec3 Ground;
    };
    // Screen coordinates start at the bottom left. The last row lies 100 pixels right of the
    // centre, which is 10 units along x.
    const Case cases[] = {
        {{0.0f, 0.0f}, {3.0f - 20.0f, 0.0f, 4.0f - 10.0f}},
        {{400.0f, 200.0f}, {3.0f + 20.0f, 0.0f, 4.0f + 10.0f}},
        {{300.0f, 100.0f}, {3.0f + 10.0f, 0.0f, 4.0f}},
    };
    for (const Case& c : cases) {
        const physics::Ray ray = camera.ScreenPointToRay(c.Screen);
        // Solves Origin.y + t * Direction.y = 0, the distance at which the ray meets the ground.
        const float t = ray.Origin.y / -ray.Direction.y;
        ExpectNear(ray.GetPoint(t), c.Ground);
        const glm::vec3 back = camera.WorldToScreenPoint(c.Ground);
        EXPECT_NEAR(back.x, c.Screen.x, 1e-3f);
        EXPECT_NEAR(back.y, c.Screen.y, 1e-3f);
        // The z of a screen point is the depth from the camera's position, 50 here, not from the
        // near plane.
        EXPECT_NEAR(back.z, 50.0f, 1e-3f);
    }
}

TEST_F(CameraTest, DiagonalCameraRoundTripsAndZoomScalesTheView) {
    object.GetTransform().SetPosition({-40.0f, 60.0f, -40.0f});
    object.GetTransform().SetLocalEulerAngles({45.0f, 45.0f, 0.0f});
    const glm::vec3 point(7.0f, 1.0f, -3.0f);

    const glm::vec3 screen = camera.WorldToScreenPoint(point);
    // The z kept in screen is what makes the way back exact; x and y alone would fix a line, not a
    // point.
    ExpectNear(camera.ScreenToWorldPoint(screen), point);

    // Halving the size doubles distances on screen from the centre.
    const glm::vec2 centre(200.0f, 100.0f);
    const glm::vec2 before = glm::vec2(screen) - centre;
    camera.SetOrthographicSize(5.0f);
    const glm::vec2 after = glm::vec2(camera.WorldToScreenPoint(point)) - centre;
    EXPECT_NEAR(after.x, before.x * 2.0f, 1e-2f);
    EXPECT_NEAR(after.y, before.y * 2.0f, 1e-2f);
}

TEST_F(CameraTest, RayThroughAPointHitsTheColliderDrawnThere) {
    object.GetTransform().SetPosition({-40.0f, 60.0f, -40.0f});
    object.GetTransform().SetLocalEulerAngles({45.0f, 45.0f, 0.0f});
    auto& crate = scene.CreateObject("Crate");
    crate.GetTransform().SetPosition({12.0f, 1.0f, 5.0f});
    crate.AddComponent<physics::BoxCollider>().Size = glm::vec3(2.0f);

    physics::PhysicsWorld world(scene);
    physics::RaycastHit hit;
    // ASSERT, because hit holds nothing useful after a miss.
    ASSERT_TRUE(world.Raycast(
        camera.ScreenPointToRay(glm::vec2(camera.WorldToScreenPoint({12.0f, 1.0f, 5.0f}))), hit));
    EXPECT_EQ(hit.Object, &crate);
}

TEST_F(CameraTest, RefusesSizesThatWouldBreakTheProjection) {
    // A refused value leaves the one from SetUp in place. A bad width rejects the whole screen
    // size, including its valid height.
    for (float bad : {0.0f, -3.0f, std::numeric_limits<float>::infinity(), std::nanf("")}) {
        camera.SetOrthographicSize(bad);
        EXPECT_EQ(camera.OrthographicSize(), 10.0f) << bad;
        camera.SetScreenSize({bad, 100.0f});
        EXPECT_EQ(camera.ScreenSize(), glm::vec2(400.0f, 200.0f)) << bad;
    }
}

// What the GPU draws must land where the game's screen queries say it is.
TEST_F(CameraTest, TheViewProjectionAgreesWithWorldToScreenPoint) {
    object.GetTransform().SetPosition({3.0f, 12.0f, -8.0f});
    object.GetTransform().SetLocalEulerAngles({40.0f, 30.0f, 0.0f});
    // Set explicitly because the depth check below relies on them: 99.5 is 100 - 0.5.
    camera.NearClip = 0.5f;
    camera.FarClip = 100.0f;
    const glm::mat4 viewProjection = camera.ViewProjection();
    for (const glm::vec3 point :
         {glm::vec3(0.0f), glm::vec3(5.0f, 1.0f, 4.0f), glm::vec3(-7.0f, 0.0f, 12.0f)}) {
        SCOPED_TRACE(point.x);
        const glm::vec4 clip = viewProjection * glm::vec4(point, 1.0f);
        const glm::vec3 screen = camera.WorldToScreenPoint(point);
        // Maps clip coordinates from -1..1 to pixels: 0 becomes (0 + 1) * 0.5 * 400 = 200, the
        // middle of the screen.
        EXPECT_NEAR((clip.x / clip.w + 1.0f) * 0.5f * 400.0f, screen.x, 1e-3f);
        EXPECT_NEAR((clip.y / clip.w + 1.0f) * 0.5f * 200.0f, screen.y, 1e-3f);
        // Depth runs from -1 at the near clip to 1 at the far clip.
        EXPECT_NEAR(clip.z / clip.w, (screen.z - 0.5f) / 99.5f * 2.0f - 1.0f, 1e-4f);
    }
}

} // namespace
} // namespace engine::camera
