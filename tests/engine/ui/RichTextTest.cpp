/*
 * Checks how rich text markup is split into runs of text and sprites, and what remains when the
 * tags are taken out. Parse fills a list of runs that carry colour, size and sprite data, while
 * PlainText gives just the readable text. Most tests feed short strings to these two functions
 * directly; the last one goes through a label. Throughout, a tag that cannot be understood stays
 * in the text as written.
 */
#include "engine/ui/RichText.h"

#include "engine/core/Scene.h"
#include "engine/ui/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine::ui {
namespace {

TEST(RichTextTest, PlainTextDropsTheTagsAndKeepsTheRest) {
    const struct {
        const char* Rich;
        const char* Plain;
    } cases[] = {
        {"<sprite index=44> 1,234", " 1,234"},
        {"<color=#26AD60>+$500</color> today", "+$500 today"},
        {"Speed <color=#BF382B>2/min", "Speed 2/min"}, // never closed
        {"</color>stray close", "stray close"},
        {"<b>Bold</b><size=40>big</size>", "Boldbig"},
        {"line<br>next\nthird", "line\nnext\nthird"},
        {"a < b and <unknown> stay", "a < b and <unknown> stay"},
        {"<color=red>named</color>", "<color=red>named"}, // only hex colours are tags
        {"<sprite=7><sprite name=\"Globe\">", ""},
        {"unterminated <sprite index=4", "unterminated <sprite index=4"},
        {"<sprite index=11 color=#2ECC71> done", " done"},
        {"<sprite index=11 colour=#2ECC71>", ""},
    };
    // Known tags go whether or not they are paired, and a line break tag turns into a newline.
    // Opening and closing tags are judged separately, so "<color=red>" stays while its "</color>"
    // is dropped.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Rich);
        EXPECT_EQ(RichText::PlainText(c.Rich), c.Plain);
    }
}

TEST(RichTextTest, RunsCarrySpritesAndNestedColours) {
    std::vector<RichTextRun> runs;
    RichText::Parse("<sprite index=26>x<color=#3399DB>a<color=#FF000080>b</color>c", runs);
    // The colour tags make no runs of their own; they split the text around them into "a", "b" and
    // "c", after the sprite and "x".
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].Kind, RichTextRun::RunKind::Sprite);
    EXPECT_EQ(runs[0].SpriteIndex, 26);
    EXPECT_EQ(runs[1].Text, "x");
    EXPECT_FALSE(runs[1].HasColor);
    EXPECT_EQ(runs[2].Text, "a");
    EXPECT_NEAR(runs[2].Color.B, 0xDB / 255.0f, 1e-6f);
    EXPECT_EQ(runs[3].Text, "b");
    // Eight hex digits carry the alpha in the last two, here 80, or about 0.5.
    EXPECT_NEAR(runs[3].Color.A, 0x80 / 255.0f, 1e-6f);
    EXPECT_EQ(runs[4].Text, "c"); // back to the outer colour
    EXPECT_NEAR(runs[4].Color.G, 0x99 / 255.0f, 1e-6f);
}

TEST(RichTextTest, ASpriteTagMayCarryItsOwnTint) {
    std::vector<RichTextRun> runs;
    RichText::Parse("<color=#FF0000><sprite index=11 color=#2ECC71>a<sprite index=12>", runs);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].Kind, RichTextRun::RunKind::Sprite);
    EXPECT_EQ(runs[0].SpriteIndex, 11);
    EXPECT_TRUE(runs[0].HasColor);
    EXPECT_NEAR(runs[0].Color.G, 0xCC / 255.0f, 1e-6f);
    // Index 1 is the text "a" between the two sprites.
    EXPECT_EQ(runs[2].SpriteIndex, 12);
    EXPECT_FALSE(runs[2].HasColor) << "an untinted sprite keeps its own colours inside a colour tag";
}

// A sprite tag may carry its own tint after the index or name; only that tint colours the sprite,
// not a colour tag around it. A tag with a broken index or tint stays text.
TEST(RichTextTest, ASpriteTagCarriesItsOwnTint) {
    std::vector<RichTextRun> runs;
    RichText::Parse("<sprite index=11 color=#2ECC71><color=#FF0000><sprite=11 color=#0000FF80>"
                    "<sprite name=\"Icon Tick\" tint=1><sprite index=5>",
                    runs);
    // Nothing but tags stands between the sprites, and no empty text runs are made for the gaps.
    ASSERT_EQ(runs.size(), 4u);
    for (const RichTextRun& run : runs) {
        EXPECT_EQ(run.Kind, RichTextRun::RunKind::Sprite);
    }
    EXPECT_EQ(runs[0].SpriteIndex, 11);
    EXPECT_TRUE(runs[0].HasColor);
    EXPECT_NEAR(runs[0].Color.G, 0xCC / 255.0f, 1e-6f);
    EXPECT_EQ(runs[1].SpriteIndex, 11);
    EXPECT_NEAR(runs[1].Color.B, 1.0f, 1e-6f);
    EXPECT_NEAR(runs[1].Color.A, 0x80 / 255.0f, 1e-6f);
    EXPECT_EQ(runs[2].SpriteName, "Icon Tick");
    EXPECT_FALSE(runs[2].HasColor); // inside the red colour tag, yet untinted
    EXPECT_FALSE(runs[3].HasColor);

    // One bad part spoils the whole tag: an unreadable tint, a second attribute that does not
    // belong, trailing letters after the number, or no value. The tag then comes back character
    // for character.
    for (const char* broken : {"<sprite index=11 color=green>", "<sprite index=1 name=x>", "<sprite index=4x>",
                               "<sprite=>", "<sprite tag>"}) {
        SCOPED_TRACE(broken);
        EXPECT_EQ(RichText::PlainText(broken), broken);
    }
}

TEST(RichTextTest, SizeTagsNestAndGiveTheirSizeToTextAndSprites) {
    std::vector<RichTextRun> runs;
    RichText::Parse("a<size=50%>b<size=40px>c<sprite=1></size>d</size>e<size=huge>f</size>", runs);
    std::vector<float> sizes;
    for (const RichTextRun& run : runs) {
        // 20 stands for the label's own size. 50% of it gives 10, while 40px replaces it outright;
        // each closing tag returns to the size around it, so "d" is 10 again and "e" is 20.
        sizes.push_back(run.SizeFor(20.0f));
    }
    // A size that cannot be read only styles, so "f" keeps the label's size.
    EXPECT_EQ(sizes, (std::vector<float>{20.0f, 10.0f, 40.0f, 40.0f, 10.0f, 20.0f, 20.0f}));
    EXPECT_EQ(runs[3].Kind, RichTextRun::RunKind::Sprite);
    EXPECT_EQ(RichText::PlainText("<size=1.5px>x</size>"), "x");
}

TEST(RichTextTest, ALabelWithRichTextOffShowsItsTagsAsWritten) {
    core::Scene scene("UI");
    auto& label = scene.CreateObject("Label").AddComponent<Text>();
    label.SetText("<b>5</b>");
    EXPECT_EQ(label.PlainText(), "5");
    // The text is not set again, so the switch has to take effect on what the label already holds.
    label.SetRichTextEnabled(false);
    EXPECT_EQ(label.PlainText(), "<b>5</b>");
}

} // namespace
} // namespace engine::ui
