/*
 * Setters of a label that mark its mesh dirty after a change, so it is built again.
 */
#include "engine/ui/Text.h"

#include <cmath>
#include <utility>

namespace engine::ui {

void Text::SetText(std::string text) {
    if (text == _text) {
        return;
    }
    _text = std::move(text);
    SetVerticesDirty();
}

void Text::SetFontSize(float size) {
    // NaN and negative sizes are dropped and the previous size stays; zero is accepted.
    if (std::isnan(size) || size < 0.0f) {
        return;
    }
    _fontSize = size;
    SetVerticesDirty();
}

void Text::SetAlignment(TextAnchor alignment) {
    _alignment = alignment;
    SetVerticesDirty();
}

void Text::SetRichTextEnabled(bool enabled) {
    _richText = enabled;
    SetVerticesDirty();
}

} // namespace engine::ui
