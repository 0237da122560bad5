/*
 * Converts between world space, screen pixels and clip space for an orthographic view. The
 * conversions read the object's transform at call time and share one scale, with _orthographicSize
 * as half the height and that times Aspect() as half the width. The setters keep these divisors
 * positive.
 */
#include "engine/camera/Camera.h"

#include "engine/core/Transform.h"

#include <cmath>

namespace engine::camera {

void Camera::SetOrthographicSize(float size) {
    if (std::isfinite(size) && size > 0.0f) {
        _orthographicSize = size;
    }
}

void Camera::SetScreenSize(const glm::vec2& pixels) {
    if (std::isfinite(pixels.x) && std::isfinite(pixels.y) && pixels.x > 0.0f && pixels.y > 0.0f) {
        _screenSize = pixels;
    }
}

// With a 1920x1080 screen and size 5, pixel x 1440 becomes 0.5 and then about 4.44 units along
// Right, and pixel y 270 becomes -2.5 units along Up.
glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screenPoint) const {
    const core::Transform& transform = GetTransform();
    // -1..1 across the screen, then world units on the view plane.
    const float x = (screenPoint.x / _screenSize.x * 2.0f - 1.0f) * _orthographicSize * Aspect();
    const float y = (screenPoint.y / _screenSize.y * 2.0f - 1.0f) * _orthographicSize;
    return transform.Position() + transform.Right() * x + transform.Up() * y +
           transform.Forward() * screenPoint.z;
}

// The direction is the same for every pixel because the view has no perspective; only the origin
// moves.
physics::Ray Camera::ScreenPointToRay(const glm::vec2& screenPoint) const {
    return {ScreenToWorldPoint(glm::vec3(screenPoint, NearClip)), GetTransform().Forward()};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& worldPoint) const {
    const core::Transform& transform = GetTransform();
    const glm::vec3 offset = worldPoint - transform.Position();
    const float x = glm::dot(offset, transform.Right()) / (_orthographicSize * Aspect());
    const float y = glm::dot(offset, transform.Up()) / _orthographicSize;
    return {(x + 1.0f) * 0.5f * _screenSize.x, (y + 1.0f) * 0.5f * _screenSize.y,
            glm::dot(offset, transform.Forward())};
}

glm::mat4 Camera::ViewProjection() const {
    const core::Transform& transform = GetTransform();
    const glm::vec3 right = transform.Right();
    const glm::vec3 up = transform.Up();
    const glm::vec3 forward = transform.Forward();
    const glm::vec3 eye = transform.Position();
    // Rows: right, up and forward scaled to -1..1; depth maps NearClip..FarClip to -1..1.
    const float halfWidth = _orthographicSize * Aspect();
    const float depthScale = 2.0f / (FarClip - NearClip);
    // glm indexes by column first, so m[c][0] is row 0 and m[3] holds the translation. A depth
    // equal to NearClip comes out as -1, FarClip as 1.
    glm::mat4 m(0.0f);
    for (int c = 0; c < 3; ++c) {
        m[c][0] = right[c] / halfWidth;
        m[c][1] = up[c] / _orthographicSize;
        m[c][2] = forward[c] * depthScale;
    }
    m[3][0] = -glm::dot(right, eye) / halfWidth;
    m[3][1] = -glm::dot(up, eye) / _orthographicSize;
    m[3][2] = -glm::dot(forward, eye) * depthScale - (FarClip + NearClip) / (FarClip - NearClip);
    m[3][3] = 1.0f;
    return m;
}

} // namespace engine::camera
