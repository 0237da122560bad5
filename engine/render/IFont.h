#pragma once

#include "engine/render/DrawList.h"

#include <glm/glm.hpp>

namespace engine::render {

// A glyph at a given pixel size: its box relative to the pen on the baseline (y up), where it sits
// in the font's texture, and how far the pen moves after it.
struct Glyph {
    glm::vec2 Offset{0.0f}; // bottom-left corner of the box from the pen
    glm::vec2 Size{0.0f};
    glm::vec2 UvMin{0.0f};
    glm::vec2 UvMax{0.0f};
    float Advance = 0.0f;
};

// Font metrics and glyph pictures at any pixel size. Text layout needs nothing else, so it runs
// the same with a real font and with the fixed metrics of headless runs.
class IFont {
public:
    virtual ~IFont() = default;
    // Above and below the baseline (both positive), and the distance between baselines.
    virtual float Ascent(float size) const = 0;
    virtual float Descent(float size) const = 0;
    virtual float LineHeight(float size) const = 0;
    // False for a code point the font cannot show (layout then shows '?').
    virtual bool GetGlyph(char32_t codePoint, float size, Glyph& out) const = 0;
    virtual TextureId Texture() const = 0;
};

// Metrics without any font file: every glyph is 0.5 × size wide, the ascent 0.8 × size, the descent
// 0.2 × size, lines 1.2 × size apart; glyphs draw as untextured boxes. For headless runs and tests,
// where exact, easy numbers matter more than the look.
class FixedFont final : public IFont {
public:
    float Ascent(float size) const override { return 0.8f * size; }
    float Descent(float size) const override { return 0.2f * size; }
    float LineHeight(float size) const override { return 1.2f * size; }
    bool GetGlyph(char32_t codePoint, float size, Glyph& out) const override {
        out = Glyph{};
        out.Advance = 0.5f * size;
        if (codePoint != U' ') {
            out.Offset = {0.0f, -0.2f * size};
            out.Size = {0.5f * size, size};
            out.UvMax = glm::vec2(1.0f);
        }
        return codePoint >= 0x20;
    }
    TextureId Texture() const override { return WhiteTexture; }
};

} // namespace engine::render
