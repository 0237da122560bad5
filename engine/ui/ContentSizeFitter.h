#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine::ui {

// Sizes its own rectangle to the preferred size of the layout group beside it, on the chosen axes.
// The group applies it during each rebuild, before it places the children.
class ContentSizeFitter : public core::Component {
public:
    enum class FitMode { Unconstrained, PreferredSize };

    FitMode HorizontalFit() const { return _fit[0]; }
    void SetHorizontalFit(FitMode mode) { _fit[0] = mode; }
    FitMode VerticalFit() const { return _fit[1]; }
    void SetVerticalFit(FitMode mode) { _fit[1] = mode; }

    // Rebuilds the layout group beside it, which sizes this rectangle; nothing without one.
    void Apply();
    // Gives the rectangle `preferred` on every fitted axis.
    void ApplySize(const glm::vec2& preferred);

private:
    FitMode _fit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

} // namespace engine::ui
