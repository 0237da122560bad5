/*
 * Checks the helpers that move one scene object onto another: attaching at the origin, attaching
 * with the position numbers kept, placing without a new parent, and facing a direction. The
 * fixture sets up a turned and scaled carrier with children A and B, and a load under a separate,
 * unevenly scaled holder, so that local and world values differ and a mix-up of the two shows.
 * Tests read the result back through the transforms, and ChildNames turns the child order into one
 * word such as ABLoad.
 */
#include "engine/core/SceneObjectUtility.h"

#include "engine/core/Scene.h"
#include "engine/io/Log.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>

namespace engine::core {
namespace {

// The tolerance is absolute and applies to each component, leaving room for the rounding of
// chained rotations and scales.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

std::string ChildNames(const Transform& parent) {
    std::string names;
    for (const Transform* child : parent.Children()) {
        names += child->Object().Name();
    }
    return names;
}

// A carrier turned, scaled and moved, with two children already, and a load that sits elsewhere
// under its own scaled holder.
class SceneObjectUtilityTest : public ::testing::Test {
protected:
    // Sets local values and no parents, so it can be called again within a test to bring back the
    // numbers, though not the hierarchy.
    void SetUp() override {
        Transform& carrier = _carrier.GetTransform();
        carrier.SetLocalPosition({5.0f, 1.0f, -3.0f});
        carrier.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
        carrier.SetLocalScale(glm::vec3(2.0f));
        _holder.GetTransform().SetLocalScale({1.0f, 3.0f, 1.0f});
        _holder.GetTransform().SetLocalPosition({-7.0f, 0.0f, 2.0f});
        _load.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
        _load.GetTransform().SetLocalEulerAngles({10.0f, 20.0f, 30.0f});
    }

    // The scene comes first because the initializers below create their objects from it in
    // declaration order. That order also puts A before B under the carrier.
    Scene _scene{"Test"};
    SceneObject& _carrier = _scene.CreateObject("Carrier");
    SceneObject& _a = _scene.CreateObject("A", &_carrier.GetTransform());
    SceneObject& _b = _scene.CreateObject("B", &_carrier.GetTransform());
    SceneObject& _holder = _scene.CreateObject("Holder");
    SceneObject& _load = _scene.CreateObject("Load", &_holder.GetTransform());
};

TEST_F(SceneObjectUtilityTest, AttachAtOriginPlacesFirstOrLastKeepingWorldScale) {
    struct Case {
        const char* Name;
        bool (*Attach)(SceneObject&, SceneObject&);
        const char* Order;
    };
    const Case cases[] = {
        {"first", &AttachFirstChildAtOrigin, "LoadAB"},
        {"last", &AttachLastChildAtOrigin, "ABLoad"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The second case begins with Load still under the carrier. SetUp restores the numbers and
        // SetParent moves it back under the holder, which leaves A and B as the carrier's
        // children.
        SetUp();
        _load.GetTransform().SetParent(&_holder.GetTransform());
        // Read after the reset, so it is the scale Load has right before the attach.
        const glm::vec3 worldScale = _load.GetTransform().LossyScale();

        ASSERT_TRUE(c.Attach(_load, _carrier));
        const Transform& load = _load.GetTransform();
        EXPECT_EQ(load.Parent(), &_carrier.GetTransform());
        EXPECT_EQ(ChildNames(_carrier.GetTransform()), c.Order);
        ExpectNear(load.LocalPosition(), glm::vec3(0.0f));
        ExpectNear(load.Position(), _carrier.GetTransform().Position());
        // A quaternion and its negative describe the same rotation, so their dot product may be 1
        // or -1; the absolute value accepts both.
        EXPECT_NEAR(std::abs(glm::dot(load.LocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f))), 1.0f, 1e-5f);
        ExpectNear(load.LossyScale(), worldScale);
        // The carrier doubles whatever hangs on it, so keeping the world scale means halving the
        // local one.
        ExpectNear(load.LocalScale(), worldScale / 2.0f);
    }
}

TEST_F(SceneObjectUtilityTest, AttachingAChildAlreadyThereMovesItAndResetsItsPlace) {
    // Moves B off the origin first, so that the reset to zero can be seen.
    _b.GetTransform().SetLocalPosition({4.0f, 4.0f, 4.0f});
    ASSERT_TRUE(AttachFirstChildAtOrigin(_b, _carrier));
    EXPECT_EQ(ChildNames(_carrier.GetTransform()), "BA");
    ExpectNear(_b.GetTransform().LocalPosition(), glm::vec3(0.0f));

    ASSERT_TRUE(AttachLastChildAtOrigin(_b, _carrier));
    EXPECT_EQ(ChildNames(_carrier.GetTransform()), "AB");
}

TEST_F(SceneObjectUtilityTest, KeepNumbersTurnsTheWorldPositionIntoTheLocalOne) {
    // With no parent, local and world numbers are the same, which gives the rotation and scale
    // read below a plain starting point.
    _load.GetTransform().SetParent(nullptr, true);
    _load.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    const glm::quat localRotation = _load.GetTransform().LocalRotation();
    const glm::vec3 localScale = _load.GetTransform().LocalScale();

    ASSERT_TRUE(AttachLastChildKeepNumbers(_load, _carrier));
    const Transform& load = _load.GetTransform();
    EXPECT_EQ(ChildNames(_carrier.GetTransform()), "ABLoad");
    ExpectNear(load.LocalPosition(), {0.0f, 1.0f, 0.0f});
    // One unit up in the carrier's frame: two world units, the carrier being scaled by 2.
    ExpectNear(load.Position(), _carrier.GetTransform().Position() + glm::vec3(0.0f, 2.0f, 0.0f));
    EXPECT_NEAR(std::abs(glm::dot(load.LocalRotation(), localRotation)), 1.0f, 1e-5f);
    ExpectNear(load.LocalScale(), localScale);

    // Moved on from under another parent, it takes the numbers of its world position there.
    const glm::vec3 world = load.Position();
    // The carrier stands at (5, 1, -3), so world is about (5, 3, -3), and those numbers become the
    // local position under the holder.
    ASSERT_TRUE(AttachLastChildKeepNumbers(_load, _holder));
    ExpectNear(_load.GetTransform().LocalPosition(), world);
}

TEST_F(SceneObjectUtilityTest, RefusedMovesLeaveTheChildAlone) {
    io::ScopedLogCapture log;
    const glm::vec3 before = _carrier.GetTransform().LocalPosition();
    // A and B are children of the carrier, so either move would close a loop in the hierarchy.
    EXPECT_FALSE(AttachFirstChildAtOrigin(_carrier, _a));
    EXPECT_FALSE(AttachLastChildKeepNumbers(_carrier, _b));
    EXPECT_EQ(_carrier.GetTransform().Parent(), nullptr);
    ExpectNear(_carrier.GetTransform().LocalPosition(), before);

    Scene other{"Other"};
    SceneObject& stranger = other.CreateObject("Stranger");
    // Parent and child must belong to the same scene; Load stays under its holder.
    EXPECT_FALSE(AttachLastChildAtOrigin(_load, stranger));
    EXPECT_EQ(_load.GetTransform().Parent(), &_holder.GetTransform());
}

TEST_F(SceneObjectUtilityTest, PlaceAtCopiesPositionLocalScaleAndForwardWithoutReparenting) {
    Transform& marker = _b.GetTransform();
    marker.SetLocalPosition({1.0f, 0.0f, 2.0f});
    marker.SetLocalEulerAngles({0.0f, 45.0f, 0.0f});
    marker.SetLocalScale(glm::vec3(0.5f));

    PlaceAt(_load, _b);
    const Transform& load = _load.GetTransform();
    EXPECT_EQ(load.Parent(), &_holder.GetTransform());
    ExpectNear(load.Position(), marker.Position());
    // The marker's local scale is copied as a number, not matched in the world: Load takes 0.5
    // under its own holder, whatever size that gives. Position and facing are matched in world
    // space.
    ExpectNear(load.LocalScale(), glm::vec3(0.5f));
    ExpectNear(load.Forward(), marker.Forward());
    // The tilt Load was given in SetUp is gone: it faces along the marker's forward and stands
    // upright.
    ExpectNear(load.Up(), {0.0f, 1.0f, 0.0f});
}

TEST(SetForwardTest, FacesTheDirectionWithYUpAndIgnoresAZeroDirection) {
    Scene scene{"Test"};
    Transform& t = scene.CreateObject("T").GetTransform();
    // The list includes a vector that is not of unit length and the two vertical directions, where
    // world up cannot settle the roll.
    const glm::vec3 directions[] = {{0.0f, 0.0f, 1.0f},  {1.0f, 0.0f, 0.0f},  {0.0f, 0.0f, -3.0f},
                                    {1.0f, -1.0f, 1.0f}, {0.0f, -1.0f, 0.0f}, {0.0f, 2.0f, 0.0f}};
    for (const glm::vec3& direction : directions) {
        SetForward(t, direction);
        ExpectNear(t.Forward(), glm::normalize(direction));
        // False for a vertical direction, where the size of y equals the length: 2 and 2 for (0,
        // 2, 0). For (1, -1, 1) it is 1 against about 1.73, so the level right axis is checked.
        if (std::abs(direction.y) < std::abs(glm::length(direction))) {
            EXPECT_NEAR(t.Right().y, 0.0f, 1e-5f) << "no roll";
        }
    }
    const glm::quat before = t.Rotation();
    // A zero vector has no direction to normalize, so the rotation left by the last direction has
    // to stay.
    SetForward(t, glm::vec3(0.0f));
    EXPECT_NEAR(std::abs(glm::dot(t.Rotation(), before)), 1.0f, 1e-6f);
}

} // namespace
} // namespace engine::core
