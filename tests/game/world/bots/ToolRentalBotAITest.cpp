/*
 * Drives the tool rental bot through whole minutes and checks its two jobs, scrapping worn out
 * tools and buying new ones. Each job has its own rate and accumulator: a round adds the rate,
 * handles whole tools and keeps the rest for later. Scrapping comes before buying, so the space it
 * frees counts in the same round. Buying is also limited by money and storage space, and a
 * discount lasts only if the tool is really bought. Tests build the rental, fill the shop or
 * storage through the helpers, then compare stock, prices, toasts and log lines with the
 * accumulators.
 */
#include "game/model/assets/ToolRentalSO.h"
#include "game/model/assets/ToolSO.h"
#include "game/model/places/Tool.h"
#include "game/model/places/ToolsStorage.h"
#include "tests/game/world/bots/BotsTestStage.h"

#include "engine/text/Format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace App::Tests {
namespace {

using AppData::Entities::Tool;
using Quillaret::Common::FeatureLoggingLevel;
using ToolPtr = std::shared_ptr<Tool>;

class ToolRentalBotAITest : public ::testing::Test {
protected:
    ToolRentalBotAITest() { bot.SetLoggingLevel(FeatureLoggingLevel::Trace); }

    ToolRental::ToolRentalState& Rental() { return s.Get<ToolRental::ToolRentalState>(); }
    // The rental built, with a storage of `capacity`.
    void Build(float capacity) {
        s.BuyLevel("ToolRental");
        s.SetProperty("ToolStorage", "ToolStorageCapacity", capacity);
        s.SetProperty("ToolQuality", "ToolQuality", 1.0f);
    }
    // Returns a list of its own, which stays as it was when later purchases change the shop.
    std::vector<ToolPtr> Refresh() {
        EXPECT_TRUE(s.Send(ToolRental::Commands::RefreshToolShopHandler::RefreshToolShopCommand{}));
        return Rental().ToolShop().Items();
    }
    // `count` tools bought from the shop by hand, with money enough, worn out.
    std::vector<ToolPtr> StockWornOut(int count) {
        const float money = s.Money();
        s.SetMoney(1.0e9f);
        std::vector<ToolPtr> stocked;
        const float wornOut = s.Get<AppData::ToolRentalSO>().WornOutToolHealth;
        // The loop walks the copy from Refresh, so buying cannot disturb it. A shop with fewer
        // than `count` tools gives a shorter list without an error here, so callers check the
        // number they got.
        for (const auto& tool : Refresh()) {
            if (static_cast<int>(stocked.size()) == count) {
                break;
            }
            EXPECT_TRUE(tool->Buy());
            // Health has to fall below the mark, not just reach it. The limit of 500 uses ends the
            // loop if it never does.
            for (int i = 0; i < 500 && tool->Health.Value() >= wornOut; ++i) {
                tool->UseToRemovePart();
            }
            stocked.push_back(tool);
        }
        s.SetMoney(money);
        return stocked;
    }
    bool Stored(const ToolPtr& tool) {
        for (const auto& container : Rental().ToolStorage().Containers) {
            if (container->ItemInContainer(tool)) {
                return true;
            }
        }
        return false;
    }
    // Read from the blueprint because a discount is written into the tool's own PurchasePrice,
    // which then no longer shows the full price.
    static float ListPrice(const ToolPtr& tool) { return tool->Blueprint().Cost; }

    BotsTestStage s;
    AppData::Bots::ToolRentalBot& config = s.Get<AppData::Bots::ToolRentalBot>();
    ToolRentalBotAI& bot = s.Get<ToolRentalBotAI>();
};

TEST_F(ToolRentalBotAITest, DoesNothingBeforeTheRentalIsBuilt) {
    config.ToolsPerMinute = 2.0f;
    config.ScrapPerMinute = 2.0f;
    // Plenty of money, so that only the missing rental can hold the bot back.
    s.SetMoney(1.0e6f);
    s.Minute();
    s.Minute();
    EXPECT_TRUE(s.Stage.Logged("Tool Rental Manager: need to upgrade Tool Rental Manager"));
    EXPECT_FLOAT_EQ(bot.ToolsToBuyAccumulator(), 0.0f);
    EXPECT_FLOAT_EQ(bot.ToolsToScrapAccumulator(), 0.0f);
    EXPECT_TRUE(Rental().ToolShop().Empty());
    EXPECT_TRUE(s.Toasts().empty());
}

TEST_F(ToolRentalBotAITest, ScrapsTheFirstWornOutToolsInStorageOrderAndKeepsTheFraction) {
    Build(16.0f);
    StockWornOut(5);
    // Taken before the round, while all five are still stored, to fix the order in which they
    // should go.
    const auto wornOut = config.GetAllWornOutTools();
    ASSERT_EQ(wornOut.size(), 5u);
    config.ScrapPerMinute = 2.2f;

    s.Minute();
    EXPECT_FALSE(Stored(wornOut[0]));
    EXPECT_FALSE(Stored(wornOut[1]));
    for (std::size_t i = 2; i < wornOut.size(); ++i) {
        EXPECT_TRUE(Stored(wornOut[i])) << i;
    }
    // 5 less the 2 scrapped. The buying half of the same round already counts 3 owned, which gives
    // 16 - 3 = 13 in its log line below.
    EXPECT_EQ(Rental().ToolsOwned().Value(), 3);
    EXPECT_EQ(s.Toasts(), std::vector<std::string>{"<sprite index=37>Tool Rental -2 worn out tools"});
    // Compared with a tolerance because 2.2f - 2 is not exactly 0.2f.
    EXPECT_NEAR(bot.ToolsToScrapAccumulator(), 0.2f, 1.0e-5f);
    // With no buying rate the same round says why it bought nothing.
    EXPECT_TRUE(
        s.Stage.Logged("Tool Rental Manager: cannot buy any tools.  accumulator=0.00 toolStorageCapacity=16 "
                       "toolsOwned=3 toolsCanBuy=13 toolsBuyRange=0 toolsToBuy=0"));

    // With no rate the 0.2 neither grows nor is lost. The expected text is formatted from the
    // accumulator itself, so it carries the same rounding error.
    config.ScrapPerMinute = 0.0f;
    s.Minute();
    EXPECT_TRUE(s.Stage.Logged("Tool Rental Manager: Only able to scrap " +
                               engine::text::Format("{0}", bot.ToolsToScrapAccumulator()) +
                               " tools.  Not enough to scrap any of the 3 worn out tools yet."));
    EXPECT_EQ(Rental().ToolsOwned().Value(), 3);

    // Clears the storage by hand, so the next round has no candidates at all, which is reported
    // differently from having too little saved up.
    for (const auto& tool : config.GetAllWornOutTools()) {
        ASSERT_TRUE(tool->Scrap());
    }
    s.Minute();
    EXPECT_TRUE(s.Stage.Logged("Tool Rental Manager: no worn out tools available to scrap."));
}

TEST_F(ToolRentalBotAITest, BuysTheBestToolsAtTheDiscountAndReportsWhatItPaid) {
    Build(16.0f);
    s.SetMoney(1.0e6f);
    config.ToolsPerMinute = 3.0f;
    config.ToolDiscount = 0.25f;

    // The shop is empty, so it is drawn first.
    s.Minute();
    std::vector<ToolPtr> bought;
    for (const auto& container : Rental().ToolStorage().Containers) {
        for (const auto& tool : container->Items) {
            bought.push_back(tool);
        }
    }
    ASSERT_EQ(bought.size(), 3u);
    float paid = 0.0f;
    float discounts = 0.0f;
    for (const auto& tool : bought) {
        EXPECT_FLOAT_EQ(tool->PurchasePrice, ListPrice(tool) * 0.75f) << tool->Name;
        paid += tool->PurchasePrice;
        discounts += ListPrice(tool) - tool->PurchasePrice;
        // Equal grades may stay behind, but a better tool left in the shop fails the test.
        for (const auto& left : Rental().ToolShop()) {
            EXPECT_GE(static_cast<int>(tool->Grade), static_cast<int>(left->Grade));
        }
    }
    EXPECT_FLOAT_EQ(s.Money(), 1.0e6f - paid);
    // The second figure is what the discount saved: a tool listed at 100 is paid at 75 and adds 25
    // to it.
    EXPECT_EQ(s.Toasts(), std::vector<std::string>{engine::text::Format(
                              "<sprite index=37>Tool Rental <sprite name=Tool-BestWrenchSet>+3 <sprite "
                              "index=44>{0:N0} discounted "
                              "25% <sprite index=44>{1:N0}",
                              paid, discounts)});
    EXPECT_FLOAT_EQ(bot.ToolsToBuyAccumulator(), 0.0f);
}

TEST_F(ToolRentalBotAITest, BuysOnlyWhatTheMoneyPaysAndNeverDiscountsTwice) {
    Build(16.0f);
    const auto shop = Refresh();
    config.ToolsPerMinute = 3.0f;
    config.ToolDiscount = 0.25f;
    // Asks for the same three the bot will choose, best first, before the round changes the shop.
    const auto chosen = config.GetToolsFromShop(3);
    ASSERT_EQ(chosen.size(), 3u);
    // Enough for the best one only; the next costs more than nothing.
    s.SetMoney(ListPrice(chosen[0]) * 0.75f);

    s.Minute();
    EXPECT_TRUE(Stored(chosen[0]));
    EXPECT_FLOAT_EQ(s.Money(), 0.0f);
    for (std::size_t i = 1; i < chosen.size(); ++i) {
        EXPECT_TRUE(Rental().ToolShop().Contains(chosen[i])) << i;
        // These two were chosen but could not be paid for, so they must be back at the full price.
        EXPECT_FLOAT_EQ(chosen[i]->PurchasePrice, ListPrice(chosen[i])) << i;
    }
    EXPECT_EQ(s.Toasts().size(), 1u);
    EXPECT_EQ(s.Toasts()[0].rfind("<sprite index=37>Tool Rental <sprite name=Tool-BestWrenchSet>+1 ", 0), 0u);
    // 3 saved up less the 1 bought; the next minute adds 3 more and buys nothing, giving 5.
    EXPECT_FLOAT_EQ(bot.ToolsToBuyAccumulator(), 2.0f);

    // No money at all: nothing bought, nothing said, and the prices stay the list prices.
    s.Minute();
    EXPECT_EQ(s.Toasts().size(), 1u);
    EXPECT_FLOAT_EQ(bot.ToolsToBuyAccumulator(), 5.0f);
    for (const auto& tool : Rental().ToolShop()) {
        EXPECT_FLOAT_EQ(tool->PurchasePrice, ListPrice(tool)) << tool->Name;
    }

    // Paid for at last, all eight saved up: each at a quarter off its list price, not off an earlier
    // discount.
    s.SetMoney(1.0e6f);
    // 5 + 3 = 8 is what the coming round can buy. The list is taken beforehand because bought
    // tools leave the shop.
    const auto next = config.GetToolsFromShop(8);
    s.Minute();
    for (const auto& tool : next) {
        EXPECT_TRUE(Stored(tool)) << tool->Name;
        // A discount taken twice would show here as 0.5625 of the list price.
        EXPECT_FLOAT_EQ(tool->PurchasePrice, ListPrice(tool) * 0.75f) << tool->Name;
    }
    EXPECT_FLOAT_EQ(bot.ToolsToBuyAccumulator(), 0.0f);
    EXPECT_EQ(Rental().ToolsOwned().Value(), 9);
}

TEST_F(ToolRentalBotAITest, AFullStorageBuysNothingAndKeepsWhatWasSavedUp) {
    Build(3.0f);
    // Three worn out tools fill all three places, and with the scrap rate at 0 none of them makes
    // room.
    StockWornOut(3);
    const auto shop = Refresh();
    s.SetMoney(1.0e6f);
    config.ToolsPerMinute = 0.5f;
    config.ToolDiscount = 0.25f;

    s.Minute();
    EXPECT_TRUE(
        s.Stage.Logged("Tool Rental Manager: cannot buy any tools.  accumulator=0.50 toolStorageCapacity=3 "
                       "toolsOwned=3 toolsCanBuy=0 toolsBuyRange=0 toolsToBuy=0"));
    EXPECT_FLOAT_EQ(bot.ToolsToBuyAccumulator(), 0.5f);
    // The same tools in the same order: a round that cannot buy does not redraw the shop either.
    EXPECT_EQ(Rental().ToolShop().Items(), shop);
    for (const auto& tool : shop) {
        EXPECT_FLOAT_EQ(tool->PurchasePrice, ListPrice(tool)) << tool->Name;
    }
    EXPECT_FLOAT_EQ(s.Money(), 1.0e6f);

    // More tools owned than the storage holds: it stops without a word.
    s.SetProperty("ToolStorage", "ToolStorageCapacity", 2.0f);
    // The first round has already logged these words, so only lines added after this point are
    // searched.
    const auto lines = s.Stage.Logs().Lines().size();
    s.Minute();
    for (std::size_t i = lines; i < s.Stage.Logs().Lines().size(); ++i) {
        EXPECT_EQ(s.Stage.Logs().Lines()[i].Text.find("cannot buy any tools"), std::string::npos);
    }
    // Another 0.5 is added even though the storage is over its limit.
    EXPECT_FLOAT_EQ(bot.ToolsToBuyAccumulator(), 1.0f);
    EXPECT_TRUE(s.Toasts().empty());
}

} // namespace
} // namespace App::Tests
