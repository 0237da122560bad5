#include "game/composition/SpriteCheck.h"
#include "game/shared/Consts.h"

#include "tests/support/TempFolder.h"

#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace App {
namespace {

void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// Sprite names in every field that holds one, at any depth, against a Sprites folder holding one of them.
TEST(SpriteCheckTest, EveryNamedSpriteWithoutItsFileIsOneProblemNamingWhereItIsNamed) {
    tests::support::TempFolder content;
    Write(content.Path() / "stages/Stage.json",
          R"({"Icon": "Stage-Yard", "Missions": [{"Icon": "Missions-One"}]})");
    Write(
        content.Path() / "scenes/UI.json",
        R"({"objects": [{"components": [{"type": "Image", "Sprite": "Button-Yard"}, {"type": "Image", "Sprite": ""}]}]})");
    Write(
        content.Path() / "parts/Door.json",
        R"({"SpriteName": "Parts.Door", "InlineTextIcon": "Coin", "DependantUpgradeIcon": "", "Name": "Door"})");
    Write(content.Path() / "Broken.json", "{ not json");
    Write(content.Path() / "Sprites/Button-Yard.png", "");

    EXPECT_EQ(NamedSprites(content.Path()),
              (std::vector<std::string>{"Button-Yard", "Coin", "Missions-One", "Parts.Door", "Stage-Yard"}));
    EXPECT_EQ(CheckSprites(content.Path()),
              (std::vector<std::string>{
                  "parts/Door.json: InlineTextIcon: the sprite \"Coin\" has no file Sprites/Coin.png",
                  "stages/Stage.json: Icon: the sprite \"Missions-One\" has no file Sprites/Missions-One.png",
                  "parts/Door.json: SpriteName: the sprite \"Parts.Door\" has no file Sprites/Parts.Door.png",
                  "stages/Stage.json: Icon: the sprite \"Stage-Yard\" has no file Sprites/Stage-Yard.png",
              }));
}

// A template's component naming one of the template's own objects in an "Icon" field refers to that
// image; only a name that is no object of the template is a sprite.
TEST(SpriteCheckTest, AFieldNamingAnObjectOfItsTemplateIsNoSprite) {
    tests::support::TempFolder content;
    Write(content.Path() / "templates/Line.json", R"({"type": "Template", "root": {"name": "Line",
          "components": [{"type": "UpgradePropertyUI", "Icon": "Icon", "PropertyText": "Text"},
                         {"type": "Image", "Sprite": "Row"}],
          "children": [{"name": "Icon", "components": [{"type": "Image"}, {"type": "Badge", "Icon": "Badge/Icon"}]},
                       {"name": "Badge", "children": [{"name": "Icon"}]}]}})");
    EXPECT_EQ(NamedSprites(content.Path()), std::vector<std::string>{"Row"});
}

// The text sprite table of the project settings: index to sprite name, gaps left empty; an entry
// naming a sprite without its file, a key that is no index and a value that is no name are each one
// problem of the check.
TEST(SpriteCheckTest, TheTextSpriteTableGivesANameByIndexAndTheCheckReportsWhatIsMissing) {
    tests::support::TempFolder content;
    Write(content.Path() / "ProjectSettings.json",
          R"({"type": "GameConfigInstaller", "TextSprites": {"44": "Reward-Money", "2": "Gone", "x": "A", "7": 5}})");
    Write(content.Path() / "Sprites/Reward-Money.png", "");

    std::vector<std::string> problems;
    const std::vector<std::string> names = ReadTextSprites(content.Path(), problems);
    ASSERT_EQ(names.size(), 45u);
    EXPECT_EQ(names[44], "Reward-Money");
    EXPECT_EQ(names[2], "Gone");
    EXPECT_EQ(names[7], "");
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "ProjectSettings.json: TextSprites 7: needs a sprite name",
                            "ProjectSettings.json: TextSprites: \"x\" is no sprite index from 0 to 999",
                        }));
    EXPECT_EQ(CheckSprites(content.Path()),
              (std::vector<std::string>{
                  "ProjectSettings.json: TextSprites 7: needs a sprite name",
                  "ProjectSettings.json: TextSprites: \"x\" is no sprite index from 0 to 999",
                  "ProjectSettings.json: TextSprites 2: the sprite \"Gone\" has no file Sprites/Gone.png",
              }));

    // No table, or no settings at all, is an empty table and no problem here.
    Write(content.Path() / "ProjectSettings.json", R"({"type": "GameConfigInstaller"})");
    EXPECT_TRUE(ReadTextSprites(content.Path(), problems).empty());
    std::filesystem::remove(content.Path() / "ProjectSettings.json");
    EXPECT_TRUE(ReadTextSprites(content.Path(), problems).empty());
    EXPECT_EQ(problems.size(), 2u);
}

// Every sprite index the game writes into its texts has a picture in the shipped content.
TEST(SpriteCheckTest, TheShippedTableGivesEverySpriteIndexTheGameWrites) {
    using Tags = Consts::TextSprites;
    const char* root = std::getenv("JUNKYARD_SOURCE_DIR");
    const std::filesystem::path content = std::filesystem::path(root != nullptr ? root : ".") / "content";
    std::vector<std::string> problems;
    const std::vector<std::string> names = ReadTextSprites(content, problems);
    EXPECT_TRUE(problems.empty());
    std::vector<engine::ui::RichTextRun> runs;
    for (const std::string_view tag : {Tags::MONEY, Tags::GEM, Tags::STAR, Tags::COMPLETED_MISSION_GOAL, Tags::MISSIONS,
                                       Tags::Manger, Tags::CUSTOMER, Tags::PARKING, Tags::TIMER, Tags::VEHICLE,
                                       Tags::TOWTRUCK, Tags::FORKLIFT}) {
        SCOPED_TRACE(tag);
        engine::ui::RichText::Parse(tag, runs);
        ASSERT_EQ(runs.size(), 1u);
        ASSERT_EQ(runs[0].Kind, engine::ui::RichTextRun::RunKind::Sprite);
        const auto index = static_cast<std::size_t>(runs[0].SpriteIndex);
        ASSERT_LT(index, names.size());
        EXPECT_TRUE(std::filesystem::is_regular_file(SpriteFolder(content) / (names[index] + ".png"))) << names[index];
    }
    EXPECT_EQ(names[44], "Reward-Money");
}

} // namespace
} // namespace App
