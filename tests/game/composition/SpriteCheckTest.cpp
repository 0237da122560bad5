#include "game/composition/SpriteCheck.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace App
