/*
 * Sizes and places a root canvas from two stored values, its size in canvas units and its scale.
 * Awake and both setters end in Place, which leaves nested canvases alone. Walks up the parents
 * decide which canvas is the root.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/RectTransform.h"

#include <cmath>

namespace engine::ui {

void Canvas::Awake() {
    SetScreenSize(_screenSize);
}

core::RectTransform& Canvas::Rect() {
    if (auto* rect = GetComponent<core::RectTransform>()) {
        return *rect;
    }
    return Object().AddComponent<core::RectTransform>();
}

void Canvas::SetScreenSize(const glm::vec2& size) {
    _screenSize = glm::max(size, glm::vec2(0.0f));
    Place();
}

void Canvas::SetScaleFactor(float factor) {
    if (std::isfinite(factor) && factor > 0.0f) {
        _scaleFactor = factor;
        Place();
    }
}

void Canvas::Place() {
    if (!IsRootCanvas()) {
        return; // a nested canvas is laid out by its parent
    }
    core::RectTransform& rect = Rect();
    rect.SetSizeDelta(_screenSize);
    core::Transform& transform = GetTransform();
    if (transform.LocalScale() != glm::vec3(_scaleFactor)) {
        transform.SetLocalScale(glm::vec3(_scaleFactor));
    }
    // World position of the pivot that puts the bottom-left corner at the origin: pivot 0.5, size
    // 1920x1080 and scale 0.5 give (480, 270).
    const glm::vec2 position = rect.Pivot() * _screenSize * _scaleFactor;
    transform.SetPosition({position.x, position.y, transform.Position().z});
}

bool Canvas::IsRootCanvas() const {
    for (const core::Transform* node = GetTransform().Parent(); node != nullptr; node = node->Parent()) {
        if (node->Object().GetComponent<Canvas>() != nullptr) {
            return false;
        }
    }
    return true;
}

Canvas* Canvas::RootCanvasOf(const core::SceneObject& object) {
    Canvas* found = nullptr;
    for (const core::Transform* node = &object.GetTransform(); node != nullptr; node = node->Parent()) {
        if (auto* canvas = node->Object().GetComponent<Canvas>()) {
            // No early exit: a later hit lies further up, so the outermost canvas wins.
            found = canvas;
        }
    }
    return found;
}

} // namespace engine::ui
