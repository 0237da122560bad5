/*
 * Checks how a carrier and a vehicle view, which know each other only by id, find each other over
 * the message bus. A ParentObjectByIds message names both; the view with the child id puts its
 * transform into the record and the message goes round again, so the carrier with the parent id
 * can attach it. Who subscribed first decides how often the carrier attaches, but not where the
 * child ends up. SpawnAndParentJunkVehicle takes the shorter way, spawning the view on the carrier
 * that answers to its id.
 */
#include "game/model/vehicles/JunkVehicle.h"
#include "game/world/messages/ParentObjectByIds.h"
#include "game/world/messages/SpawnAndParentJunkVehicle.h"
#include "tests/game/world/yard/YardViewStage.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/rx/MessageBus.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace App::Tests {
namespace {

using engine::core::Transform;

class AttachHandshakeTest : public ::testing::Test {
protected:
    // Turned by 0.7 radians as well as placed, so a child that kept its world pose would fail the
    // check for a zero local pose.
    Transform& Point(const char* name, glm::vec3 position, float scale) {
        auto& object = stage.Yard.Stage.Scene().CreateObject(name);
        object.GetTransform().SetPositionAndRotation(position, glm::angleAxis(0.7f, glm::vec3(0, 1, 0)));
        object.GetTransform().SetLocalScale(glm::vec3(scale));
        return object.GetTransform();
    }
    // A carrier with that id whose attach point is `point`; counts its attaches.
    engine::rx::Subscription Carrier(std::int64_t id, Transform& point, int& attaches) {
        // The handlers keep references to the point and the counter, so both must outlive the
        // returned subscription, which the caller has to hold.
        return World::ReceiveAsCarrier(
            bus, [id](std::int64_t parentId) { return parentId == id; },
            [&point, &attaches]() {
                ++attaches;
                return &point;
            });
    }
    // Attached means first among the parent's children, with no offset or turn, and with the given
    // size in the world whatever the parent's scale.
    static void ExpectAttachedAtOrigin(const Transform& child, const Transform& parent, float worldScale) {
        EXPECT_EQ(child.Parent(), &parent);
        EXPECT_EQ(child.SiblingIndex(), 0u);
        EXPECT_NEAR(glm::length(child.LocalPosition()), 0.0f, 1e-5f);
        // A quaternion and its negative are the same rotation, so the absolute dot product is 1
        // for either form of no rotation.
        EXPECT_NEAR(std::abs(glm::dot(child.LocalRotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-5f);
        EXPECT_NEAR(child.LossyScale().x, worldScale, 1e-4f);
    }

    YardViewStage stage;
    // Refers into stage and so must be declared after it, since members are initialised in order.
    engine::rx::MessageBus& bus = stage.Yard.Stage.Bus;
};

TEST_F(AttachHandshakeTest, AForkliftLiftsTheVehicleOffAFlatbedOntoItsForks) {
    Transform& flatbed = Point("FlatbedPosition", {10, 1, 0}, 1.0f);
    // Scaled by 2 while the vehicle must stay at world scale 1, so attaching has to leave it a
    // local scale of 0.5.
    Transform& forks = Point("ForksPosition", {-4, 0.5f, 2}, 2.0f);
    // A child already on the forks, to show that the vehicle goes in front of it: this one ends at
    // index 1.
    auto& sibling = stage.Yard.Stage.Scene().CreateObject("Fork", &forks);
    auto vehicle = stage.Vehicle(41, "Pickup", {"Hood"});

    auto towTruck = World::ReceiveSpawnAndParent(
        bus, [](std::int64_t id) { return id == 5; }, [&flatbed] { return &flatbed; }, stage.Views());
    bus.Publish(World::SpawnAndParentJunkVehicle{6, vehicle});
    EXPECT_EQ(stage.Views().NumActive(), 0u) << "no carrier has id 6";
    bus.Publish(World::SpawnAndParentJunkVehicle{5, vehicle});
    ASSERT_EQ(stage.Views().NumActive(), 1u);
    // Spawning set this on the vehicle's data, which is how the test reaches the view without
    // asking the pool.
    Transform& view = *vehicle->BehaviorTransform;
    ExpectAttachedAtOrigin(view, flatbed, 1.0f);

    int forkAttaches = 0;
    auto forklift = Carrier(7, forks, forkAttaches);
    bus.Publish(World::ParentObjectByIds(7, vehicle->Id()));
    // The forklift listens after the view, so it completes in the nested and in the first delivery.
    EXPECT_EQ(forkAttaches, 2);
    ExpectAttachedAtOrigin(view, forks, 1.0f);
    EXPECT_EQ(sibling.GetTransform().SiblingIndex(), 1u);
}

TEST_F(AttachHandshakeTest, ACarrierSubscribedAfterTheChildAttachesTwiceWithTheSameResult) {
    Transform& early = Point("Early", {1, 0, 0}, 1.0f);
    int earlyAttaches = 0;
    // This carrier listens before the view exists. It hears the message while the child is still
    // unknown and does nothing, then attaches once in the nested delivery.
    auto before = Carrier(7, early, earlyAttaches);
    auto vehicle = stage.Vehicle(41, "Pickup", {"Hood"});
    stage.Views().Spawn(vehicle);
    Transform& late = Point("Late", {3, 0, 0}, 0.5f);

    bus.Publish(World::ParentObjectByIds(7, vehicle->Id()));
    EXPECT_EQ(earlyAttaches, 1);
    ExpectAttachedAtOrigin(*vehicle->BehaviorTransform, early, 1.0f);

    int lateSameAttaches = 0;
    // Listening after the view, it attaches in the nested delivery and again when the first one
    // reaches it, the record being ready by then. The second time changes nothing: parent, index
    // and scale come out the same.
    auto subscribedLater = Carrier(9, late, lateSameAttaches);
    bus.Publish(World::ParentObjectByIds(9, vehicle->Id()));
    EXPECT_EQ(lateSameAttaches, 2);
    EXPECT_EQ(earlyAttaches, 1) << "a carrier of another id stays out of it";
    ExpectAttachedAtOrigin(*vehicle->BehaviorTransform, late, 1.0f);
}

TEST_F(AttachHandshakeTest, NoSpawnedViewOfTheChildIdMeansNothingIsAttached) {
    Transform& forks = Point("ForksPosition", {0, 0, 0}, 1.0f);
    int attaches = 0;
    auto forklift = Carrier(7, forks, attaches);
    auto vehicle = stage.Vehicle(41, "Pickup", {"Hood"});
    JunkVehicleBehavior& view = stage.Views().Spawn(vehicle);
    // Compared after each case, as a zero count alone would not show a view moved by other means.
    Transform* before = view.GetTransform().Parent();

    struct Case {
        const char* Name;
        bool Despawn;
        std::int64_t ChildId;
    };
    // The cases share one view and run in order: the second returns it to the pool, so the first
    // has to come before it.
    const Case cases[] = {{"an id nobody shows", false, 999},
                          {"a returned view keeps its data", true, vehicle->Id()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Despawn)
            stage.Views().Despawn(view);
        bus.Publish(World::ParentObjectByIds(7, c.ChildId));
        EXPECT_EQ(attaches, 0);
        EXPECT_EQ(view.GetTransform().Parent(), before);
    }
}

TEST_F(AttachHandshakeTest, ARecordKeepsItsFirstChild) {
    auto& a = stage.Yard.Stage.Scene().CreateObject("A").GetTransform();
    auto& b = stage.Yard.Stage.Scene().CreateObject("B").GetTransform();
    World::ParentObjectByIds record(1, 2);
    EXPECT_FALSE(record.IsChildReady());
    EXPECT_TRUE(record.SetChildTransform(a));
    // The second child is refused and the first stays, so a repeated answer can't redirect an
    // attach under way.
    EXPECT_FALSE(record.SetChildTransform(b));
    EXPECT_EQ(record.ChildTransform(), &a);
    EXPECT_TRUE(record.IsChildReady());
    // Readiness follows the child's life and not just the stored pointer: once the object is
    // destroyed, the record counts as not ready again.
    a.Object().Destroy();
    EXPECT_FALSE(record.IsChildReady());
}

} // namespace
} // namespace App::Tests
