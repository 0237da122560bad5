/*
 * Scans label text once from left to right and cuts it into plain stretches and recognised tags.
 * Walk drives the scan, and ReadTag decides at each '<' whether a tag starts there; what it does
 * not recognise stays in the plain text. Parse and PlainText both hand callbacks to Walk, so they
 * agree on what is a tag. Parse also keeps one stack for colours and one for sizes, whose tops
 * style the text runs it emits.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine::ui {

namespace {

enum class TagKind { None, Sprite, Color, ColorEnd, Size, SizeEnd, LineBreak, Style };

// Result of ReadTag; Kind tells which of the other fields matter. SpriteName points into the
// parsed text, so a Tag must not outlive it.
struct Tag {
    TagKind Kind = TagKind::None;
    std::size_t Length = 0; // of the whole tag, brackets included
    int SpriteIndex = -1;
    std::string_view SpriteName;
    math::Color Color;
    bool HasColor = false; // a sprite's own tint
    float SizePixels = 0.0f;
    float SizeShare = 0.0f;
};

// Strips one pair of matching quotes; a lone or mismatched quote stays part of the value.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// "40", "40px" or "120%"; false for anything else (the tag then only styles).
bool ParseSize(std::string_view value, Tag& tag) {
    value = Unquote(value);
    bool percent = false;
    if (value.ends_with('%')) {
        percent = true;
        value.remove_suffix(1);
    } else if (value.ends_with("px")) {
        value.remove_suffix(2);
    }
    // The length is checked after the unit is removed, so "120%" counts as three characters.
    if (value.empty() || value.size() > 8) {
        return false;
    }
    // scale is 0 until the dot, then the weight of the last decimal read: "12.5" gives 12, then
    // adds 5 * 0.1. A second dot finds scale above 0 and is refused like any other non-digit.
    float number = 0.0f;
    float scale = 0.0f;
    for (const char c : value) {
        if (c == '.' && scale == 0.0f) {
            scale = 1.0f;
        } else if (c >= '0' && c <= '9') {
            if (scale > 0.0f) {
                scale *= 0.1f;
                number += static_cast<float>(c - '0') * scale;
            } else {
                number = number * 10.0f + static_cast<float>(c - '0');
            }
        } else {
            return false;
        }
    }
    // Zero is refused because 0 in a size field means that no size was given. "120%" stores a
    // share of 1.2, "40px" stores 40 pixels, and the other field stays 0.
    if (!(number > 0.0f)) {
        return false;
    }
    (percent ? tag.SizeShare : tag.SizePixels) = percent ? number / 100.0f : number;
    return true;
}

// Six digits at most keep the value at 999999 or below, so the int cannot overflow. Signs and
// blanks fail, and index is left alone on failure.
bool ParseIndex(std::string_view digits, int& index) {
    digits = Unquote(digits);
    if (digits.empty() || digits.size() > 6) {
        return false;
    }
    int value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    index = value;
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The attributes of a sprite tag after "sprite": "=44", or " index=44" or " name=X", then optionally
// " color=#RRGGBB[AA]" to tint it. Unknown attributes ("tint=1") are skipped; a bad value of a known
// one makes the whole tag ordinary text.
bool ReadSpriteTag(std::string_view rest, Tag& tag) {
    // Set once an index or a name is read. A second one fails the tag, and so does having neither,
    // as in a tag with only a colour.
    bool found = false;
    if (StartsWith(rest, "=")) {
        const std::size_t end = rest.find(' ');
        // For "=44 color=#2ECC71" the blank is at 3, so the two characters after '=' are the
        // index, and the rest starts at the blank, as the loop below expects.
        if (!ParseIndex(rest.substr(1, end == std::string_view::npos ? end : end - 1), tag.SpriteIndex)) {
            return false;
        }
        found = true;
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    }
    while (!rest.empty()) {
        // An attribute must follow a blank, so "spritesheet", or text right after a closing quote,
        // makes the whole tag ordinary text.
        if (rest.front() != ' ') {
            return false;
        }
        rest.remove_prefix(1);
        if (rest.empty()) {
            break;
        }
        std::size_t end = rest.find(' ');
        // A quoted value may hold blanks.
        if (const std::size_t equals = rest.find('='); equals != std::string_view::npos && equals + 1 < rest.size() &&
                                                        (rest[equals + 1] == '"' || rest[equals + 1] == '\'')) {
            // For name="big star" the first blank lies inside the quotes, so the end moves to just
            // after the closing quote. The search starts at equals + 2 to step over the opening
            // one.
            const std::size_t close = rest.find(rest[equals + 1], equals + 2);
            if (close == std::string_view::npos) {
                return false;
            }
            end = close + 1 < rest.size() ? close + 1 : std::string_view::npos;
        }
        const std::string_view attribute = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
        if (StartsWith(attribute, "index=")) {
            if (found || !ParseIndex(attribute.substr(6), tag.SpriteIndex)) {
                return false;
            }
            found = true;
        } else if (StartsWith(attribute, "name=")) {
            tag.SpriteName = Unquote(attribute.substr(5));
            if (found || tag.SpriteName.empty()) {
                return false;
            }
            found = true;
        } else if (StartsWith(attribute, "color=")) {
            if (!RichText::ParseHexColor(attribute.substr(6), tag.Color)) {
                return false;
            }
            tag.HasColor = true;
        }
    }
    return found;
}

// Reads the tag at the start of `text` (which begins with '<'); Kind None when it is no tag we know.
Tag ReadTag(std::string_view text) {
    Tag tag;
    // The first '>' ends the tag, even when it stands inside quotes.
    const std::size_t close = text.find('>');
    if (close == std::string_view::npos) {
        return tag;
    }
    const std::string_view body = text.substr(1, close - 1);
    tag.Length = close + 1;
    if (StartsWith(body, "sprite")) {
        // On failure Kind stays None, so fields that were already filled in are not used.
        if (ReadSpriteTag(body.substr(6), tag)) {
            tag.Kind = TagKind::Sprite;
        }
    } else if (StartsWith(body, "color=")) {
        if (RichText::ParseHexColor(body.substr(6), tag.Color)) {
            tag.Kind = TagKind::Color;
        }
    } else if (body == "/color") {
        tag.Kind = TagKind::ColorEnd;
    } else if (StartsWith(body, "size=") && ParseSize(body.substr(5), tag)) {
        tag.Kind = TagKind::Size;
    } else if (body == "/size") {
        tag.Kind = TagKind::SizeEnd;
    } else if (body == "br" || body == "br/") {
        tag.Kind = TagKind::LineBreak;
    } else {
        static constexpr std::array<std::string_view, 9> styles = {"b",  "/b", "i",  "/i",    "u",
                                                                   "/u", "s",  "/s", "/alpha"};
        for (const std::string_view style : styles) {
            if (body == style) {
                tag.Kind = TagKind::Style;
            }
        }
        // A size that ParseSize refused lands here and vanishes from the text without changing the
        // size, whereas a bad colour value leaves Kind at None and is shown as text.
        if (StartsWith(body, "size=") || StartsWith(body, "alpha=")) {
            tag.Kind = TagKind::Style;
        }
    }
    return tag;
}

// Tags that nest (colours, sizes): a closing tag with nothing open, or a missing one, is harmless,
// and tags nested deeper than the stack only count, so their closing tags match again.
class TagStack {
public:
    void Push(const Tag& tag) {
        // Beyond 16 open tags the sixteenth stays in force; deeper ones are counted but their
        // values are dropped.
        if (_depth < _tags.size()) {
            _tags[_depth++] = tag;
        } else {
            ++_overflow;
        }
    }
    void Pop() {
        // Overflowed tags are the innermost, so they close first: with 18 open, two closing tags
        // only lower the count and the third brings back the fifteenth.
        if (_overflow > 0) {
            --_overflow;
        } else if (_depth > 0) {
            --_depth;
        }
    }
    const Tag* Top() const { return _depth > 0 ? &_tags[_depth - 1] : nullptr; }

private:
    std::array<Tag, 16> _tags{};
    std::size_t _depth = 0;
    std::size_t _overflow = 0;
};

// Walks the text, calling `onText(part, colourDepth)` for plain stretches and `onTag(tag)` for tags.
template <class OnText, class OnTag>
void Walk(std::string_view text, const OnText& onText, const OnTag& onTag) {
    // start is the first character not yet handed out and i the one being examined; what lies
    // between them is pending plain text.
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const Tag tag = ReadTag(text.substr(i));
        if (tag.Kind == TagKind::None) {
            // Only the '<' is stepped over, because a real tag may begin before the '>' that
            // ReadTag found. In "1 < 2" followed by a bold tag, the first '<' fails and the tag is
            // still recognised.
            ++i;
            continue;
        }
        // Adjacent tags leave nothing between them, and onText is not called for an empty stretch.
        if (i > start) {
            onText(text.substr(start, i - start));
        }
        onTag(tag);
        i += tag.Length;
        start = i;
    }
    if (start < text.size()) {
        onText(text.substr(start));
    }
}

} // namespace

// color is written only after all the digits are read, so it keeps its old value on failure.
bool RichText::ParseHexColor(std::string_view value, math::Color& color) {
    value = Unquote(value);
    if (value.empty() || value.front() != '#' || (value.size() != 7 && value.size() != 9)) {
        return false;
    }
    std::array<float, 4> channels = {0.0f, 0.0f, 0.0f, 1.0f};
    // Seven characters give three passes and leave alpha at 1; nine give a fourth pass for alpha.
    // "2E" is 2 * 16 + 14 = 46, which becomes about 0.18.
    for (std::size_t c = 0; c * 2 + 1 < value.size(); ++c) {
        const int high = HexDigit(value[1 + c * 2]);
        const int low = HexDigit(value[2 + c * 2]);
        if (high < 0 || low < 0) {
            return false;
        }
        channels[c] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    color = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

void RichText::Parse(std::string_view text, std::vector<RichTextRun>& out) {
    out.clear();
    // Separate stacks let colour and size tags overlap without closing in reverse order.
    TagStack colors;
    TagStack sizes;
    // A run in the colour and size open now.
    auto styled = [&](RichTextRun run) {
        if (const Tag* color = colors.Top()) {
            run.HasColor = true;
            run.Color = color->Color;
        }
        if (const Tag* size = sizes.Top()) {
            run.SizePixels = size->SizePixels;
            run.SizeShare = size->SizeShare;
        }
        return run;
    };
    Walk(
        text,
        [&](std::string_view part) {
            RichTextRun run;
            run.Text = part;
            out.push_back(styled(run));
        },
        [&](const Tag& tag) {
            switch (tag.Kind) {
            case TagKind::Sprite: {
                RichTextRun run;
                run.Kind = RichTextRun::RunKind::Sprite;
                run.SpriteIndex = tag.SpriteIndex;
                run.SpriteName = tag.SpriteName;
                // Called for the size, so that a sprite scales with the text around it; the colour
                // it sets is replaced below.
                run = styled(run);
                // A sprite keeps its own colours inside a colour tag; only its own tint colours it.
                run.HasColor = tag.HasColor;
                run.Color = tag.HasColor ? tag.Color : math::Color{};
                out.push_back(run);
                break;
            }
            case TagKind::Size:
                sizes.Push(tag);
                break;
            case TagKind::SizeEnd:
                sizes.Pop();
                break;
            case TagKind::Color:
                colors.Push(tag);
                break;
            case TagKind::ColorEnd:
                colors.Pop();
                break;
            case TagKind::LineBreak: {
                RichTextRun run;
                // This run points at a string literal rather than into the parsed text; the
                // literal lives as long as the program.
                run.Text = "\n";
                out.push_back(styled(run));
                break;
            }
            // Style tags add no run but still split the text: a word with a bold tag in its middle
            // becomes two runs of equal look.
            case TagKind::Style:
            case TagKind::None:
                break;
            }
        });
}

std::string RichText::PlainText(std::string_view text) {
    std::string plain;
    // Enough for the whole result, since a tag adds at most one character and is itself longer
    // than that.
    plain.reserve(text.size());
    Walk(
        text, [&](std::string_view part) { plain.append(part); },
        [&](const Tag& tag) {
            if (tag.Kind == TagKind::LineBreak) {
                plain.push_back('\n');
            }
        });
    return plain;
}

} // namespace engine::ui
