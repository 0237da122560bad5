#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

#include <string>

namespace engine::render {

// A text drawn in the world (floating notifications). Rich-text tags such as "<sprite index=44>"
// or "<color=#fff>" stay in Text verbatim; the renderer interprets them. Alpha is the label's own
// fade on top of the colour's alpha, so a tween can fade it without touching the colour.
class TextLabel3D final : public core::Component {
public:
    std::string Text;
    math::Color Color = math::Color::White();
    float Alpha = 1.0f;
    float FontSize = 1.0f;

    void SetText(std::string text) { Text = std::move(text); }
    void SetColor(const math::Color& color) { Color = color; }
    void SetAlpha(float alpha) { Alpha = alpha; }
    // The colour as drawn: the colour's alpha times the label's alpha.
    math::Color DrawnColor() const { return Color.WithAlpha(Color.A * Alpha); }
};

} // namespace engine::render
