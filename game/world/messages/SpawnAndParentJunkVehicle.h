#pragma once

// A truck carrier shows a vehicle on its flatbed: the truck entity publishes the record with its id,
// the truck's view completes it with its attach point and its vehicle-view pool.
#include "game/model/jobs/SpawnAndParentJunkVehicle.h"
#include "game/world/yard/JunkVehicleBehavior.h"

#include "engine/rx/Subscription.h"

#include <functional>

namespace engine::core {
class Transform;
}
namespace engine::rx {
class MessageBus;
}

namespace App::World {

// Spawns a view of the message's vehicle from `pool` and makes it the first child of `parent` at its
// origin (as a carrier attaches a child); returns the view.
JunkVehicleBehavior& Complete(const SpawnAndParentJunkVehicle& message, engine::core::Transform& parent,
                              JunkVehicleBehavior::Pool& pool);

// Carrier side: every record whose ParentId passes `isCarrier` is completed under the transform
// `attachPoint` returns (none: no view is spawned); `spawned` (optional) receives each view.
[[nodiscard]] engine::rx::Subscription
ReceiveSpawnAndParent(engine::rx::MessageBus& bus, std::function<bool(std::int64_t)> isCarrier,
                      std::function<engine::core::Transform*()> attachPoint, JunkVehicleBehavior::Pool& pool,
                      std::function<void(JunkVehicleBehavior&)> spawned = {});

} // namespace App::World
