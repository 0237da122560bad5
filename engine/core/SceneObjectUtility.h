#pragma once

#include <glm/vec3.hpp>

namespace engine::core {

class SceneObject;
class Transform;

// Re-parenting and placement helpers shared by carriers, yard spots and floating texts. Each works
// whatever the child's previous parent was (also when the parent already holds it) and leaves the
// child's active state and layer alone. A move that would make a cycle or cross scenes is refused
// by Transform::SetParent (logged) and the helper then returns false without touching the child.

// The child becomes the parent's first child at its local origin with identity local rotation; its
// world scale stays what it was (the local scale is recomputed, not reset).
bool AttachFirstChildAtOrigin(Transform& child, Transform& parent);
bool AttachFirstChildAtOrigin(SceneObject& child, SceneObject& parent);

// As AttachFirstChildAtOrigin, but the child becomes the parent's last child.
bool AttachLastChildAtOrigin(Transform& child, Transform& parent);
bool AttachLastChildAtOrigin(SceneObject& child, SceneObject& parent);

// The child becomes the parent's last child and the numbers of its world position before the move
// become its local position under the parent (a text spawned at (0, 1, 0) ends one unit above the
// parent's origin). Local rotation and local scale keep their numbers too.
bool AttachLastChildKeepNumbers(Transform& child, Transform& parent);
bool AttachLastChildKeepNumbers(SceneObject& child, SceneObject& parent);

// Moves the object to the other's world position, copies the other's local scale and turns the
// object to face the other's forward (Y up). The object keeps its parent.
void PlaceAt(Transform& object, const Transform& other);
void PlaceAt(SceneObject& object, const SceneObject& other);

// Turns the object so that its forward (+Z) points along `forward`, with Y up. A zero or non-finite
// direction leaves the rotation alone; a straight up or down direction keeps the up axis sensible.
void SetForward(Transform& object, const glm::vec3& forward);

} // namespace engine::core
