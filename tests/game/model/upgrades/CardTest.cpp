/*
 * Checks a card laid over an upgrade of four levels: the card shows the upgrade's first property
 * scaled by its own setting, and its saved record decides the upgrade's level. The upgrade is made
 * first and the card from it, with or without a record. A new level reaches the card's value when
 * the upgrade is refreshed with Update, while a new setting takes effect at once.
 */
#include "UpgradeTestSupport.h"
#include "game/records/CardSD.h"

namespace AppData::Upgrades::Tests {
namespace {

class CardTest : public ::testing::Test {
protected:
    std::unique_ptr<EntityUpgrade> MakeCardUpgrade(DisplayValueFormat format, float start, float end) {
        auto asset =
            MakeUpgrade("Octopus", 4, 10.0f, 50.0f, UpgradeCurveType::Linear, UpgradeCategoryType::Cards);
        asset->UpgradeCommand = "CardUpgradeCommand";
        asset->Properties = {MakeProperty("Arms", format, start, end)};
        return context.Make(asset);
    }
    std::unique_ptr<Cards::Card> MakeCard(EntityUpgrade& upgrade, const App::Save::CardSD* saved) {
        return context.Container().Resolve<Cards::Card::Factory>().Create(upgrade, saved);
    }
    UpgradeContext context;
};

TEST_F(CardTest, ValueScalesWithTheSetting) {
    struct Case {
        DisplayValueFormat Format;
        float Start, End;
        std::int32_t Level;
        float Setting;
        float Value;
        std::string Text;
    };
    // The level picks the property value and the setting then scales the move away from the start
    // value. In the first row level 1 of 4 on 0 to 0.8 gives 0.2, and a setting of 0.5 halves it
    // to 0.1.
    const Case cases[] = {
        {DisplayValueFormat::Percent, 0.0f, 0.8f, 1, 0.5f, 0.1f, "10%"},
        {DisplayValueFormat::InverseSeconds, 10.0f, 2.0f, 3, 0.5f, 7.0f, "7s"}, // from 10 towards 4
        {DisplayValueFormat::Number, 0.0f, 8.0f, 2, 1.0f, 4.0f, "4"},
        {DisplayValueFormat::PerMinute, 0.0f, 8.0f, 2, 0.5f, 2.0f, "2/min"},
    };
    for (const auto& c : cases) {
        auto upgrade = MakeCardUpgrade(c.Format, c.Start, c.End);
        const App::Save::CardSD saved{"Octopus", c.Level, c.Setting};
        auto card = MakeCard(*upgrade, &saved);
        upgrade->Update();
        EXPECT_EQ(card->Level(), c.Level);
        EXPECT_NEAR(card->Value().Value(), c.Value, 1e-5f);
        EXPECT_EQ(card->Property(), c.Text);
        EXPECT_FLOAT_EQ(card->PurchaseCost(), upgrade->UpgradeCost());
    }
}

TEST_F(CardTest, CardNeverSavedStartsAtLevelZeroWithFullSetting) {
    context.Stage.Record.Upgrades = {{3, "Octopus"}};
    auto upgrade = MakeCardUpgrade(DisplayValueFormat::Number, 1.0f, 5.0f);
    EXPECT_EQ(upgrade->CurrentLevel().Value(), 3);
    // The stage record has already put the upgrade at level 3. Making the card without a record of
    // its own takes the shared level back to 0.
    auto card = MakeCard(*upgrade, nullptr);
    EXPECT_EQ(card->Level(), 0);
    EXPECT_EQ(upgrade->NextLevel(), 1);
    EXPECT_EQ(card->Setting.Value(), 1.0f);
    EXPECT_EQ(card->Name, "Octopus");
    EXPECT_EQ(card->DisplayName, "Octopus");
    EXPECT_EQ(card->UpgradeProperty, upgrade->Properties()[0].get());
}

TEST_F(CardTest, SavedLevelPastTheTopIsClampedWithAWarning) {
    auto upgrade = MakeCardUpgrade(DisplayValueFormat::Number, 1.0f, 5.0f);
    const App::Save::CardSD saved{"Octopus", 9, 1.0f};
    auto card = MakeCard(*upgrade, &saved);
    upgrade->Update();
    EXPECT_EQ(card->Level(), 4);
    EXPECT_EQ(upgrade->NextLevel(), 4);
    EXPECT_FLOAT_EQ(upgrade->LevelProgress(), 1.0f);
    EXPECT_EQ(context.Logger.Lines.back(),
              "W EntityUpgrade: Octopus saved level 9 is outside 0 to 4; using 4");
}

TEST_F(CardTest, RefreshesAndAnnouncesOnUpgradeAndSettingChanges) {
    auto upgrade = MakeCardUpgrade(DisplayValueFormat::Number, 0.0f, 8.0f);
    auto card = MakeCard(*upgrade, nullptr);
    int updates = 0;
    auto subscription = card->OnUpdated().Subscribe([&](Cards::Card*) { ++updates; });
    upgrade->IncreaseLevel();
    upgrade->Update();
    // Raising the level and refreshing count as one announcement together. Level 1 of 4 on 0 to 8
    // gives 2.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(card->Value().Value(), 2.0f);
    // No Update follows: setting the value recalculates 2 * 0.5 = 1 and announces it by itself.
    card->Setting.Set(0.5f);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(card->Value().Value(), 1.0f);
}

} // namespace
} // namespace AppData::Upgrades::Tests
