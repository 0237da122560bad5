// The cards screen played with a finger on the shipped game: the heads-up button and its badge, a
// level bought with gems (exactly the price is enough, one gem short is not) and the effect slider.

#include "game/frame/ManageUI.h"
#include "game/model/upgrades/Card.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/rules/rewards/CardState.h"
#include "game/rules/rewards/RewardsState.h"
#include "game/screens/cards/CardItemUI.h"
#include "game/screens/cards/CardsUI.h"
#include "tests/game/scenario/HeadlessGame.h"
#include "tests/game/scenario/UiDriver.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "engine/text/Format.h"
#include "engine/text/Rounding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace App::scenario {
namespace {

using engine::text::Format;

constexpr const char* Panel = "RootCanvas/PanelContainer/CardsPanel";
constexpr const char* Button = "RootCanvas/MainUIButtons/CardsButton";

// The late-game yard with a level of the Negotiator (the stage's first card, at the top of the list),
// the Octopus at its top level and every other card not bought yet.
nlohmann::json SaveWithGems(int gems) {
    // The fixture path is built from this environment variable, so it has to be set for these
    // tests to run.
    std::ifstream in(std::filesystem::path(std::getenv("JUNKYARD_SOURCE_DIR")) / "tests/fixtures/headless/late-game.json");
    // Without its version key, which the writer puts back.
    auto save = nlohmann::json::parse(in).begin().value();
    // A reference into the save, so the changes below land in the document that is returned.
    auto& perks = save["Perks"];
    perks["Gems"] = gems;
    // Replaces the whole card list. Levels 1 and 5 add up to the 6 that the badge shows, and a
    // card left out of the list starts at level 0.
    perks["Cards"] = nlohmann::json::parse(R"([{"Name": "Negotiator", "Level": 1, "Setting": 1.0},
                                               {"Name": "Octopus", "Level": 5, "Setting": 1.0}])");
    return save;
}

// Play has to come first in a test: the other helpers go through the game, driver and screen
// pointers that it fills. It is a method and not the constructor because it takes the number of
// gems and uses ASSERT checks, which a constructor cannot contain.
class CardsScenarioTest : public ScenarioTest {
protected:
    void Play(int gems) {
        _content = ShippedContent();
        // The save is written before Start, so the game comes up with these gems and cards.
        WriteSave(SaveWithGems(gems));
        game = &Start();
        driver = std::make_unique<UiDriver>(*game);
        screen = driver->Get<CardsUI>(Panel);
        ASSERT_NE(screen, nullptr);
        // Eight cards of five levels each make the 40 levels that the badge counts against.
        ASSERT_EQ(screen->Rows().size(), 8u);
        ASSERT_TRUE(driver->Tap(Button));
        game->RunSeconds(0.6);
        ASSERT_TRUE(driver->Get<ManageUI>(Panel)->IsShown());
    }
    Rewards::CardState& Cards() { return game->StageContext()->Resolve<Rewards::CardState>(); }
    engine::rx::ReactiveProperty<std::int32_t>& Gems() {
        return game->StageContext()->Resolve<Rewards::RewardsState>().Gems;
    }
    std::string Badge() { return driver->Get<engine::ui::Text>(std::string(Button) + "/Counter/Text")->GetText(); }
    // Returns a reference, so there is no null to hand back when a card is missing; the exception
    // ends the test as a failure that names the card. Rows that hold no card are passed over.
    CardItemUI& Row(const std::string& card) {
        for (CardItemUI* row : screen->Rows()) {
            if (row->Card != nullptr && row->Card->Name == card) {
                return *row;
            }
        }
        throw std::logic_error("no row shows " + card);
    }

    HeadlessGame* game = nullptr;
    std::unique_ptr<UiDriver> driver;
    CardsUI* screen = nullptr;
};

TEST_F(CardsScenarioTest, TheButtonOpensARowForEveryCardInTheStagesOrderAndItsBadgeCountsTheLevelsOwned) {
    Play(0);
    EXPECT_EQ(Cards().MaxCards(), 40);
    EXPECT_EQ(Badge(), "6/40");
    int index = 0;
    for (const auto& entry : Cards().CardsRx()) {
        SCOPED_TRACE(entry.Key);
        // The row's place in the list and its place among its siblings are checked separately, as
        // either could be wrong while the other is right.
        const CardItemUI& row = *screen->Rows()[index];
        EXPECT_EQ(row.Card, entry.Value);
        EXPECT_EQ(row.GetTransform().SiblingIndex(), static_cast<std::size_t>(index)) << "in the list's order";
        EXPECT_TRUE(row.Object().ActiveInHierarchy());
        EXPECT_EQ(row.Name->GetText(), entry.Value->DisplayName);
        EXPECT_EQ(row.Description->GetText(), entry.Value->DisplayDescription);
        EXPECT_EQ(row.Property->GetText(), entry.Value->Property());
        EXPECT_EQ(row.Level->GetText(), Format("{0}/5", entry.Value->Level()));
        EXPECT_EQ(row.BuyButtonText->GetText(), Format("<sprite index=43> {0:N0}", entry.Value->PurchaseCost()));
        EXPECT_FALSE(row.BuyButton->IsInteractable()) << "no gems";
        ++index;
    }
    // At its top level a card cannot be bought whatever the gems; its level reads the levels twice.
    Gems().Set(100000);
    EXPECT_EQ(Row("Octopus").Level->GetText(), "5/5");
    // With the same large number of gems the Octopus stays locked at level 5 of 5 while the
    // Negotiator, at level 1, can be bought. The gems are therefore not what holds the Octopus
    // back.
    EXPECT_FALSE(Row("Octopus").BuyButton->IsInteractable());
    EXPECT_TRUE(Row("Negotiator").BuyButton->IsInteractable());
}

TEST_F(CardsScenarioTest, ExactlyThePriceInGemsBuysALevelAndOneGemShortDoesNot) {
    Play(0);
    CardItemUI& row = Row("Negotiator");
    AppData::Cards::Card& card = *row.Card;
    // A copy of the cost from before the purchase, since the card reports a higher one once its
    // level has gone up.
    const float cost = card.PurchaseCost();
    // The cost may have a fraction, and gems are whole, so the smallest sufficient number is the
    // cost rounded up.
    const int price = static_cast<int>(std::ceil(cost));
    ASSERT_GT(price, 1);

    Gems().Set(price - 1);
    EXPECT_FALSE(row.BuyButton->IsInteractable());
    // The tap itself succeeds because a button that is not interactable still takes the touch; the
    // checks after it show that nothing was bought.
    EXPECT_TRUE(driver->Tap(row.BuyButton->Object()));
    EXPECT_EQ(Gems().Value(), price - 1);
    EXPECT_EQ(card.Level(), 1);
    EXPECT_EQ(row.Level->GetText(), "1/5");

    Gems().Set(price);
    // No frame runs between setting the gems and this check, so the button has to react to the
    // change of the gems itself.
    ASSERT_TRUE(row.BuyButton->IsInteractable());
    ASSERT_TRUE(driver->Tap(row.BuyButton->Object()));
    // The amount charged is the rounded cost, not the rounded-up price. A cost of 10.4 would need
    // 11 gems, take 10 and leave 1.
    EXPECT_EQ(Gems().Value(), price - engine::text::RoundToEven(cost));
    EXPECT_EQ(card.Level(), 2);
    EXPECT_EQ(row.Level->GetText(), "2/5");
    EXPECT_GT(card.PurchaseCost(), cost) << "the next level costs more";
    EXPECT_EQ(row.BuyButtonText->GetText(), Format("<sprite index=43> {0:N0}", card.PurchaseCost()));
    EXPECT_EQ(row.Property->GetText(), card.Property());
    EXPECT_FALSE(row.BuyButton->IsInteractable()) << "the gems are spent";
    // One more level owned: 6 from the save and the one just bought.
    EXPECT_EQ(Badge(), "7/40");

    // The level counter pulses once: up for a quarter second, back down for another.
    const auto& counter = row.LevelCounter->GetTransform();
    // At 0.2 seconds the pulse is still on its way up, so the scale is well above 1. Another 0.5
    // seconds passes its half-second length, and the scale must be back at exactly 1.
    game->RunSeconds(0.2);
    EXPECT_GT(counter.LocalScale().x, 1.5f);
    game->RunSeconds(0.5);
    EXPECT_FLOAT_EQ(counter.LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(counter.LocalScale().z, 1.0f);
}

TEST_F(CardsScenarioTest, TheSliderDialsTheEffectDownAndACardWithoutEffectCannotBeDialled) {
    Play(0);
    CardItemUI& row = Row("Negotiator");
    AppData::Cards::Card& card = *row.Card;
    EXPECT_FLOAT_EQ(row.SettingSlider->Value(), 1.0f) << "the saved setting";
    ASSERT_TRUE(row.SettingSlider->IsInteractable());
    // The text at full effect is copied before the drag, to be compared with the reduced one
    // afterwards.
    const std::string full = row.Property->GetText();

    const auto track = row.SettingSlider->Object().GetComponent<engine::core::RectTransform>()->WorldRect();
    // The finger starts at the slider's centre and ends 40 units left of its left edge, so the
    // value has to stop at 0 and not run below it.
    ASSERT_TRUE(driver->Drag(row.SettingSlider->Object(), {track.Min.x - 40.0f, track.Center().y}));
    EXPECT_FLOAT_EQ(card.Setting.Value(), 0.0f);
    EXPECT_FLOAT_EQ(row.SettingSlider->Value(), 0.0f);
    EXPECT_EQ(row.Property->GetText(), card.Property());
    EXPECT_NE(row.Property->GetText(), full) << "the reduced effect shows at once";

    // This card is not in the save's list, so its level is 0 and there is no effect for the slider
    // to set.
    const CardItemUI& unbought = Row("MarketplaceManager");
    EXPECT_EQ(unbought.Card->Level(), 0);
    EXPECT_FALSE(unbought.SettingSlider->IsInteractable());
}

} // namespace
} // namespace App::scenario
