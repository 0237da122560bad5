/*
 * Turns a request to show a vehicle on a carrier into a pooled view hanging under that carrier's
 * attach point. The receiver does the filtering and null checks, then Complete spawns and
 * attaches; a direct caller of Complete must do its own vehicle check.
 */
#include "game/world/messages/SpawnAndParentJunkVehicle.h"

#include "engine/core/SceneObjectUtility.h"
#include "engine/core/Transform.h"
#include "engine/rx/MessageBus.h"

#include <utility>

namespace App::World {

JunkVehicleBehavior& Complete(const SpawnAndParentJunkVehicle& message, engine::core::Transform& parent,
                              JunkVehicleBehavior::Pool& pool) {
    JunkVehicleBehavior& view = pool.Spawn(message.JunkVehicle);
    engine::core::AttachFirstChildAtOrigin(view.GetTransform(), parent);
    return view;
}

engine::rx::Subscription ReceiveSpawnAndParent(engine::rx::MessageBus& bus,
                                               std::function<bool(std::int64_t)> isCarrier,
                                               std::function<engine::core::Transform*()> attachPoint,
                                               JunkVehicleBehavior::Pool& pool,
                                               std::function<void(JunkVehicleBehavior&)> spawned) {
    return bus.Receive<SpawnAndParentJunkVehicle>().Subscribe(
        [isCarrier = std::move(isCarrier), attachPoint = std::move(attachPoint), &pool,
         spawned = std::move(spawned)](const SpawnAndParentJunkVehicle& message) {
            if (message.JunkVehicle == nullptr || !isCarrier(message.ParentId))
                return;
            // The attach point is resolved before the pool is touched, so a carrier without one
            // leaves no unattached view behind.
            engine::core::Transform* parent = attachPoint();
            if (parent == nullptr)
                return;
            JunkVehicleBehavior& view = Complete(message, *parent, pool);
            // An empty std::function throws when called, hence the test. The callback runs after
            // attaching, so it receives the view already in place.
            if (spawned)
                spawned(view);
        });
}

} // namespace App::World
