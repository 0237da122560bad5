#include "engine/ui/RichText.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine::ui {

namespace {

enum class TagKind { None, Sprite, Color, ColorEnd, LineBreak, Style };

struct Tag {
    TagKind Kind = TagKind::None;
    std::size_t Length = 0; // of the whole tag, brackets included
    int SpriteIndex = -1;
    std::string_view SpriteName;
    math::Color Color;
};

std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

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

// Reads the tag at the start of `text` (which begins with '<'); Kind None when it is no tag we know.
Tag ReadTag(std::string_view text) {
    Tag tag;
    const std::size_t close = text.find('>');
    if (close == std::string_view::npos) {
        return tag;
    }
    const std::string_view body = text.substr(1, close - 1);
    tag.Length = close + 1;
    if (StartsWith(body, "sprite")) {
        const std::string_view rest = body.substr(6);
        if (StartsWith(rest, "=") && ParseIndex(rest.substr(1), tag.SpriteIndex)) {
            tag.Kind = TagKind::Sprite;
        } else if (StartsWith(rest, " index=") && ParseIndex(rest.substr(7), tag.SpriteIndex)) {
            tag.Kind = TagKind::Sprite;
        } else if (StartsWith(rest, " name=") && !Unquote(rest.substr(6)).empty()) {
            tag.SpriteName = Unquote(rest.substr(6));
            tag.Kind = TagKind::Sprite;
        }
    } else if (StartsWith(body, "color=")) {
        if (RichText::ParseHexColor(body.substr(6), tag.Color)) {
            tag.Kind = TagKind::Color;
        }
    } else if (body == "/color") {
        tag.Kind = TagKind::ColorEnd;
    } else if (body == "br" || body == "br/") {
        tag.Kind = TagKind::LineBreak;
    } else {
        static constexpr std::array<std::string_view, 10> styles = {"b",  "/b", "i",  "/i",    "u",
                                                                    "/u", "s",  "/s", "/size", "/alpha"};
        for (const std::string_view style : styles) {
            if (body == style) {
                tag.Kind = TagKind::Style;
            }
        }
        if (StartsWith(body, "size=") || StartsWith(body, "alpha=")) {
            tag.Kind = TagKind::Style;
        }
    }
    return tag;
}

// Walks the text, calling `onText(part, colourDepth)` for plain stretches and `onTag(tag)` for tags.
template <class OnText, class OnTag>
void Walk(std::string_view text, const OnText& onText, const OnTag& onTag) {
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const Tag tag = ReadTag(text.substr(i));
        if (tag.Kind == TagKind::None) {
            ++i;
            continue;
        }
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

bool RichText::ParseHexColor(std::string_view value, math::Color& color) {
    value = Unquote(value);
    if (value.empty() || value.front() != '#' || (value.size() != 7 && value.size() != 9)) {
        return false;
    }
    std::array<float, 4> channels = {0.0f, 0.0f, 0.0f, 1.0f};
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
    // Colours nest; a closing tag with nothing open, or a missing one, is harmless.
    constexpr std::size_t maxDepth = 16;
    std::array<math::Color, maxDepth> colors{};
    std::size_t depth = 0;
    std::size_t overflow = 0;
    Walk(
        text,
        [&](std::string_view part) {
            RichTextRun run;
            run.Text = part;
            run.HasColor = depth > 0;
            if (depth > 0) {
                run.Color = colors[depth - 1];
            }
            out.push_back(run);
        },
        [&](const Tag& tag) {
            switch (tag.Kind) {
            case TagKind::Sprite: {
                RichTextRun run;
                run.Kind = RichTextRun::RunKind::Sprite;
                run.SpriteIndex = tag.SpriteIndex;
                run.SpriteName = tag.SpriteName;
                out.push_back(run);
                break;
            }
            case TagKind::Color:
                if (depth < maxDepth) {
                    colors[depth++] = tag.Color;
                } else {
                    ++overflow;
                }
                break;
            case TagKind::ColorEnd:
                if (overflow > 0) {
                    --overflow;
                } else if (depth > 0) {
                    --depth;
                }
                break;
            case TagKind::LineBreak: {
                RichTextRun run;
                run.Text = "\n";
                run.HasColor = depth > 0;
                if (depth > 0) {
                    run.Color = colors[depth - 1];
                }
                out.push_back(run);
                break;
            }
            case TagKind::Style:
            case TagKind::None:
                break;
            }
        });
}

std::string RichText::PlainText(std::string_view text) {
    std::string plain;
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
