#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

#include <string>
#include <vector>

namespace engine::ui {

// A label. The text is stored as written, tags included; the renderer lays out the glyphs, so
// the label's own mesh is empty and tests read PlainText().
class Text : public Graphic {
public:
    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    std::string PlainText() const { return _richText ? RichText::PlainText(_text) : _text; }
    void GetRuns(std::vector<RichTextRun>& out) const { RichText::Parse(_text, out); }

    float FontSize() const { return _fontSize; }
    void SetFontSize(float size);
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment);
    bool RichTextEnabled() const { return _richText; }
    void SetRichTextEnabled(bool enabled);
    // Lines break to fit the rectangle's width (at spaces when they can); off: one line per break.
    bool Wrap() const { return _wrap; }
    void SetWrap(bool wrap) { _wrap = wrap; }

protected:
    void OnPopulateMesh(VertexHelper&) override {}

private:
    std::string _text;
    float _fontSize = 36.0f;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _richText = true;
    bool _wrap = true;
};

} // namespace engine::ui
