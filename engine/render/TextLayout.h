#pragma once

#include "engine/core/RectTransform.h"
#include "engine/math/Color.h"
#include "engine/render/IFont.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

#include <glm/glm.hpp>
#include <string_view>
#include <vector>

namespace engine::render {

class SpriteCatalog;

// One glyph or inline sprite placed by the layout, relative to the label's pivot (y up).
struct TextQuad {
    core::Rect Box;
    glm::vec2 UvMin{0.0f};
    glm::vec2 UvMax{0.0f};
    ui::Color32 Color;
    TextureId Texture = WhiteTexture;
};

struct TextStyle {
    float FontSize = 36.0f;
    math::Color Color = math::Color::White();
    ui::TextAnchor Alignment = ui::TextAnchor::UpperLeft;
    bool RichText = true;
    // Breaks lines at spaces (or inside a word longer than the line) to fit the area's width.
    bool Wrap = true;
};

// Lays out a label: UTF-8 text, rich-text colour and size tags and inline sprites, explicit line
// breaks, wrapping to the area's width and alignment inside the area. Glyphs that the font cannot
// show come out as '?'; sprites the catalog does not know are left out. The object keeps its
// scratch lists, so laying out labels every frame allocates nothing once they have grown.
class TextLayout {
public:
    // Appends the placed quads to `out`; returns the size of the laid-out block.
    glm::vec2 Layout(std::string_view text, const TextStyle& style, const core::Rect& area, const IFont& font,
                     const SpriteCatalog* sprites, std::vector<TextQuad>& out);

    // The block's size with no wrapping (what the label would like to be).
    glm::vec2 Measure(std::string_view text, const TextStyle& style, const IFont& font,
                      const SpriteCatalog* sprites);

private:
    struct Item {
        char32_t Code = 0;
        float Size = 0.0f;
        ui::Color32 Color;
        Glyph Shape;
        TextureId Texture = WhiteTexture;
    };
    struct Line {
        std::size_t First = 0;
        std::size_t End = 0; // one past the last item drawn on the line
        float Width = 0.0f;
        float Ascent = 0.0f;
        float Height = 0.0f;
    };

    void Collect(std::string_view text, const TextStyle& style, const IFont& font,
                 const SpriteCatalog* sprites);
    void AddItem(char32_t code, float size, ui::Color32 color, const IFont& font);
    void BreakLines(float maxWidth, const TextStyle& style, const IFont& font);

    std::vector<ui::RichTextRun> _runs;
    std::vector<Item> _items;
    std::vector<Line> _lines;
};

// Decodes one UTF-8 code point at `at` and moves past it; a broken sequence reads as U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& at);

} // namespace engine::render
