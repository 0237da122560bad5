#pragma once

#include "engine/rx/Subscription.h"

#include <cstdint>
#include <functional>

namespace engine::core {
class Transform;
}
namespace engine::rx {
class MessageBus;
}

namespace App::World {

// The attach handshake between a carrier (forklift, tow truck) and the view of what it carries. The
// carrier publishes the record with both ids; the view showing ChildId fills in its transform and
// publishes the same record again from inside that delivery, so every carrier with ParentId sees it
// ready and attaches the child under its attach point. The whole exchange is over when the carrier's
// Publish returns. The record is answered in place while it is delivered, hence the mutable field.
class ParentObjectByIds {
public:
    ParentObjectByIds(std::int64_t parentId, std::int64_t childId)
        : ParentId(parentId)
        , ChildId(childId) {}

    const std::int64_t ParentId;
    const std::int64_t ChildId;

    // A child transform is present and its object is not being destroyed.
    bool IsChildReady() const;
    // Stores the child's transform; false (and nothing changes) when the record already has one.
    bool SetChildTransform(engine::core::Transform& childTransform) const;
    // The child's side in one call: stores the transform and re-publishes this record on `bus`.
    void Answer(engine::rx::MessageBus& bus, engine::core::Transform& childTransform) const;
    // Makes the child the first child of `parent`, at its origin with identity local rotation and
    // its world size kept. Nothing happens while the child is not ready.
    void Complete(engine::core::Transform& parent) const;

    engine::core::Transform* ChildTransform() const { return _childTransform; }

private:
    mutable engine::core::Transform* _childTransform = nullptr;
};

// Which ids a listener answers to; checked at every delivery, so it may follow a view's respawns.
using EntityIdFilter = std::function<bool(std::int64_t)>;

// Carrier side: every ready record whose ParentId passes `isCarrier` is completed under the transform
// `attachPoint` returns (none: nothing is attached).
[[nodiscard]] engine::rx::Subscription
ReceiveAsCarrier(engine::rx::MessageBus& bus, EntityIdFilter isCarrier,
                 std::function<engine::core::Transform*()> attachPoint);

// Child side: every record whose ChildId passes `isChild` is answered with `child`.
[[nodiscard]] engine::rx::Subscription ReceiveAsChild(engine::rx::MessageBus& bus, EntityIdFilter isChild,
                                                      engine::core::Transform& child);

} // namespace App::World
