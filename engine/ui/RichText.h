#pragma once

#include "engine/math/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

// One run of a rich-text label: a stretch of plain text in one colour, or an inline sprite.
struct RichTextRun {
    enum class RunKind { Text, Sprite };

    RunKind Kind = RunKind::Text;
    std::string_view Text;       // for text runs; points into the parsed string
    int SpriteIndex = -1;        // for sprite runs given by index
    std::string_view SpriteName; // for sprite runs given by name
    // Text: false for the label's own colour. Sprite: true only for a tag's own tint ("color=#..."),
    // since a sprite keeps its colours inside a colour tag.
    bool HasColor = false;
    math::Color Color;
    // From the innermost open size tag: pixels, or a share of the label's size; 0 for neither.
    float SizePixels = 0.0f;
    float SizeShare = 0.0f;

    float SizeFor(float labelSize) const {
        return SizePixels > 0.0f ? SizePixels : SizeShare > 0.0f ? labelSize * SizeShare : labelSize;
    }
};

// Rich text as labels store it: "<sprite index=44>" (also "<sprite=44>", "<sprite name=\"x\">", and
// a tint after either, "<sprite index=11 color=#2ECC71>"),
// "<color=#26AD60>…</color>" (#RRGGBB or #RRGGBBAA, nested, the closing tag optional), "<br>"
// for a line break, "<size=40>" (pixels) or "<size=120%>" (of the label's size) up to "</size>",
// nested like colours, and style tags that only change the look ("<b>", "<i>", "<u>", "<s>",
// "<alpha=…>" and their closing tags). Anything else in angle brackets is ordinary text.
class RichText {
public:
    // Splits `text` into runs; the runs point into `text`, which must outlive them.
    static void Parse(std::string_view text, std::vector<RichTextRun>& out);
    // The text a reader sees, without tags; sprites add nothing.
    static std::string PlainText(std::string_view text);
    // "#RRGGBB" or "#RRGGBBAA" (quotes allowed); false for anything else.
    static bool ParseHexColor(std::string_view value, math::Color& color);
};

} // namespace engine::ui
