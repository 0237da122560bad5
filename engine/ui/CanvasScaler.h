#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine::ui {

// Fits a canvas laid out for a reference resolution to the screen: the scale keeps the whole
// reference area visible (the smaller of the two ratios), and the canvas grows along the other
// axis, so anchored widgets move out to the screen's edges and nothing is cut off or letterboxed.
class CanvasScaler : public core::Component {
public:
    static constexpr glm::vec2 DefaultReferenceResolution{1080.0f, 1920.0f};

    const glm::vec2& ReferenceResolution() const { return _reference; }
    void SetReferenceResolution(const glm::vec2& size); // both sides positive, else refused

    // The scale factor and canvas size for a screen of that many pixels.
    float ScaleFor(const glm::vec2& screenPixels) const;
    // Sizes and scales the canvas on this object for the screen.
    void Apply(const glm::vec2& screenPixels);

private:
    glm::vec2 _reference = DefaultReferenceResolution;
    glm::vec2 _applied{-1.0f};
};

} // namespace engine::ui
