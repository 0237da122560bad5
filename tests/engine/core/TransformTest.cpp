/*
 * Checks transforms: how local values combine into world values, how world setters and reparenting
 * work back to local ones, and how children and top-level objects are ordered and found. Most
 * tests use the fixture's parent and child in one scene; the sibling cases build a new scene each
 * time. Positions are chosen so that the expected numbers can be worked out by hand, and are
 * compared with a small tolerance. World values are cached, so several tests change a parent after
 * reading a child and read the child again.
 */
#include "engine/core/Scene.h"
#include "engine/io/Log.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace engine::core {
namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Joins the names without a separator, so an expected child order can be written as a word such as
// CAB.
std::string ChildNames(const Transform& parent) {
    std::string names;
    for (const Transform* child : parent.Children()) {
        names += child->Object().Name();
    }
    return names;
}

class TransformTest : public ::testing::Test {
protected:
    // Members are initialized in this order: the scene must exist before its objects, and the
    // parent before the child that is created under it.
    Scene _scene{"Test"};
    SceneObject& _parent = _scene.CreateObject("Parent");
    SceneObject& _child = _scene.CreateObject("Child", &_parent.GetTransform());
};

TEST_F(TransformTest, WorldValuesComposeParentRotationScaleAndPosition) {
    Transform& parent = _parent.GetTransform();
    Transform& child = _child.GetTransform();
    parent.SetLocalPosition({10.0f, 0.0f, 0.0f});
    parent.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    parent.SetLocalScale(glm::vec3(2.0f));
    child.SetLocalPosition({0.0f, 0.0f, 1.0f});
    child.SetLocalScale({1.0f, 3.0f, 1.0f});

    ExpectNear(parent.Forward(), {1.0f, 0.0f, 0.0f}); // a quarter turn to the right faces +X
    // The child's offset (0, 0, 1) is doubled by the parent's scale, turned onto +X and added to
    // 10, which gives 12.
    ExpectNear(child.Position(), {12.0f, 0.0f, 0.0f});
    ExpectNear(child.LossyScale(), {2.0f, 6.0f, 2.0f});
    ExpectNear(child.Forward(), {1.0f, 0.0f, 0.0f});

    // The cached world values follow a later change higher up.
    parent.SetLocalPosition({0.0f, 5.0f, 0.0f});
    // The turned and scaled offset is still (2, 0, 0), now added to the parent's new position (0,
    // 5, 0).
    ExpectNear(child.Position(), {2.0f, 5.0f, 0.0f});
    ExpectNear(parent.InverseTransformPoint(child.Position()), child.LocalPosition());
}

TEST_F(TransformTest, TheWorldVersionChangesExactlyWhenThePoseIsWorkedOutAnew) {
    Transform& parent = _parent.GetTransform();
    Transform& child = _child.GetTransform();
    Transform& other = _scene.CreateObject("Other").GetTransform();
    // Reading the version is part of the test: it marks the pose the later numbers are compared
    // with.
    const auto first = child.WorldVersion();
    EXPECT_NE(first, other.WorldVersion()) << "no two transforms share a number";
    EXPECT_EQ(child.WorldVersion(), first) << "nothing moved";
    parent.SetPosition({1.0f, 0.0f, 0.0f});
    const auto moved = child.WorldVersion();
    // The child's own local values did not change, so anything that caches by version must ask the
    // child and not watch its setters.
    EXPECT_NE(moved, first) << "a parent's move moves the child";
    other.SetLocalScale(glm::vec3(2.0f));
    // A change to a transform outside the child's chain of parents leaves its version alone.
    EXPECT_EQ(child.WorldVersion(), moved);
}

TEST_F(TransformTest, WorldSettersInvertTheParentTransform) {
    _parent.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    _parent.GetTransform().SetLocalEulerAngles({30.0f, 45.0f, 10.0f});
    _parent.GetTransform().SetLocalScale({2.0f, 0.5f, 4.0f});
    const glm::quat rotation = glm::angleAxis(glm::radians(20.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    // The parent is turned about three axes and scaled unevenly, so the setter has to undo both,
    // not just subtract a position, for the world values to come out as given.
    _child.GetTransform().SetPositionAndRotation({-4.0f, 7.0f, 9.0f}, rotation);

    ExpectNear(_child.GetTransform().Position(), {-4.0f, 7.0f, 9.0f});
    ExpectNear(_child.GetTransform().Forward(), rotation * glm::vec3(0.0f, 0.0f, 1.0f));
}

TEST_F(TransformTest, SetParentKeepsWorldValuesOrLocalValuesAsAsked) {
    _parent.GetTransform().SetLocalPosition({5.0f, 0.0f, 0.0f});
    _parent.GetTransform().SetLocalScale(glm::vec3(2.0f));
    SceneObject& other = _scene.CreateObject("Other");
    other.GetTransform().SetLocalPosition({1.0f, 1.0f, 1.0f});

    ASSERT_TRUE(other.GetTransform().SetParent(&_parent.GetTransform(), true));
    ExpectNear(other.GetTransform().Position(), {1.0f, 1.0f, 1.0f});
    ExpectNear(other.GetTransform().LossyScale(), glm::vec3(1.0f));
    // World position kept: x is (1 - 5) / 2 = -2, and y and z are 1 / 2 = 0.5. The local scale has
    // to become 0.5 as well for the world scale to stay 1.
    ExpectNear(other.GetTransform().LocalPosition(), {-2.0f, 0.5f, 0.5f});

    ASSERT_TRUE(other.GetTransform().SetParent(nullptr, false));
    // With false the local numbers stay, and without a parent they are read as world numbers, so
    // the object jumps.
    ExpectNear(other.GetTransform().Position(), {-2.0f, 0.5f, 0.5f});
    EXPECT_EQ(_scene.RootCount(), 2u);
    // A detached object goes to the end of the top-level list.
    EXPECT_EQ(&_scene.GetRoot(1), &other);
}

TEST_F(TransformTest, SetParentRefusesCyclesAndOtherScenes) {
    Scene otherScene("Other");
    SceneObject& stranger = otherScene.CreateObject("Stranger");
    io::ScopedLogCapture log;

    // The three refused moves are under its own child, under itself, and into another scene. The
    // first two would make a loop that no walk up the parents could leave.
    EXPECT_FALSE(_parent.GetTransform().SetParent(&_child.GetTransform()));
    EXPECT_FALSE(_parent.GetTransform().SetParent(&_parent.GetTransform()));
    EXPECT_FALSE(_child.GetTransform().SetParent(&stranger.GetTransform()));

    EXPECT_EQ(log.Lines(io::LogChannel::Error).size(), 3u);
    EXPECT_EQ(_parent.GetTransform().Parent(), nullptr);
    EXPECT_EQ(_child.GetTransform().Parent(), &_parent.GetTransform());
}

TEST_F(TransformTest, SiblingOrderOperations) {
    struct Case {
        const char* Name;
        void (*Apply)(Transform& parent);
        const char* Expected;
    };
    // Each child starts in the order ABC. The index given is the place in the finished order:
    // moving A to 1 gives BAC, and 99 is cut to the last place, giving BCA.
    const Case cases[] = {
        {"first", [](Transform& p) { p.GetChild(2).SetAsFirstSibling(); }, "CAB"},
        {"last", [](Transform& p) { p.GetChild(0).SetAsLastSibling(); }, "BCA"},
        {"forward", [](Transform& p) { p.GetChild(0).SetSiblingIndex(1); }, "BAC"},
        {"backward", [](Transform& p) { p.GetChild(2).SetSiblingIndex(1); }, "ACB"},
        {"clamped", [](Transform& p) { p.GetChild(0).SetSiblingIndex(99); }, "BCA"},
        {"same place", [](Transform& p) { p.GetChild(1).SetSiblingIndex(1); }, "ABC"},
    };
    for (const Case& c : cases) {
        // A new scene for each case, so that no case starts from the order the one before it left.
        Scene scene("Siblings");
        Transform& parent = scene.CreateObject("P").GetTransform();
        for (const char* name : {"A", "B", "C"}) {
            scene.CreateObject(name, &parent);
        }
        c.Apply(parent);
        EXPECT_EQ(ChildNames(parent), c.Expected) << c.Name;
        // Whichever child ends up in the middle must report index 1, so the stored indices have to
        // follow the moves.
        EXPECT_EQ(parent.GetChild(1).SiblingIndex(), 1u) << c.Name;
    }
}

TEST_F(TransformTest, TopLevelObjectsHaveASiblingOrderToo) {
    SceneObject& second = _scene.CreateObject("Second");
    second.GetTransform().SetAsFirstSibling();
    EXPECT_EQ(&_scene.GetRoot(0), &second);
    // The parent was first and is pushed back by one when Second moves to the front.
    EXPECT_EQ(_parent.GetTransform().SiblingIndex(), 1u);
}

TEST_F(TransformTest, FindFollowsNamePaths) {
    SceneObject& leaf = _scene.CreateObject("Leaf", &_child.GetTransform());
    EXPECT_EQ(_parent.GetTransform().Find("Child/Leaf"), &leaf.GetTransform());
    EXPECT_EQ(_parent.GetTransform().Find(""), &_parent.GetTransform());
    EXPECT_EQ(_parent.GetTransform().Find("Child/Missing"), nullptr);
    EXPECT_EQ(_scene.FindByPath("Parent/Child/Leaf"), &leaf);
    // A scene path starts at a top-level object, and Child is not one; Find on a transform starts
    // below that transform instead.
    EXPECT_EQ(_scene.FindByPath("Child"), nullptr);
}

} // namespace
} // namespace engine::core
