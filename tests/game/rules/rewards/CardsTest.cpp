/*
 * Checks how cards gain levels, either bought with gems or given as a reward, and which cards a
 * random draw may return. Both ways end in a command that takes the card's upgrade; the tests
 * compare gems, level, total and the number of announced purchases afterwards. The free reward
 * command also serves to bring a card to a starting level, since it costs no gems and announces no
 * purchase.
 */
#include "game/model/configs/CardsConfig.h"
#include "game/model/upgrades/Card.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/UpgradeSO.h"
#include "game/rules/rewards/AddCardHandler.h"
#include "game/rules/rewards/CardState.h"
#include "game/rules/rewards/GiveRewardHandler.h"
#include "game/rules/rewards/RewardCardHandler.h"
#include "tests/game/rules/rewards/RewardsTestStage.h"

#include <gtest/gtest.h>

#include <string>

namespace App::Rewards::Tests {
namespace {

using AddCardCommand = Commands::AddCardHandler::AddCardCommand;
using RewardCardCommand = Commands::RewardCardHandler::RewardCardCommand;

class Cards : public ::testing::Test {
protected:
    // The stage is started before the card state is first used, and the subscription follows so
    // that purchases made by a test are counted from zero.
    void SetUp() override {
        _stage.Start();
        _purchases = State().CardPurchased.Subscribe([this](AppData::Cards::Card*) { ++_purchased; });
    }
    CardState& State() { return _stage.Stage.Get<CardState>(); }
    AppData::Cards::Card& Octopus() { return *State().OctopusCardOrNone(); }
    // Uses the free way, so neither the gems nor the purchase counter move. A failed assertion
    // ends just this helper and not the calling test, which carries on with too low a level.
    void LevelUp(AppData::Upgrades::EntityUpgrade& upgrade, int levels) {
        for (int i = 0; i < levels; ++i) {
            ASSERT_TRUE(_stage.Stage.Send(RewardCardCommand(upgrade)));
        }
    }
    engine::rx::ReactiveProperty<std::int32_t>& Gems() { return _stage.Rewards().Gems; }

    RewardsTestStage _stage;
    int _purchased = 0;
    // Declared after the stage and the counter, so it is destroyed before both and cannot outlive
    // what it uses.
    engine::rx::Subscription _purchases;
};

TEST_F(Cards, TheStageHasItsEightCardsInOrder) {
    EXPECT_EQ(State().CardsRx().Count(), 8);
    EXPECT_EQ(State().CardUpgrades().Count(), 8);
    // Eight cards of five levels each, so 40 levels can be gained in all.
    EXPECT_EQ(State().MaxCards(), 8 * 5);
    EXPECT_EQ(State().CardsTotalRx.Value(), 0);
    for (const auto& entry : State().CardsRx()) {
        // Each entry's key must lead back to the upgrade of the same card, the same object and not
        // an equal one.
        EXPECT_EQ(&entry.Value->Upgrade, State().FindCardUpgrade(entry.Key));
    }
    // The card views read the card state's own cards.
    EXPECT_EQ(&_stage.Stage.Get<AppData::Configs::CardsConfig>().Octopus, &Octopus().Value());
}

struct PurchaseCase {
    const char* Name;
    int LevelBefore;
    int GemsOverCost; // gems = cost + this
    bool Accepted;
};

// Takes the stage from the fixture and adds the parameter, so the cases run on the same setup as
// the plain tests.
class CardPurchase : public Cards, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(CardPurchase, TakesTheGemsOnlyWhenTheyCoverTheCostBelowTheTopLevel) {
    const PurchaseCase& c = GetParam();
    auto& upgrade = Octopus().Upgrade;
    LevelUp(upgrade, c.LevelBefore);
    // Read after the levels were raised, because the cost that counts is that of the next level.
    const int cost = static_cast<int>(upgrade.UpgradeCost());
    // Limited to 0, so that a negative offset cannot produce a negative balance.
    Gems().Set(std::max(cost + c.GemsOverCost, 0));
    const int gems = Gems().Value();
    const int total = State().CardsTotalRx.Value();

    EXPECT_EQ(_stage.Stage.Send(AddCardCommand(upgrade)), c.Accepted);

    if (c.Accepted) {
        // The balance was cost plus offset, so paying the cost leaves the offset: 0 in the exact
        // case, 3 in the one above it.
        EXPECT_EQ(Gems().Value(), c.GemsOverCost);
        EXPECT_EQ(upgrade.CurrentLevel().Value(), c.LevelBefore + 1);
        EXPECT_EQ(Octopus().Level(), c.LevelBefore + 1);
        EXPECT_EQ(State().CardsTotalRx.Value(), total + 1);
        EXPECT_EQ(_purchased, 1);
    } else {
        EXPECT_EQ(Gems().Value(), gems);
        EXPECT_EQ(upgrade.CurrentLevel().Value(), c.LevelBefore);
        EXPECT_EQ(State().CardsTotalRx.Value(), total);
        EXPECT_EQ(_purchased, 0);
    }
}

// The exact case starts at level 4 and so also covers the step to the top level. At level 5 there
// are gems to spare, which leaves the level as the reason for the refusal.
INSTANTIATE_TEST_SUITE_P(Rewards, CardPurchase,
                         ::testing::Values(PurchaseCase{"GemsEqualToTheCost", 4, 0, true},
                                           PurchaseCase{"GemsAboveTheCost", 0, 3, true},
                                           PurchaseCase{"OneGemShort", 2, -1, false},
                                           PurchaseCase{"AtTheTopLevel", 5, 1000, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Cards, ACardTheStageDoesNotHaveCostsNothing) {
    // Another upgrade of the same kind that is not one of the stage's cards.
    auto asset = std::make_shared<AppData::UpgradeSO>(Octopus().Upgrade.Asset());
    asset->Name = "Kraken";
    auto stray = _stage.Stage.Get<AppData::Upgrades::EntityUpgrade::Factory>().Create(asset);
    // A large balance, so that lack of gems cannot be what causes the refusal.
    Gems().Set(1000);

    EXPECT_FALSE(_stage.Stage.Send(AddCardCommand(*stray)));

    EXPECT_EQ(Gems().Value(), 1000);
    EXPECT_EQ(stray->CurrentLevel().Value(), 0);
    EXPECT_TRUE(_stage.Stage.Logged("card not found for upgrade Kraken"));
}

TEST_F(Cards, AFreeLevelStopsAtTheTopAndAnnouncesNoPurchase) {
    auto& upgrade = Octopus().Upgrade;
    LevelUp(upgrade, 5);
    EXPECT_FALSE(_stage.Stage.Send(RewardCardCommand(upgrade)));
    EXPECT_EQ(upgrade.CurrentLevel().Value(), 5);
    // The total adds up levels, not cards: one card at level 5 counts as 5, and the refused sixth
    // level adds nothing.
    EXPECT_EQ(State().CardsTotalRx.Value(), 5);
    EXPECT_EQ(_purchased, 0);
    EXPECT_TRUE(_stage.Stage.Logged("unable to reward card"));
}

TEST_F(Cards, RandomCardsDrawOnlyCardsThatCanTakeALevel) {
    // All but one card at their top level, and that one a level below it.
    for (const auto& entry : State().CardsRx()) {
        // Leaves the Octopus at 4 of 5 and the other cards at 5, so exactly one card can still
        // take a level.
        LevelUp(entry.Value->Upgrade, entry.Value == &Octopus() ? 4 : 5);
    }
    auto& handler = _stage.Stage.Get<Commands::GiveRewardHandler>();

    // Three cards are asked for but one qualifies. The result is then shorter than requested and
    // is not filled up with repeats or with cards at the top.
    const auto drawn = handler.RandomCards(3);

    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0], &Octopus());
}

} // namespace
} // namespace App::Rewards::Tests
