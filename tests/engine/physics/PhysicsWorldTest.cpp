/*
 * Casts rays at box and sphere colliders and checks what is hit, in which order, and how layer
 * masks, length limits and transforms affect it. The fixture's helpers put colliders into one
 * scene, and the world sees later changes to them at the next cast without a separate update call.
 * Several tests share a ray falling from y = 100, so a surface at height y is hit at distance 100
 * - y. The final test builds the world over a scene manager instead, to cover several loaded
 * scenes at once.
 */
#include "engine/physics/PhysicsWorld.h"

#include "tests/support/AllocationCounter.h"

#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace engine::physics {
namespace {

// These are layer indexes; Raycast filters by mask, so they go through MaskOf first.
constexpr int Ground = 8;
constexpr int Vehicles = 9;

class PhysicsWorldTest : public ::testing::Test {
protected:
    BoxCollider& Box(const char* name, glm::vec3 position, glm::vec3 size, int layer,
                     core::Transform* parent = nullptr) {
        auto& object = scene.CreateObject(name, parent);
        object.GetTransform().SetPosition(position);
        object.SetLayer(layer);
        auto& box = object.AddComponent<BoxCollider>();
        // Size holds full edge lengths: a box at y = -0.5 with height 1 has its top at y = 0.
        box.Size = size;
        return box;
    }
    SphereCollider& Sphere(const char* name, glm::vec3 position, float radius, int layer) {
        auto& object = scene.CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.SetLayer(layer);
        auto& sphere = object.AddComponent<SphereCollider>();
        sphere.Radius = radius;
        return sphere;
    }

    core::Scene scene{"Physics"};
    // Declared after scene because members are constructed in this order and the world is built
    // from the scene.
    PhysicsWorld world{scene};
    // Straight down from high above the origin.
    Ray down{{0.0f, 100.0f, 0.0f}, {0.0f, -1.0f, 0.0f}};
};

TEST_F(PhysicsWorldTest, NearestHitAcrossShapesAndLayerMasks) {
    Box("Ground", {0.0f, -0.5f, 0.0f}, {200.0f, 1.0f, 200.0f}, Ground);
    Sphere("Car", {0.0f, 2.0f, 0.0f}, 1.0f, Vehicles);

    RaycastHit hit;
    ASSERT_TRUE(world.Raycast(down, hit));
    EXPECT_EQ(hit.Object->Name(), "Car");
    // The sphere's top is at 2 + 1 = 3, so the distance is 100 - 3 = 97. The car wins although the
    // ground was created first.
    EXPECT_NEAR(hit.Distance, 97.0f, 1e-4f);
    EXPECT_NEAR(hit.Point.y, 3.0f, 1e-4f);
    EXPECT_NEAR(hit.Normal.y, 1.0f, 1e-5f);
    EXPECT_EQ(hit.Layer, Vehicles);

    // The mask leaves out the car, so the ray goes on to the ground's top at y = 0.
    ASSERT_TRUE(world.Raycast(down, hit, PhysicsWorld::Unlimited, core::Layers::MaskOf(Ground)));
    EXPECT_EQ(hit.Object->Name(), "Ground");
    EXPECT_NEAR(hit.Point.y, 0.0f, 1e-4f);

    EXPECT_FALSE(world.Raycast(down, hit, 50.0f)) << "both lie beyond the length limit";
    EXPECT_FALSE(world.Raycast(down, hit, PhysicsWorld::Unlimited, core::Layers::MaskOf(3)));
}

TEST_F(PhysicsWorldTest, InactiveDisabledAndInsideCollidersAreNotHit) {
    auto& hidden = Box("Hidden", {0.0f, 10.0f, 0.0f}, glm::vec3(2.0f), Vehicles);
    auto& disabled = Sphere("Disabled", {0.0f, 20.0f, 0.0f}, 1.0f, Vehicles);
    Box("Around", {0.0f, 100.0f, 0.0f}, glm::vec3(4.0f), Vehicles); // holds the ray's origin
    Box("Ground", {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f}, Ground);
    // Covers two separate switches: one turns off the whole object, the other just the collider
    // component.
    hidden.Object().SetActive(false);
    disabled.SetEnabled(false);

    RaycastHit hit;
    ASSERT_TRUE(world.Raycast(down, hit));
    EXPECT_EQ(hit.Object->Name(), "Ground");

    // The sphere's top at y = 21 is now nearer than the ground, and the next cast has to notice.
    disabled.SetEnabled(true);
    ASSERT_TRUE(world.Raycast(down, hit));
    EXPECT_EQ(hit.Object->Name(), "Disabled");
}

TEST_F(PhysicsWorldTest, RotatedAndScaledBoxesFollowTheirTransform) {
    auto& box = Box("Plank", {0.0f, 0.0f, 5.0f}, {1.0f, 1.0f, 1.0f}, Ground);
    box.GetTransform().SetLocalScale({4.0f, 1.0f, 1.0f}); // 4 wide in x, 1 deep in z
    const Ray alongZ{{1.5f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};

    RaycastHit hit;
    ASSERT_TRUE(world.Raycast(alongZ, hit));
    // Scaled, the plank covers x from -2 to 2 and z from 4.5 to 5.5. The ray at x = 1.5 meets it
    // only because of the scale.
    EXPECT_NEAR(hit.Distance, 4.5f, 1e-4f);

    // Turned a quarter about Y the plank is 1 wide and 4 deep: x = 1.5 passes beside it.
    box.GetTransform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    EXPECT_FALSE(world.Raycast(alongZ, hit));
    const Ray centre{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    ASSERT_TRUE(world.Raycast(centre, hit));
    // After the turn the plank covers z from 3 to 7, so its near face is 3 units away. The normal
    // must turn with the box and point back towards the ray.
    EXPECT_NEAR(hit.Distance, 3.0f, 1e-4f);
    EXPECT_NEAR(hit.Normal.z, -1.0f, 1e-4f);
}

TEST_F(PhysicsWorldTest, ChildCollidersReportTheirOwnObject) {
    auto& truck = scene.CreateObject("Truck");
    // The parent has no collider of its own; the hit must name the object that carries the
    // collider, not the root above it.
    Box("Body", {0.0f, 1.0f, 0.0f}, glm::vec3(2.0f), Vehicles, &truck.GetTransform());

    RaycastHit hit;
    ASSERT_TRUE(world.Raycast(down, hit));
    EXPECT_EQ(hit.Object->Name(), "Body");
    EXPECT_EQ(hit.Object->GetTransform().Parent(), &truck.GetTransform());
}

TEST_F(PhysicsWorldTest, RaycastAllKeepsTheNearestHitsSortedWhenTheBufferIsFull) {
    // A column of ten spheres, created far to near so scene order is not distance order.
    for (int i = 9; i >= 0; --i) {
        // Ball i is centred at y = 50 - 5i, from 5 up to 50, with even numbers on Ground and odd
        // ones on Vehicles.
        Sphere("Ball", {0.0f, 50.0f - static_cast<float>(i) * 5.0f, 0.0f}, 1.0f,
               i % 2 == 0 ? Ground : Vehicles);
    }
    std::array<RaycastHit, 4> buffer;
    // The result counts the hits stored, not the ten the ray passes through. The nearest balls
    // were created last, so filling the buffer in scene order and stopping would keep the wrong
    // four.
    ASSERT_EQ(world.RaycastAll(down, buffer), 4u);
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        // The top of ball i is at 51 - 5i, so the buffer holds 51, 46, 41 and 36.
        EXPECT_NEAR(buffer[i].Point.y, 51.0f - static_cast<float>(i) * 5.0f, 1e-4f) << i;
    }

    std::array<RaycastHit, 100> all;
    EXPECT_EQ(world.RaycastAll(down, all, 1000.0f, core::Layers::MaskOf(Ground)), 5u);
    // Those two are 49 and 54 units away; the next top, at y = 41, is 59 away and falls outside.
    EXPECT_EQ(world.RaycastAll(down, all, 55.0f), 2u) << "y = 51 and 46 lie within 55 units";
    // An empty buffer is allowed and yields zero hits.
    EXPECT_EQ(world.RaycastAll(down, std::span<RaycastHit>()), 0u);
}

TEST_F(PhysicsWorldTest, DegenerateRaysHitNothing) {
    Box("Ground", {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f}, Ground);
    RaycastHit hit;
    const float nan = std::nanf("");
    // The ground lies straight below in these casts, so each miss comes from the zero direction,
    // the NaN or the negative length limit itself.
    EXPECT_FALSE(world.Raycast({{0.0f, 10.0f, 0.0f}, glm::vec3(0.0f)}, hit));
    EXPECT_FALSE(world.Raycast({{0.0f, 10.0f, 0.0f}, {0.0f, nan, 0.0f}}, hit));
    EXPECT_FALSE(world.Raycast(down, hit, -1.0f));
    // A direction that is not unit length still measures in world units.
    ASSERT_TRUE(world.Raycast({{0.0f, 10.0f, 0.0f}, {0.0f, -5.0f, 0.0f}}, hit));
    // Ten world units, not the two steps of length 5 that the raw direction would give.
    EXPECT_NEAR(hit.Distance, 10.0f, 1e-4f);
}

TEST_F(PhysicsWorldTest, WarmCastsDoNotAllocate) {
    for (int i = 0; i < 20; ++i) {
        Box("Crate", {static_cast<float>(i), 0.0f, 0.0f}, glm::vec3(0.5f), Ground);
    }
    std::array<RaycastHit, 100> buffer;
    RaycastHit hit;
    // A first cast lets the world set up any storage it keeps; the counter must be created after
    // it.
    world.RaycastAll(down, buffer);
    tests::support::AllocationCounter allocations;
    for (int i = 0; i < 10; ++i) {
        world.RaycastAll(down, buffer);
        world.Raycast(down, hit);
    }
    EXPECT_EQ(allocations.Count(), 0u);
}

TEST(PhysicsWorldScenes, CastsAcrossEveryLoadedScene) {
    core::SceneManager scenes;
    auto ground = [](const char* name, float y) {
        // Captures by value, because the scene is built later, when the outer lambda's parameters
        // are gone.
        return [name, y](core::Scene& scene) {
            auto& object = scene.CreateObject(name);
            object.GetTransform().SetPosition({0.0f, y, 0.0f});
            object.AddComponent<BoxCollider>();
        };
    };
    scenes.RegisterScene("Low", ground("Low", 0.0f));
    scenes.RegisterScene("High", ground("High", 5.0f));
    scenes.LoadScene("Low");
    // Additive mode keeps Low loaded beside High.
    scenes.LoadScene("High", core::LoadSceneMode::Additive);
    // Loading completes over updates; the cap of ten makes a stuck load fail the checks below
    // instead of hanging.
    for (int i = 0; i < 10 && scenes.IsBusy(); ++i) {
        scenes.Update({});
    }
    PhysicsWorld world(scenes);
    std::array<RaycastHit, 8> hits;
    ASSERT_EQ(world.RaycastAll({{0.0f, 20.0f, 0.0f}, {0.0f, -1.0f, 0.0f}}, hits), 2u);
    // Hits from both scenes are merged by distance: High at y = 5 comes before Low at y = 0,
    // although it was loaded second.
    EXPECT_EQ(hits[0].Object->Name(), "High");
    EXPECT_EQ(hits[1].Object->Name(), "Low");
}

} // namespace
} // namespace engine::physics
