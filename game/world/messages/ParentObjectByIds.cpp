/*
 * Lets a carried object find its carrier by ids alone, through two deliveries of one record on the
 * bus. For ids (7, 42), the carrier with id 7 skips the first delivery because no child is set;
 * the listener for 42 answers with its transform, and the nested delivery lets carrier 7 attach
 * it.
 */
#include "game/world/messages/ParentObjectByIds.h"

#include "engine/core/SceneObject.h"
#include "engine/core/SceneObjectUtility.h"
#include "engine/core/Transform.h"
#include "engine/rx/MessageBus.h"

#include <utility>

namespace App::World {

bool ParentObjectByIds::IsChildReady() const {
    return _childTransform != nullptr && !_childTransform->Object().IsDestroyed();
}

bool ParentObjectByIds::SetChildTransform(engine::core::Transform& childTransform) const {
    // A record that already has its child keeps it, so it can never attach two.
    if (_childTransform != nullptr)
        return false;
    _childTransform = &childTransform;
    return true;
}

// The transform is stored before publishing, so listeners of the nested delivery find the record
// ready. A record that already has a child is not published again, which keeps the exchange from
// recursing.
void ParentObjectByIds::Answer(engine::rx::MessageBus& bus, engine::core::Transform& childTransform) const {
    if (SetChildTransform(childTransform))
        bus.Publish(*this);
}

void ParentObjectByIds::Complete(engine::core::Transform& parent) const {
    if (!IsChildReady())
        return;
    engine::core::AttachFirstChildAtOrigin(*_childTransform, parent);
}

engine::rx::Subscription ReceiveAsCarrier(engine::rx::MessageBus& bus, EntityIdFilter isCarrier,
                                          std::function<engine::core::Transform*()> attachPoint) {
    return bus.Receive<ParentObjectByIds>().Subscribe(
        [isCarrier = std::move(isCarrier),
         attachPoint = std::move(attachPoint)](const ParentObjectByIds& message) {
            // The filter and the attach point are evaluated at delivery, not at subscription. An
            // unready record is the carrier's own request, still waiting for its answer.
            if (!message.IsChildReady() || !isCarrier(message.ParentId))
                return;
            if (engine::core::Transform* parent = attachPoint())
                message.Complete(*parent);
        });
}

engine::rx::Subscription ReceiveAsChild(engine::rx::MessageBus& bus, EntityIdFilter isChild,
                                        engine::core::Transform& child) {
    return bus.Receive<ParentObjectByIds>().Subscribe(
        [&bus, isChild = std::move(isChild), &child](const ParentObjectByIds& message) {
            // The child's own listener sees its re-publish again; a ready record is left alone.
            if (message.IsChildReady() || !isChild(message.ChildId))
                return;
            message.Answer(bus, child);
        });
}

} // namespace App::World
