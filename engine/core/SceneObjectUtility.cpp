#include "engine/core/SceneObjectUtility.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace engine::core {

namespace {

bool AttachAtOrigin(Transform& child, Transform& parent, bool first) {
    // Keeping the world values first is what keeps the world scale; the position and rotation are
    // then overwritten anyway.
    if (!child.SetParent(&parent, true)) {
        return false;
    }
    if (first) {
        child.SetAsFirstSibling();
    } else {
        child.SetAsLastSibling();
    }
    child.SetLocalPosition(glm::vec3(0.0f));
    child.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return true;
}

// Rotation whose +Z points along the (non-zero) direction with Y up; looking straight up or down
// leaves the yaw undefined, so Z serves as the up axis then.
glm::quat LookRotation(const glm::vec3& direction, float length) {
    const glm::vec3 forward = direction / length;
    glm::vec3 up(0.0f, 1.0f, 0.0f);
    if (std::abs(glm::dot(forward, up)) > 0.9999f) {
        up = glm::vec3(0.0f, 0.0f, forward.y > 0.0f ? -1.0f : 1.0f);
    }
    return glm::quatLookAtLH(forward, up);
}

} // namespace

bool AttachFirstChildAtOrigin(Transform& child, Transform& parent) {
    return AttachAtOrigin(child, parent, true);
}

bool AttachFirstChildAtOrigin(SceneObject& child, SceneObject& parent) {
    return AttachAtOrigin(child.GetTransform(), parent.GetTransform(), true);
}

bool AttachLastChildAtOrigin(Transform& child, Transform& parent) {
    return AttachAtOrigin(child, parent, false);
}

bool AttachLastChildAtOrigin(SceneObject& child, SceneObject& parent) {
    return AttachAtOrigin(child.GetTransform(), parent.GetTransform(), false);
}

bool AttachLastChildKeepNumbers(Transform& child, Transform& parent) {
    const glm::vec3 numbers = child.Position();
    if (!child.SetParent(&parent, false)) {
        return false;
    }
    child.SetAsLastSibling();
    child.SetLocalPosition(numbers);
    return true;
}

bool AttachLastChildKeepNumbers(SceneObject& child, SceneObject& parent) {
    return AttachLastChildKeepNumbers(child.GetTransform(), parent.GetTransform());
}

void PlaceAt(Transform& object, const Transform& other) {
    object.SetPosition(other.Position());
    object.SetLocalScale(other.LocalScale());
    SetForward(object, other.Forward());
}

void SetForward(Transform& object, const glm::vec3& forward) {
    const float length = glm::length(forward);
    if (!(length > 0.0f) || !std::isfinite(length)) {
        return;
    }
    object.SetRotation(LookRotation(forward, length));
}

void PlaceAt(SceneObject& object, const SceneObject& other) {
    PlaceAt(object.GetTransform(), other.GetTransform());
}

} // namespace engine::core
