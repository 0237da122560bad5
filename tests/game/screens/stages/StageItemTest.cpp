// What a stage card's play button shows for the running stage's money and stars.

#include "game/screens/stages/StageItemComponent.h"
#include "tests/engine/ui/UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace App {
namespace {

// Feeds UpdatePlayButton a price, a star requirement, the money and stars held and an unlocked
// flag, then reads the label's text and whether the button can be pressed. A table of single calls
// runs through the parameterised test, each row on a freshly built card. A separate test makes
// several calls on one card, to show that a later call replaces what an earlier one left behind.
struct ButtonCase {
    const char* Name;
    float Cost;
    std::int32_t Stars;
    float Money;
    std::int32_t CurrentStars;
    bool Unlocked;
    const char* Label;
    bool Playable;
};

// Holding exactly the price or the star count is enough. The missing parts are listed money first,
// then stars, with one sprite per required star, not per missing one: 2 stars of 3 still print
// three sprites. The NaN row needs a comparison that fails for NaN; testing only whether the price
// is greater than the money would let it through as "Play".
const ButtonCase ButtonCases[] = {
    {"ExactlyThePriceAndTheStars", 1000.0f, 3, 1000.0f, 3, false, "Play", true},
    {"MoreThanEnough", 1000.0f, 3, 1.0e6f, 5, false, "Play", true},
    {"OneUnitShort", 250000.0f, 2, 249999.0f, 2, false, "<sprite index=44> 250,000 required \n", false},
    {"OneStarShortOfThree", 1000.0f, 3, 5000.0f, 2, false,
     "<sprite index=45><sprite index=45><sprite index=45> required ", false},
    {"BothShort", 1500.0f, 2, 10.0f, 0, false,
     "<sprite index=44> 1,500 required \n<sprite index=45><sprite index=45> required ", false},
    {"UnlockedWithNothing", 250000.0f, 15, 0.0f, 0, true, "Play", true},
    {"NoMoneyAtAll", 1.0f, 0, std::nanf(""), 0, false, "<sprite index=44> 1 required \n", false},
};

// A card with only its play button and label.
class StageCardTest : public engine::ui::testing::UiTest {
protected:
    StageCardTest() {
        auto& card = Node("Card", nullptr, {400.0f, 300.0f}, {600.0f, 300.0f});
        // The button has to exist before the label, which takes the button's transform as its
        // parent.
        auto& button = Node("PlayStageButton", &card.GetTransform(), {500.0f, 200.0f}, {300.0f, 100.0f});
        auto& label = Node("Label", &button.GetTransform(), {500.0f, 200.0f}, {300.0f, 100.0f}, false);
        _card = &card.AddComponent<StageItemComponent>();
        _card->PlayStageButton = &button.AddComponent<engine::ui::Button>();
        _card->PlayStageLabel = &label.AddComponent<engine::ui::Text>();
    }

    StageItemComponent* _card = nullptr;
};

// Deriving from StageCardTest shares the card with the plain TEST_F below, which takes no
// parameters.
class StageItemButtonTest : public StageCardTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(StageItemButtonTest, ShowsPlayOrWhatIsMissing) {
    const ButtonCase& c = GetParam();
    _card->UpdatePlayButton(c.Cost, c.Stars, c.Money, c.CurrentStars, c.Unlocked);
    EXPECT_EQ(_card->PlayStageLabel->GetText(), c.Label);
    EXPECT_EQ(_card->PlayStageButton->IsInteractable(), c.Playable);
}

// Row names become test names, so they must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, StageItemButtonTest, ::testing::ValuesIn(ButtonCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(StageCardTest, FollowsTheMoneyBothWays) {
    _card->UpdatePlayButton(1000.0f, 0, 10.0f, 0, false);
    // A copy, because the label is rewritten by the calls that follow.
    const std::string missing = _card->PlayStageLabel->GetText();
    // The text names the price and not the shortfall, so 10 and 500 held against 1,000 read the
    // same.
    _card->UpdatePlayButton(1000.0f, 0, 500.0f, 0, false);
    EXPECT_EQ(_card->PlayStageLabel->GetText(), missing);
    _card->UpdatePlayButton(1000.0f, 0, 1000.0f, 0, false);
    EXPECT_EQ(_card->PlayStageLabel->GetText(), "Play");
    EXPECT_TRUE(_card->PlayStageButton->IsInteractable());
    _card->UpdatePlayButton(1000.0f, 0, 999.0f, 0, false);
    EXPECT_EQ(_card->PlayStageLabel->GetText(), missing);
    EXPECT_FALSE(_card->PlayStageButton->IsInteractable());
    // The money is as short as before, so only the two missing stars can change the text.
    _card->UpdatePlayButton(1000.0f, 2, 999.0f, 0, false);
    EXPECT_NE(_card->PlayStageLabel->GetText(), missing) << "a second requirement missing adds its line";
}

} // namespace
} // namespace App
