#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/physics/Ray.h"

#include <cstdint>
#include <glm/glm.hpp>

namespace engine::camera {

// An orthographic camera on its object: it looks along the object's forward (+Z) with the object's
// up, wherever the transform puts it. OrthographicSize is half the visible height in world units;
// the visible width follows the screen's aspect. Screen points are pixels with the origin at the
// bottom-left corner and y up, as the UI uses them.
class Camera final : public core::Component {
public:
    static constexpr float DefaultOrthographicSize = 5.0f;

    float OrthographicSize() const { return _orthographicSize; }
    // Sizes that are not positive and finite are refused (kept as they were), so a projection never
    // divides by zero.
    void SetOrthographicSize(float size);

    const glm::vec2& ScreenSize() const { return _screenSize; }
    void SetScreenSize(const glm::vec2& pixels); // both sides positive, else refused
    float Aspect() const { return _screenSize.x / _screenSize.y; }

    float NearClip = 0.3f;
    float FarClip = 1000.0f;
    // Which layers it shows (bit i for layer i); everything by default.
    std::uint32_t CullingMask = 0xFFFFFFFFu;
    // What the picture starts from; a camera that does not clear draws over the one before it.
    math::Color BackgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    bool ClearBackground = true;

    // World to clip space (-1..1 on every axis), as a GPU draws it.
    glm::mat4 ViewProjection() const;

    // The ray through a screen point: it starts on the near plane and runs along the forward.
    physics::Ray ScreenPointToRay(const glm::vec2& screenPoint) const;
    // Pixels in x and y; z is the distance in front of the camera along its forward.
    glm::vec3 WorldToScreenPoint(const glm::vec3& worldPoint) const;
    // The inverse: z is the distance in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screenPoint) const;

private:
    float _orthographicSize = DefaultOrthographicSize;
    glm::vec2 _screenSize{1920.0f, 1080.0f};
};

} // namespace engine::camera
