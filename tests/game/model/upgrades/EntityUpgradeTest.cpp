/*
 * Checks one upgrade built from its asset and the saved records: its level, price, flags, texts,
 * properties and purchase. A test fills the stage record or the saved cards, makes the upgrade,
 * and calls Update before it reads a price, a flag or a property that depends on the level. The
 * level itself is right as soon as the upgrade is made. Purchases end in the mocked operations, so
 * no money or game rule is involved.
 */
#include "UpgradeTestSupport.h"

#include <cmath>

namespace AppData::Upgrades::Tests {
namespace {

using ::testing::_;
using ::testing::Ref;
using ::testing::Return;

class EntityUpgradeTest : public ::testing::Test {
protected:
    void Save(const std::string& name, std::int32_t level) {
        // A stage record puts the level before the name, while a CardSD starts with the name.
        context.Stage.Record.Upgrades.push_back({level, name});
    }
    UpgradeContext context;
};

TEST_F(EntityUpgradeTest, PriceFollowsTheCostCurveAtTheNextLevel) {
    struct Case {
        UpgradeCurveType Curve;
        std::int32_t Level;
        float Price;
    };
    // The price is read at the next level, which stops at 10. From 100 to 1000 over 10 levels,
    // level 0 is priced at step 1: linear gives 100 + 900 * 0.1 = 190, and cubic 100 + 900 * 0.001
    // = 100.9. A Custom price curve is priced as linear. Levels 9 and 10 share the last price
    // because both have 10 as their next level.
    const Case cases[] = {
        {UpgradeCurveType::Linear, 0, 190.0f},         {UpgradeCurveType::EaseInCubic, 0, 100.9f},
        {UpgradeCurveType::EaseInOutSine, 0, 122.02f}, {UpgradeCurveType::Custom, 0, 190.0f},
        {UpgradeCurveType::Linear, 4, 550.0f},         {UpgradeCurveType::Linear, 9, 1000.0f},
        {UpgradeCurveType::EaseInCubic, 9, 1000.0f},   {UpgradeCurveType::EaseInOutSine, 9, 1000.0f},
        {UpgradeCurveType::Linear, 10, 1000.0f},
    };
    for (const auto& c : cases) {
        // The context lives through the whole loop. Replacing the record works because the stage
        // is bound by reference and the record is read when an upgrade is made, so this must come
        // before Make.
        context.Stage.Record.Upgrades = {{c.Level, "Fence"}};
        auto upgrade = context.Make(MakeUpgrade("Fence", 10, 100.0f, 1000.0f, c.Curve));
        upgrade->Update();
        EXPECT_NEAR(upgrade->UpgradeCost(), c.Price, 0.01f)
            << static_cast<int>(c.Curve) << " level " << c.Level;
    }
}

TEST_F(EntityUpgradeTest, FlagsAtTheBottomMiddleAndTopLevel) {
    struct Case {
        std::int32_t Saved;
        std::int32_t Level, Next;
        bool Available, Purchased, Max;
        float Progress;
    };
    // Availability ends where the next level can no longer move past the current one. Progress is
    // the level over the top level, 4 / 10 = 0.4, and a negative saved level counts as 0.
    const Case cases[] = {
        {0, 0, 1, true, false, false, 0.0f},
        {4, 4, 5, true, true, false, 0.4f},
        {10, 10, 10, false, true, true, 1.0f},
        {12, 10, 10, false, true, true, 1.0f}, // a saved level past the top is clamped
        {-3, 0, 1, true, false, false, 0.0f},
    };
    for (const auto& c : cases) {
        context.Stage.Record.Upgrades = {{c.Saved, "Fence"}};
        auto upgrade = context.Make(MakeUpgrade("Fence", 10));
        upgrade->Update();
        SCOPED_TRACE(c.Saved);
        EXPECT_EQ(upgrade->CurrentLevel().Value(), c.Level);
        EXPECT_EQ(upgrade->NextLevel(), c.Next);
        EXPECT_EQ(upgrade->IsUpgradeAvailable(), c.Available);
        EXPECT_EQ(upgrade->IsSelectable(), c.Available);
        EXPECT_EQ(upgrade->IsPurchased(), c.Purchased);
        EXPECT_EQ(upgrade->IsPurchasedMaxLevels(), c.Max);
        EXPECT_FLOAT_EQ(upgrade->LevelProgress(), c.Progress);
    }
}

TEST_F(EntityUpgradeTest, SavedStageLevelWinsOverACardRecordOfTheSameName) {
    // Saved cards are copied into the save tree on the first Make, so they must be filled before
    // it. Gate has no stage record and falls back to its card level; the lookup is case sensitive,
    // so "fence" finds neither record.
    context.SavedCards = {{"Fence", 5, 1.0f}, {"Gate", 2, 1.0f}};
    Save("Fence", 3);
    EXPECT_EQ(context.Make(MakeUpgrade("Fence", 10))->CurrentLevel().Value(), 3);
    EXPECT_EQ(context.Make(MakeUpgrade("Gate", 10))->CurrentLevel().Value(), 2);
    EXPECT_EQ(context.Make(MakeUpgrade("fence", 10))->CurrentLevel().Value(), 0);
}

TEST_F(EntityUpgradeTest, TextsComeFromTheLocalisationByCategoryAndName) {
    auto fence = context.Make(MakeUpgrade("Fence", 2));
    EXPECT_EQ(fence->DisplayName, "Fence");
    EXPECT_EQ(fence->DisplayDescription, "A taller fence");
    auto card = context.Make(
        MakeUpgrade("Octopus", 2, 1.0f, 2.0f, UpgradeCurveType::Linear, UpgradeCategoryType::Cards));
    EXPECT_EQ(card->DisplayName, "Octopus");
    // The locale file has no text for Desk, and the key itself is shown instead. The key holds the
    // category and the name; cards use the shorter "Cards." prefix.
    auto shop = context.Make(
        MakeUpgrade("Desk", 2, 1.0f, 2.0f, UpgradeCurveType::Linear, UpgradeCategoryType::PartsShop));
    EXPECT_EQ(shop->DisplayName, "Upgrades.PartsShop.Desk.Name");
}

TEST_F(EntityUpgradeTest, PurchaseGoesThroughTheNamedOperation) {
    auto fence = context.Make(MakeUpgrade("Fence", 2));
    // Ref matches by address, so the operation must receive this very upgrade. Upgrade passes the
    // operation's result on, first false and then true.
    EXPECT_CALL(context.Commands, GenericUpgradeCommand(Ref(*fence)))
        .WillOnce(Return(false))
        .WillOnce(Return(true));
    EXPECT_FALSE(fence->Upgrade());
    EXPECT_TRUE(fence->Upgrade());

    auto asset = MakeUpgrade("Gate", 2);
    // The name must match an operation exactly. UpgradeYardCommand exists but "UpgradeYard" does
    // not, so the purchase returns false, calls nothing and logs a warning.
    asset->UpgradeCommand = "UpgradeYard";
    auto gate = context.Make(asset);
    EXPECT_CALL(context.Commands, UpgradeYardCommand(_)).Times(0);
    EXPECT_FALSE(gate->Upgrade());
    EXPECT_EQ(context.Logger.Lines.back(), "W Upgrade Gate command action not found for UpgradeYard");
}

TEST_F(EntityUpgradeTest, IncreaseLevelStopsAtTheTopAndObserversSeeTheNewNextLevel) {
    auto fence = context.Make(MakeUpgrade("Fence", 2));
    std::vector<std::int32_t> nextSeen;
    auto subscription =
        fence->CurrentLevel().Subscribe([&](std::int32_t) { nextSeen.push_back(fence->NextLevel()); });
    for (int i = 0; i < 3; ++i) {
        fence->IncreaseLevel();
    }
    EXPECT_EQ(fence->CurrentLevel().Value(), 2);
    EXPECT_EQ(fence->NextLevel(), 2);
    // Subscribing reports the current level 0 at once, when the next level is 1. The two real
    // increases both report 2, which holds only if the next level is set before the observers run.
    // The third increase is at the top and reports nothing.
    EXPECT_EQ(nextSeen, (std::vector<std::int32_t>{1, 2, 2}));
}

TEST_F(EntityUpgradeTest, PropertiesFollowTheLevelAndKeepTheirOrder) {
    auto asset = MakeUpgrade("Fence", 4);
    // Of four entries two survive: the null one is dropped, and so is the second Capacity, each
    // with a warning in list order.
    asset->Properties = {MakeProperty("Capacity", DisplayValueFormat::Number, 2.0f, 10.0f), nullptr,
                         MakeProperty("Spots", DisplayValueFormat::Number, 0.0f, 0.0f,
                                      UpgradeCurveType::Custom, {1, 3, 5, 7, 9}),
                         MakeProperty("Capacity", DisplayValueFormat::Percent, 0.0f, 1.0f)};
    Save("Fence", 2);
    auto fence = context.Make(asset);
    ASSERT_EQ(fence->Properties().size(), 2u);
    EXPECT_EQ(fence->Properties()[0]->Name, "Capacity");
    EXPECT_EQ(fence->Properties()[0]->Value.Value(), 2.0f); // start value until the first refresh
    // Taken before the refresh and read after it, so the pointer must stay valid while the value
    // changes: level 2 of 4 on 2 to 10 gives 6.
    const auto* capacity = fence->FindPropertyValue("Capacity");
    fence->Update();
    EXPECT_EQ(capacity->Value(), 6.0f);
    EXPECT_EQ(fence->FindPropertyValue("Spots")->Value(), 5.0f);
    EXPECT_EQ(context.Logger.Lines,
              (std::vector<std::string>{
                  "W EntityUpgrade: Fence has missing property",
                  "W EntityUpgrade: Fence has a second property named Capacity; the first is kept"}));
}

TEST_F(EntityUpgradeTest, DisplayTextsShowTheValueAndTheNextStep) {
    struct Case {
        DisplayValueFormat Format;
        float Start, End;
        std::int32_t Level;
        std::string Text;
    };
    // The second figure is the gain of the next level. For times that fall from 10 to 2, level 1
    // is 8s and level 2 is 6s, and the drop is shown as +2s. At level 4 there is no next step, so
    // that part is left out and the spacing changes.
    const Case cases[] = {
        {DisplayValueFormat::Percent, 0.0f, 1.0f, 1, "Speed <color=#3399DB>25%</color> <color=#26AD60>+25%"},
        {DisplayValueFormat::Currency, 0.0f, 1000.0f, 1,
         "Speed <color=#3399DB>$250</color> <color=#26AD60>+$250"},
        {DisplayValueFormat::Number, 0.0f, 5000.0f, 1,
         "Speed <color=#3399DB>1,250</color> <color=#26AD60>+1,250"},
        {DisplayValueFormat::Seconds, 10.0f, 2.0f, 1, "Speed <color=#3399DB>8s</color> <color=#26AD60>+2s"},
        {DisplayValueFormat::InverseSeconds, 10.0f, 2.0f, 1,
         "Speed <color=#3399DB>8s</color> <color=#26AD60>+2s"},
        {DisplayValueFormat::PerMinute, 0.0f, 8.0f, 1,
         "Speed <color=#3399DB>2/min</color> <color=#26AD60>+2/min"},
        {DisplayValueFormat::Percent, 0.0f, 1.0f, 4, "Speed  <color=#3399DB>100%"},
        {DisplayValueFormat::PerMinute, 0.0f, 8.0f, 4, "Speed  <color=#3399DB>8/min"},
    };
    for (const auto& c : cases) {
        auto asset = MakeUpgrade("Fence", 4);
        asset->Properties = {MakeProperty("Value", c.Format, c.Start, c.End)};
        context.Stage.Record.Upgrades = {{c.Level, "Fence"}};
        auto fence = context.Make(asset);
        fence->Update();
        EXPECT_EQ(fence->Properties()[0]->DisplayValue.Value(), c.Text);
    }
}

TEST_F(EntityUpgradeTest, PlainDisplayTextAndInvalidFormat) {
    auto number =
        std::make_shared<EntityProperty>(MakeProperty("Value", DisplayValueFormat::Number, 1250.0f, 2.0f));
    // The text shows the stored value, still the start value 1250 here; the linear curve at level
    // 1 of 4 would give 938.
    EXPECT_EQ(number->CalcDisplayValue(1, 4, true, false, false), "1,250</color>");
    auto broken = MakeProperty("Value", DisplayValueFormat::Number, 1.0f, 2.0f);
    broken->Format = static_cast<DisplayValueFormat>(7);
    // A try block is used because the message is checked too. It names the property by its display
    // name, Speed, not by its Name.
    try {
        EntityProperty property(broken);
        FAIL() << "an unknown format was shown";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "upgrade Speed has invalid format value of 7");
    }
}

} // namespace
} // namespace AppData::Upgrades::Tests
