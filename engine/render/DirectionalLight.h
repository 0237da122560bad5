#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine::render {

// The sun of a scene: it shines along its object's forward. The first active one in the loaded
// scenes lights every camera's picture; without one a soft default light from above is used.
class DirectionalLight final : public core::Component {
public:
    math::Color Color = math::Color::White();
    // The share of a surface's colour it keeps in full shade.
    float Ambient = 0.45f;
    bool Shadows = true;
    float ShadowPlaneY = 0.0f;
    math::Color ShadowColor{0.0f, 0.0f, 0.0f, 0.3f};
    // The width in world units over which a shadow's edge fades out; 0 keeps the edges hard.
    float ShadowSoftness = 0.0f;
};

} // namespace engine::render
