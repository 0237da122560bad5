#pragma once

#include <cstddef>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::core {

class SceneObject;

// Euler angles in degrees, applied as roll about Z, then pitch about X, then yaw about Y.
glm::quat EulerRotation(const glm::vec3& degrees);

// Position, rotation and scale of a scene object, relative to its parent, with the parent's
// ordered children. World values are cached and recomputed only after something above changed.
// Y is up and +Z is forward; scale is composed per axis (no shear), like a lossy world scale.
class Transform {
public:
    explicit Transform(SceneObject& object)
        : _object(&object) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Object() const { return *_object; }

    // Local values (relative to the parent).
    const glm::vec3& LocalPosition() const { return _localPosition; }
    const glm::quat& LocalRotation() const { return _localRotation; }
    const glm::vec3& LocalScale() const { return _localScale; }
    void SetLocalPosition(const glm::vec3& position);
    void SetLocalRotation(const glm::quat& rotation);
    void SetLocalScale(const glm::vec3& scale);
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // World values.
    const glm::vec3& Position() const;
    const glm::quat& Rotation() const;
    const glm::vec3& LossyScale() const;
    void SetPosition(const glm::vec3& position);
    void SetRotation(const glm::quat& rotation);
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
    void Translate(const glm::vec3& worldDelta) { SetPosition(Position() + worldDelta); }

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0.0f, 0.0f, 1.0f); }
    glm::vec3 Back() const { return -Forward(); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1.0f, 0.0f, 0.0f); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0.0f, 1.0f, 0.0f); }

    glm::vec3 TransformPoint(const glm::vec3& localPoint) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& worldPoint) const;
    glm::vec3 TransformDirection(const glm::vec3& localDirection) const {
        return Rotation() * localDirection;
    }

    // Hierarchy. A null parent puts the object at the top of its scene. Returns false (and logs)
    // when the parent would make a cycle or lives in another scene.
    Transform* Parent() const { return _parent; }
    bool SetParent(Transform* parent, bool keepWorldPosition = true);
    std::size_t ChildCount() const { return _children.size(); }
    Transform& GetChild(std::size_t index) const { return *_children.at(index); }
    const std::vector<Transform*>& Children() const { return _children; }
    bool IsChildOf(const Transform& ancestor) const; // true for itself, as for a descendant
    // Changes whenever a child is added, removed or moved among its siblings; what is cached by the
    // list of children stays valid while the number stays the same.
    std::uint64_t ChildrenVersion() const { return _childrenVersion; }

    // Place among the siblings (the scene's top-level objects for a parentless transform).
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // A child by name path relative to this transform, as in "Panel/Buttons/Close"; null when absent.
    Transform* Find(std::string_view path) const;

    // Changes whenever the world pose is worked out anew (after this transform or one above it
    // moved), and never repeats, even across transforms: what a drawing caches by it stays valid
    // while the number stays the same.
    std::uint64_t WorldVersion() const {
        UpdateWorld();
        return _worldVersion;
    }

private:
    friend class SceneObject;
    friend class Scene;

    void MarkDirty();
    void UpdateWorld() const;
    // True when the parent (if any) neither rotates nor scales; its world pose is worked out.
    bool ParentOnlyMoves() const;
    std::vector<Transform*>& Siblings() const;
    // The sibling list is about to change: its owner's children version moves on.
    void SiblingsChanged() const;

    SceneObject* _object;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    std::uint64_t _childrenVersion = 0;

    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};

    // Invariant: when a transform is dirty, every transform below it is dirty too.
    mutable bool _dirty = true; // a new transform works its pose out (and gets its version) when first asked
    mutable glm::vec3 _worldPosition{0.0f};
    mutable glm::quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 _lossyScale{1.0f};
    mutable std::uint64_t _worldVersion = 0;
    // The world pose only moves (no rotation, unit scale), as most containers do: children skip the
    // rotation and scale maths.
    mutable bool _worldTranslationOnly = false;
};

} // namespace engine::core
