/*
 * Loads fixture folders into an AssetDatabase and checks both the assets and the list of problems.
 * A good folder must give shared, typed assets, a bad one a message for each root cause while its
 * healthy assets still load, and a missing one a single problem. The asset types and their readers
 * come from ContentSet, which registers them before a folder is loaded.
 */
#include "ContentFixtures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine::content {
namespace {

using testing::ContentSet;
using ::testing::ElementsAre;
using testing::FixturePath;
using ::testing::HasSubstr;
using testing::Stage;
using testing::Upgrade;

TEST(AssetDatabaseTest, LoadsEveryAssetAndKeepsReferencesShared) {
    ContentSet content;
    ASSERT_TRUE(content.Assets.LoadFolder(FixturePath("assets/good"), {"content", {"scenes"}}))
        << ::testing::PrintToString(content.Assets.Problems());
    // ElementsAre also checks the order: ids come out sorted. An id is the path below the loaded
    // folder without its extension.
    EXPECT_THAT(content.Assets.Ids(), ElementsAre("stages/Stage1", "stages/Stage2", "templates/Crate",
                                                  "upgrades/Capacity", "upgrades/Speed"));

    const auto stage1 = content.Assets.Get<Stage>("stages/Stage1");
    const auto stage2 = content.Assets.Get<Stage>("stages/Stage2");
    const auto speed = content.Assets.Get<Upgrade>("upgrades/Speed");
    ASSERT_NE(stage1, nullptr);
    ASSERT_NE(stage2, nullptr);
    // Comparing shared pointers compares addresses, so this and the next line prove that both
    // stages hold the same Upgrade object, not equal copies.
    EXPECT_EQ(stage1->Upgrades.at(0), speed);
    EXPECT_EQ(stage2->Upgrades.at(0), speed);
    EXPECT_THAT(speed->Costs, ElementsAre(100, 250, 600));
    EXPECT_EQ(stage1->Crate, content.Assets.Get<Template>("templates/Crate"));
    // 128 / 255 is about 0.502. It differs from the default channel value of 1.0, so the colour
    // must have come from the asset.
    EXPECT_FLOAT_EQ(stage1->Colour.g, 128.0f / 255.0f);

    EXPECT_EQ(content.Assets.Get<Upgrade>("stages/Stage1"), nullptr); // another type
    EXPECT_EQ(content.Assets.Get<Upgrade>("upgrades/Missing"), nullptr);
    std::vector<std::shared_ptr<Upgrade>> upgrades;
    // The vector's element type selects the assets: two of the five ids are upgrades.
    content.Assets.GetAll(upgrades);
    EXPECT_EQ(upgrades.size(), 2u);
}

TEST(AssetDatabaseTest, CollectsOneMessagePerProblemAndLoadsTheRest) {
    ContentSet content;
    EXPECT_FALSE(content.Assets.LoadFolder(FixturePath("assets/bad"), {"bad", {}}));
    const auto& problems = content.Assets.Problems();
    // Stops here on a wrong count, since the lines below index up to problems[7].
    ASSERT_EQ(problems.size(), 8u) << ::testing::PrintToString(problems);
    EXPECT_THAT(problems[0], HasSubstr("bad/Broken.json: not valid JSON: parse error at line 4"));
    EXPECT_EQ(problems[1], "bad/NoType.json: type: missing field");
    EXPECT_EQ(problems[2], "bad/Unknown.json: type: unknown asset type Spaceship");
    EXPECT_EQ(problems[3], "bad/stages/Cycle.json: Next: reference cycle through stages/Cycle");
    EXPECT_EQ(problems[4], "bad/stages/Dangling.json: Upgrades[1]: no asset upgrades/Nope");
    // DependsOnBroken fails without a message of its own: its upgrade's message says why.
    EXPECT_EQ(problems[5], "bad/upgrades/MissingField.json: Levels: missing field");
    // References are followed while an asset loads, which sets the order. DependsOnBroken comes
    // before WrongType, so the message of the upgrade it pulls in takes place 5, ahead of this
    // one.
    EXPECT_EQ(problems[6],
              "bad/stages/WrongType.json: Upgrades[0]: stages/Dangling is of type Stage, expected Upgrade");
    EXPECT_EQ(problems[7], "bad/upgrades/WrongForm.json: Costs[1]: expected an integer");

    EXPECT_NE(content.Assets.Get<Upgrade>("upgrades/Good"), nullptr);
    // An asset whose reference failed is left out altogether, not kept with a null entry.
    EXPECT_EQ(content.Assets.Get<Stage>("stages/DependsOnBroken"), nullptr);
}

TEST(AssetDatabaseTest, AMissingFolderIsAProblemNotACrash) {
    ContentSet content;
    EXPECT_FALSE(content.Assets.LoadFolder(FixturePath("assets/none")));
    ASSERT_EQ(content.Assets.Problems().size(), 1u);
    // Matches the end of the path only, as the part before it depends on where the sources lie.
    EXPECT_THAT(content.Assets.Problems()[0], HasSubstr("assets/none: not a folder"));
}

} // namespace
} // namespace engine::content
