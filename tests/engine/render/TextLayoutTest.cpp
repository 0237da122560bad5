#include "engine/render/TextLayout.h"

#include "engine/render/IFont.h"
#include "engine/render/SpriteCatalog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::render {
namespace {

// With the fixed font at size 10 a glyph is 5 wide, lines are 12 apart and the ascent is 8.
struct LayoutCase {
    const char* Name;
    const char* Text;
    ui::TextAnchor Alignment;
    float Width;
    std::vector<glm::vec2> Pens; // the bottom-left corner of each glyph box
};

class TextLayoutCaseTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(TextLayoutCaseTest, PlacesGlyphs) {
    const LayoutCase& c = GetParam();
    TextStyle style;
    style.FontSize = 10.0f;
    style.Alignment = c.Alignment;
    const core::Rect area{{0.0f, 0.0f}, {c.Width, 40.0f}};
    FixedFont font;
    TextLayout layout;
    std::vector<TextQuad> quads;
    layout.Layout(c.Text, style, area, font, nullptr, quads);
    std::vector<glm::vec2> pens;
    for (const TextQuad& quad : quads) {
        pens.push_back(quad.Box.Min);
    }
    EXPECT_EQ(pens, c.Pens);
}

// Baseline of the first top line: 40 - 8 = 32, so boxes start at 30 (the descent is 2); a line
// with a larger glyph drops its baseline by that glyph's ascent.
const LayoutCase layoutCases[] = {
    {"TopLeft", "ab", ui::TextAnchor::UpperLeft, 100.0f, {{0.0f, 30.0f}, {5.0f, 30.0f}}},
    {"Centred", "ab", ui::TextAnchor::MiddleCenter, 100.0f, {{45.0f, 16.0f}, {50.0f, 16.0f}}},
    {"BottomRight", "ab", ui::TextAnchor::LowerRight, 100.0f, {{90.0f, 2.0f}, {95.0f, 2.0f}}},
    {"WrapsAtTheSpace",
     "ab cd",
     ui::TextAnchor::UpperLeft,
     22.0f,
     {{0.0f, 30.0f}, {5.0f, 30.0f}, {0.0f, 18.0f}, {5.0f, 18.0f}}},
    {"WrapsInsideALongWord",
     "abcde",
     ui::TextAnchor::UpperLeft,
     12.0f,
     {{0.0f, 30.0f}, {5.0f, 30.0f}, {0.0f, 18.0f}, {5.0f, 18.0f}, {0.0f, 6.0f}}},
    {"BreakTagsAndNewlines",
     "a<br>b\nc",
     ui::TextAnchor::UpperLeft,
     100.0f,
     {{0.0f, 30.0f}, {0.0f, 18.0f}, {0.0f, 6.0f}}},
    {"TrailingSpacesDoNotShiftCentredLines",
     "ab  ",
     ui::TextAnchor::UpperCenter,
     100.0f,
     {{45.0f, 30.0f}, {50.0f, 30.0f}}},
    {"SizeTagsGrowTheLine",
     "a<size=200%>b</size>",
     ui::TextAnchor::UpperLeft,
     100.0f,
     {{0.0f, 22.0f}, {5.0f, 20.0f}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, TextLayoutCaseTest, ::testing::ValuesIn(layoutCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(TextLayoutTest, ColoursSpritesAndUnknownGlyphs) {
    SpriteCatalog sprites;
    const TextureId icons = sprites.AddTexture({"icons.png"});
    sprites.Add("gem", {icons, {0.0f, 0.5f}, {0.5f, 1.0f}, {20.0f, 10.0f}});
    sprites.SetTextSprites({"coin", "gem"});
    TextStyle style;
    style.FontSize = 10.0f;
    style.Color = {1.0f, 1.0f, 1.0f, 0.5f};
    FixedFont font;
    TextLayout layout;
    std::vector<TextQuad> quads;
    // Sprite 0 is not in the catalog and is left out; U+0001 cannot be shown and becomes '?'.
    layout.Layout("<color=#FF0000>x</color><sprite index=1><sprite=0><sprite name=\"gem\">\x01", style,
                  {{0.0f, 0.0f}, {200.0f, 20.0f}}, font, &sprites, quads);
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(quads[0].Color, (ui::Color32{255, 0, 0, 128}));
    // A sprite stands on the descent line, as tall as the font, as wide as its picture's aspect.
    EXPECT_EQ(quads[1].Texture, icons);
    EXPECT_EQ(quads[1].Box.Min, glm::vec2(5.0f, 10.0f));
    EXPECT_EQ(quads[1].Box.Size(), glm::vec2(20.0f, 10.0f));
    EXPECT_EQ(quads[1].UvMin, glm::vec2(0.0f, 0.5f));
    EXPECT_EQ(quads[1].Color, (ui::Color32{255, 255, 255, 128}));
    EXPECT_EQ(quads[2].Box.Min.x, 25.0f);
    EXPECT_EQ(quads[3].Box.Min.x, 45.0f);

    EXPECT_EQ(layout.Measure("ab<br>abc", style, font, &sprites), glm::vec2(15.0f, 24.0f));
}

// A sprite tag's own colour tints the sprite (a white tick drawn green); a colour tag around a sprite
// leaves its colours alone; an index the table does not give, or one far past its end, draws nothing.
TEST(TextLayoutTest, ASpritesOwnColourTintsItAndAnUnknownIndexDrawsNothing) {
    SpriteCatalog sprites;
    const TextureId tick = sprites.AddTexture({"tick.png"});
    sprites.Add("tick", {tick, {0.0f, 0.0f}, {1.0f, 1.0f}, {10.0f, 10.0f}});
    std::vector<std::string> table(12);
    table[11] = "tick";
    sprites.SetTextSprites(table);
    TextStyle style;
    style.FontSize = 10.0f;
    style.Color = {1.0f, 1.0f, 1.0f, 0.5f};
    FixedFont font;
    TextLayout layout;
    std::vector<TextQuad> quads;
    layout.Layout("<sprite index=11 color=#2ECC71><color=#FF0000><sprite=11></color>"
                  "<sprite index=3><sprite index=999999><sprite index=12>",
                  style, {{0.0f, 0.0f}, {200.0f, 20.0f}}, font, &sprites, quads);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].Texture, tick);
    EXPECT_EQ(quads[0].Color, (ui::Color32{0x2E, 0xCC, 0x71, 128}));
    EXPECT_EQ(quads[1].Color, (ui::Color32{255, 255, 255, 128}));
    EXPECT_EQ(layout.Measure("<sprite index=3>", style, font, &sprites).x, 0.0f);
}

TEST(TextLayoutTest, DecodesUtf8AndReplacesBrokenSequences) {
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x9A\x97\xC3";
    std::vector<char32_t> codes;
    for (std::size_t at = 0; at < text.size();) {
        codes.push_back(NextCodePoint(text, at));
    }
    EXPECT_EQ(codes, (std::vector<char32_t>{U'a', U'\u00E9', U'\u20AC', U'\U0001F697', 0xFFFD}));
}

} // namespace
} // namespace engine::render
