/*
 * Reads one JSON document through ContentNode and checks the typed getters, the fallbacks and the
 * error texts. The fixture parses the text once per test. Reads that succeed, reads that fall back
 * and reads that fail are then made on the same root node. Errors are compared in full, because
 * the file name and field path in them are what a content author has to go by. A separate test
 * covers text that does not parse at all.
 */
#include "engine/content/ContentNode.h"

#include "engine/content/ContentError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace engine::content {
namespace {

using ::testing::HasSubstr;

// Holds one field for each form the getters accept. The last Upgrades entry has wrong values on
// purpose: they are valid JSON, so parsing succeeds and the error appears only when a typed getter
// reads them.
const char* const StageText = R"({
  "Name": "Stage1",
  "Money": 35000,
  "Round": 3.0,
  "Speed": 1.5,
  "Open": true,
  "Spot": [1, 2.5, -3],
  "Size": [4, 5],
  "Turn": [0, 90, 0],
  "Quat": [0, 0, 0, 2],
  "Hex": "#FF800080",
  "Rgb": [0.5, 0.25, 1],
  "Upgrade": {"asset": "upgrades/Speed"},
  "Target": "Markers/Spot0",
  "Nothing": null,
  "Upgrades": [{"Levels": 3}, {"Levels": 4}, {"Levels": "five", "Costs": [1, 2.5]}]
})";

class ContentNodeTest : public ::testing::Test {
protected:
    // The first argument is just a label for messages. The text comes from memory, so no such file
    // needs to exist.
    ContentNode _root = ContentNode::Parse("content/stages/Stage1.json", StageText);
};

TEST_F(ContentNodeTest, TypedReadsOfEachForm) {
    EXPECT_EQ(_root.GetString("Name"), "Stage1");
    EXPECT_EQ(_root.GetInt("Money"), 35000);
    // 3.0 counts as an integer because it has no fraction, while 2.5 in Costs is refused further
    // down.
    EXPECT_EQ(_root.GetInt("Round"), 3);
    EXPECT_FLOAT_EQ(_root.GetFloat("Speed"), 1.5f);
    EXPECT_FLOAT_EQ(_root.GetFloat("Money"), 35000.0f);
    EXPECT_TRUE(_root.GetBool("Open"));
    EXPECT_EQ(_root.GetVec3("Spot"), glm::vec3(1.0f, 2.5f, -3.0f));
    EXPECT_EQ(_root.GetVec2("Size"), glm::vec2(4.0f, 5.0f));
    // Three numbers are angles in degrees. A turn of 90 about Y takes +Z to +X: x = sin 90 = 1 and
    // z = cos 90 = 0, within rounding.
    const glm::vec3 forward = _root.GetRotation("Turn") * glm::vec3(0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-5f);
    // Four numbers are a quaternion with w last: [0, 0, 0, 2] has length 2, so w becomes 2 / 2 =
    // 1.
    EXPECT_FLOAT_EQ(_root.GetRotation("Quat").w, 1.0f); // normalised
    // "#FF800080" splits into FF, 80, 00 and 80, or 255, 128, 0 and 128, each divided by 255. The
    // last pair is alpha.
    const glm::vec4 hex = _root.GetColor("Hex");
    EXPECT_FLOAT_EQ(hex.r, 1.0f);
    EXPECT_FLOAT_EQ(hex.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(hex.a, 128.0f / 255.0f);
    // Three channels get an alpha of 1. Exact comparison works because 0.5, 0.25 and 1 have exact
    // float values.
    EXPECT_EQ(_root.GetColor("Rgb"), glm::vec4(0.5f, 0.25f, 1.0f, 1.0f));
    EXPECT_EQ(_root.GetAssetRef("Upgrade"), AssetRef{"upgrades/Speed"});
    EXPECT_EQ(_root.Get("Target").AsObjectPath(), "Markers/Spot0");
    EXPECT_EQ(_root.Get("Upgrades").Size(), 3u);
    EXPECT_EQ(_root.Get("Upgrades").At(1).GetInt("Levels"), 4);
    // Keys keep the order of the file. Sorted keys would begin with "Hex".
    EXPECT_EQ(_root.Keys().front(), "Name");
}

TEST_F(ContentNodeTest, OptionalFieldsFallBackOnlyWhenAbsentOrNull) {
    EXPECT_EQ(_root.GetInt("Missing", 7), 7);
    EXPECT_EQ(_root.GetInt("Nothing", 7), 7);
    EXPECT_EQ(_root.GetString("Missing", "x"), "x");
    EXPECT_EQ(_root.GetVec3("Missing", glm::vec3(1.0f)), glm::vec3(1.0f));
    EXPECT_FALSE(_root.Find("Missing").has_value());
    // A fallback must not hide a mistake: a value of the wrong form throws even though 7 was
    // offered.
    EXPECT_THROW(_root.GetInt("Name", 7), ContentError); // present but of the wrong form
}

TEST_F(ContentNodeTest, ErrorsNameTheFileAndTheField) {
    struct Case {
        const char* Name;
        std::function<void(const ContentNode&)> Read;
        const char* Message;
    };
    // Each message is the file, the path walked and the reason. At(2), Get("Costs"), At(1) reaches
    // 2.5 and gives Upgrades[2].Costs[1]. In the channel case Spot is [1, 2.5, -3]: 1 is still
    // allowed, so the first bad entry is index 1.
    const Case cases[] = {
        {"wrong integer", [](const ContentNode& n) { n.Get("Upgrades").At(2).GetInt("Levels"); },
         "content/stages/Stage1.json: Upgrades[2].Levels: expected an integer"},
        {"fraction", [](const ContentNode& n) { n.Get("Upgrades").At(2).Get("Costs").At(1).AsInt(); },
         "content/stages/Stage1.json: Upgrades[2].Costs[1]: expected an integer"},
        {"missing", [](const ContentNode& n) { n.Get("Upgrades").At(0).GetInt("Costs"); },
         "content/stages/Stage1.json: Upgrades[0].Costs: missing field"},
        {"past the end", [](const ContentNode& n) { n.Get("Upgrades").At(3); },
         "content/stages/Stage1.json: Upgrades[3]: missing entry (the array has 3)"},
        {"string", [](const ContentNode& n) { n.GetString("Money"); },
         "content/stages/Stage1.json: Money: expected a string"},
        {"bool", [](const ContentNode& n) { n.GetBool("Name"); },
         "content/stages/Stage1.json: Name: expected true or false"},
        {"vector", [](const ContentNode& n) { n.GetVec3("Size"); },
         "content/stages/Stage1.json: Size: expected [x, y, z]"},
        {"colour", [](const ContentNode& n) { n.GetColor("Name"); },
         "content/stages/Stage1.json: Name: expected a colour: \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] in "
         "0..1"},
        {"channel", [](const ContentNode& n) { n.GetColor("Spot"); },
         "content/stages/Stage1.json: Spot[1]: a colour channel must lie in 0..1"},
        {"reference", [](const ContentNode& n) { n.GetAssetRef("Target"); },
         "content/stages/Stage1.json: Target: expected an asset reference {\"asset\": \"<id>\"}"},
        {"not an object", [](const ContentNode& n) { n.Get("Name").Get("x"); },
         "content/stages/Stage1.json: Name: expected an object"},
        {"not an array", [](const ContentNode& n) { n.Get("Name").Size(); },
         "content/stages/Stage1.json: Name: expected an array"},
    };
    for (const Case& c : cases) {
        try {
            c.Read(_root);
            // Reached when the read did not throw. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << c.Name << ": no error";
        } catch (const ContentError& error) {
            EXPECT_STREQ(error.what(), c.Message) << c.Name;
        }
    }
}

TEST(ContentNodeParseTest, BadJsonNamesTheFileAndThePlace) {
    struct Case {
        const char* Text;
        const char* Expected;
    };
    const Case cases[] = {
        {"{\"a\": 1,\n \"b\" 2}", "stages/Bad.json: not valid JSON: parse error at line 2, column 6"},
        {"", "stages/Bad.json: not valid JSON: parse error at line 1, column 1"},
        {"{\"a\": [1, 2}", "stages/Bad.json: not valid JSON: parse error at line 1, column 12"},
    };
    for (const Case& c : cases) {
        try {
            ContentNode::Parse("stages/Bad.json", c.Text);
            ADD_FAILURE() << c.Text;
        } catch (const ContentError& error) {
            // Checks just the start of the reason, as the parser adds its own words after the
            // position.
            EXPECT_THAT(error.what(), HasSubstr(c.Expected));
            EXPECT_EQ(error.File(), "stages/Bad.json");
            // The text failed before a field could be read, so there is no path to report.
            EXPECT_EQ(error.Field(), "");
        }
    }
    EXPECT_THROW(ContentNode::Load("/nonexistent/file.json"), ContentError);
}

} // namespace
} // namespace engine::content
