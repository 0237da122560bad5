/*
 * Draws a segment by moving, turning and stretching one rectangle. Spawn attaches it to the
 * parent, stores the four drawing values and then runs the three Draw steps. Each setter stores
 * its value and reruns just the step that depends on it. DrawPosition and DrawWidth share the
 * local scale, so each writes its own axis and carries the others over.
 */
#include "game/screens/widgets/Line2D.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace App {

void Line2D::Spawn(engine::core::RectTransform& parent, glm::vec2 start, glm::vec2 end, float width,
                   engine::math::Color colour) {
    _rectTransform = GetComponent<engine::core::RectTransform>();
    _image = GetComponent<engine::ui::Image>();
    engine::core::Transform& transform = GetTransform();
    transform.SetParent(&parent.GetTransform());
    // The z of 0 stays for the whole use, while x and y are soon replaced by the length and the
    // width.
    transform.SetLocalScale({1.0f, 1.0f, 0.0f});
    transform.SetPosition(glm::vec3(0.0f));
    _parentRectTransform = &parent;
    // The size is taken once per spawn, and later changes of the ends are scaled by this copy.
    _parentRect = parent.LocalRect();
    _startPosition = start;
    _endPosition = end;
    _lineWidth = width;
    _lineColor = colour;
    DrawPosition();
    DrawWidth();
    DrawColor();
    Object().SetActive(true);
}

void Line2D::Despawn() {
    Object().SetActive(false);
}

void Line2D::color(const engine::math::Color& value) {
    _lineColor = value;
    DrawColor();
}

void Line2D::start(const glm::vec2& value) {
    _startPosition = value;
    DrawPosition();
}

void Line2D::end(const glm::vec2& value) {
    _endPosition = value;
    DrawPosition();
}

void Line2D::width(float value) {
    _lineWidth = value;
    DrawWidth();
}

// With a parent of 200 by 100, a start of (0, 0) and an end of (0.3, 0.8) give q = (60, 80), so
// the length is 100 and the angle about 53 degrees.
void Line2D::DrawPosition() {
    const glm::vec2 size = _parentRect.Size();
    const glm::vec2 p = _startPosition * size;
    const glm::vec2 q = _endPosition * size;
    const glm::vec2 along = q - p;
    const float length = std::hypot(along.x, along.y);
    engine::core::Transform& transform = GetTransform();
    transform.SetLocalPosition({p.x, p.y, 0.0f});
    // A line of no length has no direction: it keeps the one it had.
    if (length > 0.0f) {
        transform.SetLocalRotation(glm::angleAxis(std::atan2(along.y, along.x), glm::vec3(0.0f, 0.0f, 1.0f)));
    }
    const glm::vec3& scale = transform.LocalScale();
    transform.SetLocalScale({length, scale.y, scale.z});
}

void Line2D::DrawWidth() {
    engine::core::Transform& transform = GetTransform();
    const glm::vec3& scale = transform.LocalScale();
    transform.SetLocalScale({scale.x, _lineWidth, scale.z});
}

void Line2D::DrawColor() {
    if (_image != nullptr) {
        _image->SetColor(_lineColor);
    }
}

} // namespace App
