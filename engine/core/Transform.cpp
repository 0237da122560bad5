/*
 * Keeps each object's pose in a tree, storing local values and deriving world values on demand.
 * Setters write a local value and mark the subtree dirty; a world getter calls UpdateWorld, which
 * brings the parent up to date first, composes the pose and clears the flag. World setters go the
 * other way, turning the wanted pose into local values through the parent's. SetParent and
 * SetSiblingIndex edit the sibling list, which is the parent's children or the scene's roots.
 */
#include "engine/core/Transform.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Log.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <string>

namespace engine::core {

namespace {

// Dividing by a zero scale axis would give infinities; such an axis collapses to zero instead.
glm::vec3 SafeDivide(const glm::vec3& value, const glm::vec3& by) {
    glm::vec3 result(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        result[axis] = by[axis] == 0.0f ? 0.0f : value[axis] / by[axis];
    }
    return result;
}

} // namespace

void Transform::SetLocalPosition(const glm::vec3& position) {
    _localPosition = position;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    // A quaternion off unit length would distort the points it turns, so the length is taken out
    // on entry.
    _localRotation = glm::normalize(rotation);
    MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
    _localScale = scale;
    MarkDirty();
}

glm::quat EulerRotation(const glm::vec3& degrees) {
    const glm::vec3 radians = glm::radians(degrees);
    const glm::quat yaw = glm::angleAxis(radians.y, glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat pitch = glm::angleAxis(radians.x, glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::quat roll = glm::angleAxis(radians.z, glm::vec3(0.0f, 0.0f, 1.0f));
    // The rightmost factor acts first. With degrees (0, 90, 90) the roll takes +X to +Y and the
    // yaw leaves it there; yaw first would have ended at -Z.
    return yaw * pitch * roll;
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(EulerRotation(degrees));
}

const glm::vec3& Transform::Position() const {
    UpdateWorld();
    return _worldPosition;
}

const glm::quat& Transform::Rotation() const {
    UpdateWorld();
    return _worldRotation;
}

const glm::vec3& Transform::LossyScale() const {
    UpdateWorld();
    return _lossyScale;
}

bool Transform::ParentOnlyMoves() const {
    if (_parent == nullptr) {
        return true;
    }
    // The flag read next is part of the cached world pose, so the parent has to be brought up to
    // date before it.
    _parent->UpdateWorld();
    return _parent->_worldTranslationOnly;
}

void Transform::SetPosition(const glm::vec3& position) {
    if (!ParentOnlyMoves()) {
        SetLocalPosition(_parent->InverseTransformPoint(position));
    } else {
        // ParentOnlyMoves has just updated the parent, so its cached position can be read
        // directly. Parent at (5, 0, 0) and target (7, 1, 0) give local (2, 1, 0).
        SetLocalPosition(_parent != nullptr ? position - _parent->_worldPosition : position);
    }
}

void Transform::SetRotation(const glm::quat& rotation) {
    // World rotation is parent times local, so the parent's inverse goes on the left. A parent
    // yawed 90 degrees and a wanted yaw of 120 leave a local yaw of 30.
    SetLocalRotation(ParentOnlyMoves() ? rotation : glm::inverse(_parent->Rotation()) * rotation);
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& localPoint) const {
    UpdateWorld();
    // Scale, then turn, then move. With position (1, 0, 0), yaw 90 and scale 2, the point (0, 0,
    // 1) becomes (0, 0, 2), then (2, 0, 0), then (3, 0, 0).
    return _worldPosition + _worldRotation * (_lossyScale * localPoint);
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& worldPoint) const {
    UpdateWorld();
    // Undoes TransformPoint step by step in reverse. On an axis of zero scale the result is 0, so
    // such a point does not survive the round trip.
    return SafeDivide(glm::inverse(_worldRotation) * (worldPoint - _worldPosition), _lossyScale);
}

bool Transform::SetParent(Transform* parent, bool keepWorldPosition) {
    // Staying under the same parent changes nothing, neither the place among the siblings nor the
    // local values, whatever keepWorldPosition says.
    if (parent == _parent) {
        return true;
    }
    if (parent != nullptr && &parent->Object().GetScene() != &Object().GetScene()) {
        io::Log::Error("Transform.SetParent: " + Object().Name() + " cannot move under " +
                       parent->Object().Name() + " of another scene");
        return false;
    }
    // IsChildOf is also true for the transform itself, so this refuses self-parenting as well as
    // cycles.
    if (parent != nullptr && parent->IsChildOf(*this)) {
        io::Log::Error("Transform.SetParent: " + Object().Name() + " cannot move under its own child " +
                       parent->Object().Name());
        return false;
    }
    // Copies taken while the old parent is still linked; the getters return references to cached
    // members that the next update overwrites.
    const glm::vec3 worldPosition = Position();
    const glm::quat worldRotation = Rotation();
    const glm::vec3 worldScale = LossyScale();

    // Siblings and SiblingsChanged both go by _parent, so they are called once before it changes
    // and once after, to reach the old list and the new one.
    auto& oldSiblings = Siblings();
    SiblingsChanged();
    oldSiblings.erase(std::find(oldSiblings.begin(), oldSiblings.end(), this));
    _parent = parent;
    SiblingsChanged();
    Siblings().push_back(this);

    if (keepWorldPosition) {
        if (parent != nullptr) {
            _localPosition = parent->InverseTransformPoint(worldPosition);
            _localRotation = glm::normalize(glm::inverse(parent->Rotation()) * worldRotation);
            // World scale 2 under a parent of scale 4 gives local scale 0.5; a zero axis of the
            // parent gives 0.
            _localScale = SafeDivide(worldScale, parent->LossyScale());
        } else {
            _localPosition = worldPosition;
            _localRotation = worldRotation;
            _localScale = worldScale;
        }
    }
    _dirty = false; // force the walk below even if this subtree was already dirty
    MarkDirty();
    Object().GetScene().ChangeActive(Object());
    return true;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* node = this; node != nullptr; node = node->_parent) {
        if (node == &ancestor) {
            return true;
        }
    }
    return false;
}

std::vector<Transform*>& Transform::Siblings() const {
    return _parent != nullptr ? _parent->_children : _object->GetScene()._roots;
}

void Transform::SiblingsChanged() const {
    // Versions never repeat across transforms, so a transform destroyed and another made at its
    // address can never be taken for it.
    static std::uint64_t nextVersion = 0;
    // The scene's roots have no owning transform, so a change among them moves no version.
    if (_parent != nullptr) {
        _parent->_childrenVersion = ++nextVersion;
    }
}

std::size_t Transform::SiblingIndex() const {
    const auto& siblings = Siblings();
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
    auto& siblings = Siblings();
    const auto current = std::find(siblings.begin(), siblings.end(), this);
    const auto from = static_cast<std::size_t>(current - siblings.begin());
    // An index past the end means the last place. The list holds at least this transform, so the
    // subtraction cannot wrap.
    const std::size_t to = std::min(index, siblings.size() - 1);
    if (from != to) {
        SiblingsChanged();
    }
    if (from < to) {
        // Moving A from 0 to 2 in A B C D rotates the first three and gives B C A D.
        std::rotate(current, current + 1, siblings.begin() + static_cast<std::ptrdiff_t>(to) + 1);
    } else if (to < from) {
        // Moving D from 3 to 1 in A B C D rotates the last three and gives A D B C.
        std::rotate(siblings.begin() + static_cast<std::ptrdiff_t>(to), current, current + 1);
    }
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(Siblings().size() - 1);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* node = this;
    // An empty path returns this transform. Each step takes the first live child of that name and
    // does not go back to try a later namesake if the rest of the path fails.
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const Transform* child : node->_children) {
            if (child->Object().Name() == segment && !child->Object().IsDestroyed()) {
                next = child;
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        node = next;
    }
    return const_cast<Transform*>(node);
}

void Transform::MarkDirty() {
    // Everything below a dirty transform is dirty already, so several moves between two reads cost
    // one walk of the subtree.
    if (_dirty) {
        return;
    }
    _dirty = true;
    for (Transform* child : _children) {
        child->MarkDirty();
    }
}

void Transform::UpdateWorld() const {
    if (!_dirty) {
        return;
    }
    // The comma runs the parent's update before its flag is read, and the branch below relies on
    // that update too.
    if (_parent != nullptr && (_parent->UpdateWorld(), !_parent->_worldTranslationOnly)) {
        _worldPosition =
            _parent->_worldPosition + _parent->_worldRotation * (_parent->_lossyScale * _localPosition);
        // Normalizing at each level keeps rounding errors from growing down a deep chain.
        _worldRotation = glm::normalize(_parent->_worldRotation * _localRotation);
        _lossyScale = _parent->_lossyScale * _localScale;
    } else if (_parent != nullptr) {
        _worldPosition = _parent->_worldPosition + _localPosition;
        _worldRotation = _localRotation;
        _lossyScale = _localScale;
    } else {
        _worldPosition = _localPosition;
        _worldRotation = _localRotation;
        _lossyScale = _localScale;
    }
    // The scene runs on one thread; the count is shared so that no two poses ever get one number.
    static std::uint64_t nextVersion = 0;
    _worldVersion = ++nextVersion;
    // The comparison is exact on purpose of correctness: a nearly identity pose just takes the
    // full maths in its children.
    _worldTranslationOnly = _worldRotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f) && _lossyScale == glm::vec3(1.0f);
    _dirty = false;
}

} // namespace engine::core
