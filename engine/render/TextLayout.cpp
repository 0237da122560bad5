/*
 * Turns label text into positioned textured quads in three passes over shared scratch lists.
 * Collect decodes the text, or its rich-text runs, into _items; BreakLines cuts those items into
 * index ranges in _lines; Layout then walks the lines from top to bottom and emits quads. Measure
 * runs the first two passes with wrapping off and only adds up the sizes. Each call overwrites the
 * lists of the call before, so BreakLines must follow the Collect whose items it measures.
 */
#include "engine/render/TextLayout.h"

#include "engine/render/SpriteCatalog.h"

#include <algorithm>
#include <limits>

namespace engine::render {

// Needs at < text.size(), since the lead byte is read unchecked. At least one byte is consumed per
// call, so a loop over broken text still ends.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) {
        return lead;
    }
    int extra = 0;
    char32_t code = 0;
    // The lead byte's high bits give the number of continuation bytes, and its low bits start the
    // code. For C3 A9, the lead leaves 3 and the next byte adds 6 bits: 3 * 64 + 41 = 233, U+00E9.
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        code = lead & 0x07;
    } else {
        return 0xFFFD;
    }
    for (int i = 0; i < extra; ++i) {
        // The byte that breaks the sequence is not consumed, so the next call reads it as a fresh
        // lead and no valid character after a cut sequence is lost.
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
            return 0xFFFD;
        }
        code = (code << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
    }
    return code;
}

void TextLayout::AddItem(char32_t code, float size, ui::Color32 color, const IFont& font) {
    Item item;
    item.Code = code;
    item.Size = size;
    item.Color = color;
    item.Texture = font.Texture();
    // A newline needs no shape because BreakLines consumes it. When '?' stands in, Code keeps the
    // original character, so a space still counts as a break point even if the font lacks it.
    if (code != U'\n' && !font.GetGlyph(code, size, item.Shape)) {
        font.GetGlyph(U'?', size, item.Shape);
    }
    _items.push_back(item);
}

void TextLayout::Collect(std::string_view text, const TextStyle& style, const IFont& font,
                         const SpriteCatalog* sprites) {
    _items.clear();
    const ui::Color32 labelColor = ui::ToColor32(style.Color);
    if (!style.RichText) {
        for (std::size_t at = 0; at < text.size();) {
            AddItem(NextCodePoint(text, at), style.FontSize, labelColor, font);
        }
        return;
    }
    ui::RichText::Parse(text, _runs);
    for (const ui::RichTextRun& run : _runs) {
        const float size = run.SizeFor(style.FontSize);
        // A run's own colour keeps the label's alpha, so a fading label fades its coloured words too.
        const ui::Color32 color =
            run.HasColor ? ui::ToColor32(run.Color.WithAlpha(run.Color.A * style.Color.A)) : labelColor;
        if (run.Kind == ui::RichTextRun::RunKind::Sprite) {
            const SpriteInfo* sprite = nullptr;
            if (sprites != nullptr) {
                sprite = run.SpriteName.empty() ? sprites->TextSprite(run.SpriteIndex)
                                                : sprites->Find(run.SpriteName);
            }
            // An unknown sprite, or any sprite when there is no catalog, adds no item and so takes
            // no width.
            if (sprite == nullptr) {
                continue;
            }
            Item item;
            item.Code = 0;
            item.Size = size;
            // Sprites keep their own colours unless their tag tints them; the label's alpha fades them.
            item.Color = run.HasColor ? color : ui::ToColor32(math::Color::White().WithAlpha(style.Color.A));
            item.Texture = sprite->Texture;
            // The sprite fills the text's full height from descent to ascent and keeps its aspect
            // ratio: with a height of 20, a 64 by 32 sprite becomes 40 wide. A sprite without
            // height falls back to a square, which avoids dividing by zero.
            const float height = font.Ascent(size) + font.Descent(size);
            const float width = sprite->Size.y > 0.0f ? height * sprite->Size.x / sprite->Size.y : height;
            item.Shape = {{0.0f, -font.Descent(size)}, {width, height}, sprite->UvMin, sprite->UvMax, width};
            _items.push_back(item);
            continue;
        }
        for (std::size_t at = 0; at < run.Text.size();) {
            AddItem(NextCodePoint(run.Text, at), size, color, font);
        }
    }
}

void TextLayout::BreakLines(float maxWidth, const TextStyle& style, const IFont& font) {
    _lines.clear();
    Line line;
    std::size_t lastSpace = std::numeric_limits<std::size_t>::max();
    // Closes the current line at `end` (exclusive) and starts the next at `next`. The two differ
    // when the newline or space that caused the break is to be skipped.
    auto finish = [&](std::size_t end, std::size_t next) {
        line.End = end;
        line.Width = 0.0f;
        line.Ascent = 0.0f;
        line.Height = 0.0f;
        float width = 0.0f;
        for (std::size_t i = line.First; i < end; ++i) {
            const Item& item = _items[i];
            width += item.Shape.Advance;
            if (item.Code != U' ') {
                line.Width = width; // trailing spaces take no room
            }
            line.Ascent = std::max(line.Ascent, font.Ascent(item.Size));
            line.Height = std::max(line.Height, font.LineHeight(item.Size));
        }
        // A line with no items, such as one between two newlines, takes its height from the
        // label's own font size. Empty text therefore still measures one line high.
        if (line.Height == 0.0f) {
            line.Ascent = font.Ascent(style.FontSize);
            line.Height = font.LineHeight(style.FontSize);
        }
        _lines.push_back(line);
        line = Line{};
        line.First = next;
        lastSpace = std::numeric_limits<std::size_t>::max();
    };
    float width = 0.0f;
    for (std::size_t i = 0; i < _items.size(); ++i) {
        const Item& item = _items[i];
        if (item.Code == U'\n') {
            finish(i, i + 1);
            width = 0.0f;
            continue;
        }
        // Spaces never trigger a wrap themselves; they only mark the latest place to break.
        if (item.Code == U' ') {
            lastSpace = i;
            width += item.Shape.Advance;
            continue;
        }
        // The i > line.First test keeps at least one item on each line, so an item wider than the
        // area gets its own line instead of breaking forever. With a maximum of 50 and advances of
        // 10, "abc defg" overflows at 'e' (50 + 10), breaks at the space, and the new line starts
        // with 'd'.
        if (style.Wrap && width + item.Shape.Advance > maxWidth && i > line.First) {
            if (lastSpace != std::numeric_limits<std::size_t>::max() && lastSpace > line.First) {
                finish(lastSpace, lastSpace + 1);
            } else {
                finish(i, i);
            }
            width = 0.0f;
            // Items after the break point were already passed, so their advances are summed again
            // as the new line's starting width.
            for (std::size_t j = line.First; j < i; ++j) {
                width += _items[j].Shape.Advance;
            }
            // Spaces that open the new line are dropped with the break.
            while (line.First < i && _items[line.First].Code == U' ') {
                width -= _items[line.First].Shape.Advance;
                ++line.First;
            }
        }
        width += item.Shape.Advance;
    }
    finish(_items.size(), _items.size());
}

glm::vec2 TextLayout::Layout(std::string_view text, const TextStyle& style, const core::Rect& area,
                             const IFont& font, const SpriteCatalog* sprites, std::vector<TextQuad>& out) {
    Collect(text, style, font, sprites);
    BreakLines(area.Width(), style, font);
    float height = 0.0f;
    float width = 0.0f;
    for (const Line& line : _lines) {
        height += line.Height;
        width = std::max(width, line.Width);
    }
    const float alignX = ui::AlignmentOnAxis(style.Alignment, 0);
    const float alignY = ui::AlignmentOnAxis(style.Alignment, 1);
    // With y up, an alignY of 0 puts the block's top at the area's top edge. An area 100 high with
    // a block of 40 and alignY 0.5 starts 30 below it; a block taller than the area gives a
    // negative gap and sticks out above.
    float top = area.Max.y - (area.Height() - height) * alignY;
    for (const Line& line : _lines) {
        const float baseline = top - line.Ascent;
        float pen = area.Min.x + (area.Width() - line.Width) * alignX;
        for (std::size_t i = line.First; i < line.End; ++i) {
            const Item& item = _items[i];
            const Glyph& glyph = item.Shape;
            // Shapes without area, such as a typical space, emit no quad but still move the pen.
            if (glyph.Size.x > 0.0f && glyph.Size.y > 0.0f) {
                const glm::vec2 min{pen + glyph.Offset.x, baseline + glyph.Offset.y};
                out.push_back({{min, min + glyph.Size}, glyph.UvMin, glyph.UvMax, item.Color, item.Texture});
            }
            pen += glyph.Advance;
        }
        top -= line.Height;
    }
    return {width, height};
}

glm::vec2 TextLayout::Measure(std::string_view text, const TextStyle& style, const IFont& font,
                              const SpriteCatalog* sprites) {
    TextStyle unwrapped = style;
    unwrapped.Wrap = false;
    Collect(text, unwrapped, font, sprites);
    // The width of 0 is never compared, because Wrap is off in the copied style; only explicit
    // newlines split the text.
    BreakLines(0.0f, unwrapped, font);
    glm::vec2 size{0.0f};
    for (const Line& line : _lines) {
        size.x = std::max(size.x, line.Width);
        size.y += line.Height;
    }
    return size;
}

} // namespace engine::render
