/*
 * Drives the tool rental's bot against the real rental rules and reads back what it reports. The
 * fixture builds the cards from the stage's own card upgrades, wraps them in a config and gives
 * the bot that config with the rental's state and settings. The tests then change cards, levels or
 * tools from outside the bot, and its figures and tool lists have to follow without any refresh
 * call.
 */
#include "game/model/bots/ToolRentalBot.h"

#include "game/model/assets/ToolRentalBotSO.h"
#include "game/model/assets/ToolRentalSO.h"
#include "game/model/configs/CardsConfig.h"
#include "game/model/configs/ICardState.h"
#include "game/model/upgrades/Card.h"
#include "game/model/upgrades/UpgradeSO.h"
#include "game/shared/IFeatureLogger.h"
#include "tests/game/rules/toolrental/ToolRentalTestStage.h"

#include <gtest/gtest.h>

#include <map>

namespace App::ToolRental::Tests {
namespace {

using AppData::Cards::Card;

// The stage's eight cards, made from its card upgrades as the card state makes them.
class StageCards final : public AppData::Configs::ICardState {
public:
    // An upgrade is created first and its card is made from a reference to it. Both sit behind
    // unique_ptr, so the upgrade's address stays the same while the vector grows.
    explicit StageCards(ToolRentalTestStage& rental) {
        auto& factory = rental.Stage.Get<EntityUpgrade::Factory>();
        auto& logger = rental.Stage.Get<Quillaret::Common::IFeatureLogger>();
        for (const auto& asset : rental.Stage.Get<Blueprint::Stage1::IStageBP>().Cards()) {
            _upgrades.push_back(factory.Create(asset));
            _cards.emplace(asset->Name, std::make_unique<Card>(*_upgrades.back(), nullptr, logger));
        }
    }
    // The lookups use at, so a card missing from the stage's content throws std::out_of_range and
    // does not yield a bad reference.
    const Card& NegotiatorCard() const override { return *_cards.at("Negotiator"); }
    const Card& OctopusCard() const override { return *_cards.at("Octopus"); }
    const Card& MarketplaceManagerCard() const override { return *_cards.at("MarketplaceManager"); }
    const Card& NinjaHandsCard() const override { return *_cards.at("NinjaHands"); }
    const Card& ScrapMonkeyCard() const override { return *_cards.at("ScrapMonkey"); }
    const Card& PartsDepartmentManagerCard() const override { return *_cards.at("PartsDepartmentManager"); }
    const Card& ToolRentalManagerCard() const override { return *_cards.at("ToolRentalManager"); }
    const Card& FellOffTheTruckCard() const override { return *_cards.at("FellOffTheTruck"); }
    Card& Named(const std::string& name) { return *_cards.at(name); }

private:
    // Declared before the cards, so it is destroyed after them and no card outlives its upgrade.
    std::vector<std::unique_ptr<EntityUpgrade>> _upgrades;
    std::map<std::string, std::unique_ptr<Card>> _cards;
};

class ToolRentalBotTest : public ::testing::Test {
protected:
    ToolRentalBotTest()
        : cards(rental)
        , cardsConfig(cards)
        , bot(cardsConfig, rental.Stage.Get<AppData::ToolRentalBotSO>(), rental.State(), rental.Config()) {}

    // Members are built in the order they are declared, and each later one takes the earlier ones
    // in its constructor. Moving one up would hand out an object that does not exist yet.
    ToolRentalTestStage rental;
    StageCards cards;
    AppData::Configs::CardsConfig cardsConfig;
    AppData::Bots::ToolRentalBot bot;
};

TEST_F(ToolRentalBotTest, FollowsItsCardsAndTheRentalsLevel) {
    EXPECT_EQ(bot.Name, "ToolRentalBot");
    EXPECT_EQ(bot.DisplayName, "Tool Rental Manager");
    auto& manager = cards.Named("ToolRentalManager");
    auto& monkey = cards.Named("ScrapMonkey");
    auto& truck = cards.Named("FellOffTheTruck");
    EXPECT_FLOAT_EQ(bot.ToolsPerMinute, manager.Value().Value());
    EXPECT_FLOAT_EQ(bot.ScrapPerMinute, monkey.Value().Value());
    EXPECT_FLOAT_EQ(bot.ToolDiscount, truck.Value().Value());
    // The settings change after the bot was made, so values copied at construction would fail the
    // second round of checks.
    for (Card* card : {&manager, &monkey, &truck}) {
        card->Setting.Set(0.5f);
    }
    EXPECT_FLOAT_EQ(bot.ToolsPerMinute, manager.Value().Value());
    EXPECT_FLOAT_EQ(bot.ScrapPerMinute, monkey.Value().Value());
    EXPECT_FLOAT_EQ(bot.ToolDiscount, truck.Value().Value());

    EXPECT_EQ(bot.ToolRentalLevel, 0);
    rental.SetMoney(1.0e6f);
    ASSERT_TRUE(rental.Upgrade("ToolRental").Upgrade());
    EXPECT_EQ(bot.ToolRentalLevel, 1);
}

TEST_F(ToolRentalBotTest, CountsEveryToolOwnedThroughTheRules) {
    EXPECT_EQ(bot.AvailableToolStorage, 0);
    const auto tools = rental.Stock(3);
    EXPECT_EQ(bot.AvailableToolStorage, 3);
    // Out with a customer is still owned.
    ASSERT_TRUE(tools[0]->Rent());
    EXPECT_EQ(bot.AvailableToolStorage, 3);
    // Scrapping takes the count from 3 to 2, while the return below only moves a tool that was
    // counted already.
    ASSERT_TRUE(tools[1]->Scrap());
    EXPECT_EQ(bot.AvailableToolStorage, 2);
    ASSERT_TRUE(tools[0]->Return());
    EXPECT_EQ(bot.AvailableToolStorage, 2);
}

TEST_F(ToolRentalBotTest, PicksTheBestGradesOfTheShopFirst) {
    const auto offer = rental.Refresh();
    // A request for zero or fewer tools yields an empty list even though the shop is full.
    for (const int max : {0, -1}) {
        EXPECT_TRUE(bot.GetToolsFromShop(max).empty()) << max;
    }
    // More than the shop holds, so the request is cut to the whole offer.
    const auto all = bot.GetToolsFromShop(100);
    ASSERT_EQ(all.size(), offer.size());
    // Comparing neighbours is enough to prove the order of the whole list.
    for (std::size_t i = 1; i < all.size(); ++i) {
        const auto before = static_cast<int>(all[i - 1]->Grade);
        const auto after = static_cast<int>(all[i]->Grade);
        ASSERT_GE(before, after) << i;
        // Equal grades keep the shop's order.
        if (before == after) {
            EXPECT_LT(rental.State().ToolShop().IndexOf(all[i - 1]),
                      rental.State().ToolShop().IndexOf(all[i]));
        }
    }
    const auto five = bot.GetToolsFromShop(5);
    ASSERT_EQ(five.size(), 5u);
    // A smaller request is the front of the same ranking, not a different choice.
    EXPECT_TRUE(std::equal(five.begin(), five.end(), all.begin()));
}

TEST_F(ToolRentalBotTest, FindsOnlyWornOutToolsInStorage) {
    // Set before stocking, since a tool's fresh health depends on the quality at that time.
    rental.SetToolQuality(1.0f);
    const auto tools = rental.Stock(3);
    const float wornOut = rental.Stage.Get<AppData::ToolRentalSO>().WornOutToolHealth;
    // Wears a tool down until its health is under the limit. The bound of 500 ends the loop if the
    // health stops falling, so the test fails and does not hang.
    auto wear = [wornOut](Tool& tool) {
        for (int i = 0; i < 500 && tool.Health.Value() >= wornOut; ++i) {
            tool.UseToRemovePart();
        }
    };
    wear(*tools[0]);
    wear(*tools[2]);
    // This tool is as worn as the first, but it is out with a customer and must not be listed. The
    // second one was left fresh.
    ASSERT_TRUE(tools[2]->Rent());
    EXPECT_EQ(bot.GetAllWornOutTools(), std::vector<ToolPtr>{tools[0]});

    // The bot's road for a worn tool: scrapped, and gone from its list.
    for (const auto& tool : bot.GetAllWornOutTools()) {
        EXPECT_TRUE(tool->Scrap());
    }
    EXPECT_TRUE(bot.GetAllWornOutTools().empty());
    // Left are the fresh tool in storage and the worn one still rented out.
    EXPECT_EQ(rental.Owned(), 2);
}

} // namespace
} // namespace App::ToolRental::Tests
