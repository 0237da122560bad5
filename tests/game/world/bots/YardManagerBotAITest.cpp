/*
 * Checks how the yard manager bot buys junk vehicles from the marketplace. Once a minute it adds
 * its rate to an accumulator, rounds that to a whole number and tries that many offers, dearest
 * first, within the money and the yard's space. Only vehicles really bought are taken off the
 * accumulator. The offers are redrawn before buying when there are too few, and afterwards when
 * some chosen ones were left or offers remain. Tests replace the offers with known costs, run a
 * minute and read the money, the offers, the toasts and the log.
 */
#include "game/shared/SceneLoadMessage.h"
#include "tests/game/world/bots/BotsTestStage.h"

#include <gtest/gtest.h>

#include <vector>

namespace App::Tests {
namespace {

using Quillaret::Common::FeatureLoggingLevel;

class YardManagerBotAITest : public ::testing::Test {
protected:
    YardManagerBotAITest() {
        // Space and money far beyond need, so that neither limits the bot unless a test lowers it.
        s.SetProperty("YardCapacity", "YardCapacity", 100.0f);
        s.SetMoney(1.0e6f);
        config.MarketplaceDiscount = 0.0f;
        bot.SetLoggingLevel(FeatureLoggingLevel::Trace);
    }
    // Offers the bot has not bought: still listed, at their own cost.
    int Listed(const std::vector<std::shared_ptr<AppData::Entities::JunkVehicle>>& vehicles) {
        int listed = 0;
        for (const auto& vehicle : vehicles) {
            // Looks for these very vehicles, so a redraw brings the count to 0 even for those
            // nobody bought.
            listed += offers.Contains(vehicle) ? 1 : 0;
        }
        return listed;
    }

    BotsTestStage s;
    AppData::Bots::YardManagerBot& config = s.Get<AppData::Bots::YardManagerBot>();
    YardManagerBotAI& bot = s.Get<YardManagerBotAI>();
    Marketplace::MarketplaceState::VehicleList& offers = s.Get<Marketplace::MarketplaceState>().JunkBuyList;
};

// One entry a minute in both lists, so they must be equally long. Handled is how many are bought,
// at most 2 because the test's price table ends there, and Left is the accumulator afterwards.
struct RateCase {
    float Rate;
    std::vector<int> Handled;
    std::vector<float> Left;
};

// Adds only the parameter interface, since the fixture already derives from ::testing::Test.
class BotRateTest : public YardManagerBotAITest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(BotRateTest, CarriesFractionsAndRoundsHalfToEven) {
    const RateCase& rate = GetParam();
    config.PurchaseJunkVehiclesPerMinute = rate.Rate;
    for (std::size_t minute = 0; minute < rate.Handled.size(); ++minute) {
        // Four known offers every minute, because the round before has bought or redrawn the last
        // ones.
        s.Offer({100.0f, 200.0f, 300.0f, 400.0f});
        const float before = bot.VehicleBuyAccumulator() + rate.Rate;
        const float money = s.Money();
        s.Minute();
        EXPECT_FLOAT_EQ(before - bot.VehicleBuyAccumulator(), static_cast<float>(rate.Handled[minute]))
            << "minute " << minute;
        EXPECT_FLOAT_EQ(bot.VehicleBuyAccumulator(), rate.Left[minute]) << "minute " << minute;
        // The dearest first.
        const float dearest[] = {0.0f, 400.0f, 700.0f};
        EXPECT_FLOAT_EQ(money - s.Money(), dearest[rate.Handled[minute]]) << "minute " << minute;
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, BotRateTest,
                         ::testing::Values(RateCase{0.5f, {0, 1, 0, 1}, {0.5f, 0.0f, 0.5f, 0.0f}},
                                           RateCase{1.5f, {2, 1, 2, 1}, {-0.5f, 0.0f, -0.5f, 0.0f}},
                                           RateCase{0.0f, {0, 0}, {0.0f, 0.0f}}));

TEST_F(YardManagerBotAITest, FirstActsAMinuteAfterTheStageStartsOnItsOwnTimer) {
    config.PurchaseJunkVehiclesPerMinute = 1.0f;
    s.Offer({100.0f});
    ASSERT_NE(bot.Timer(), nullptr);
    EXPECT_EQ(bot.Timer()->Name(), "Marketplace Manager");
    EXPECT_EQ(s.Get<PartsDepartmentBotAI>().Timer()->Name(), "PartsDepartmentBot");
    EXPECT_EQ(s.Get<ToolRentalBotAI>().Timer()->Name(), "ToolRentalBot");
    // One second short of the full minute, nothing may have happened yet.
    s.Stage.RunSeconds(59.0f);
    EXPECT_EQ(offers.Count(), 1);
    s.Stage.RunSeconds(1.0f);
    EXPECT_EQ(offers.Count(), 0);
    EXPECT_EQ(s.Toasts(),
              std::vector<std::string>{"<sprite index=37> Yard <sprite index=79>+1 <sprite index=44>100"});

    // Leaving the stage ends the timers of all three.
    s.Stage.Bus.Publish(Quillaret::Common::SceneLoadMessage{});
    EXPECT_EQ(bot.Timer(), nullptr);
    EXPECT_EQ(s.Get<PartsDepartmentBotAI>().Timer(), nullptr);
    EXPECT_EQ(s.Get<ToolRentalBotAI>().Timer(), nullptr);
    // A fresh offer the bot could afford: it stays because no timer is left to start a round.
    s.Offer({100.0f});
    s.Minute();
    EXPECT_EQ(offers.Count(), 1);
}

TEST_F(YardManagerBotAITest, BuysOnlyWhatItCanPayDearestFirstAndKeepsTheOthersCost) {
    config.PurchaseJunkVehiclesPerMinute = 3.0f;
    config.MarketplaceDiscount = 0.25f;
    s.SetMoney(400.0f);
    const auto vehicles = s.Offer({100.0f, 400.0f, 300.0f, 200.0f});

    s.Minute();
    // 400 at 300 leaves 100: neither 300 at 225 nor 200 at 150 fits.
    EXPECT_FLOAT_EQ(s.Money(), 100.0f);
    EXPECT_FLOAT_EQ(vehicles[1]->Cost, 300.0f);
    EXPECT_FLOAT_EQ(vehicles[2]->Cost, 300.0f);
    EXPECT_FLOAT_EQ(vehicles[3]->Cost, 200.0f);
    // At 75 this one would fit the 100 left over, but a rate of 3 chooses only 400, 300 and 200,
    // and a failed choice is not replaced by a cheaper offer.
    EXPECT_FLOAT_EQ(vehicles[0]->Cost, 100.0f);
    EXPECT_EQ(s.Toasts(),
              std::vector<std::string>{"<sprite index=37> Yard <sprite index=79>+1 <sprite index=44>300 "
                                       "discounted 25% <sprite index=44>100"});
    EXPECT_TRUE(s.Stage.Logged(
        "Marketplace Manager: Marketplace Manager purchased junk vehicle for 300 discounted by 25%"));
    // 3 less the 1 bought; the next minute adds 3 and buys nothing, giving 5.
    EXPECT_FLOAT_EQ(bot.VehicleBuyAccumulator(), 2.0f);
    // One of the three chosen was left, so the offers were drawn again.
    EXPECT_EQ(Listed(vehicles), 0);
    EXPECT_GT(offers.Count(), 0);

    // Nothing affordable: no toast, and the whole amount is kept.
    s.SetMoney(0.0f);
    s.Minute();
    EXPECT_EQ(s.Toasts().size(), 1u);
    EXPECT_FLOAT_EQ(bot.VehicleBuyAccumulator(), 5.0f);
    EXPECT_FLOAT_EQ(s.Money(), 0.0f);
}

TEST_F(YardManagerBotAITest, RefreshesTheOffersWhenTooFewOrWhenSomeAreLeft) {
    config.PurchaseJunkVehiclesPerMinute = 2.0f;

    // Taking every offer leaves the marketplace empty until the next refresh.
    const auto all = s.Offer({100.0f, 200.0f});
    s.Minute();
    EXPECT_EQ(offers.Count(), 0);
    EXPECT_FLOAT_EQ(s.Money(), 1.0e6f - 300.0f);

    // Some left: the two dearest bought, the rest replaced by fresh offers.
    const auto three = s.Offer({100.0f, 200.0f, 300.0f});
    // Money is reset before each part so that its cost can be read off alone.
    s.SetMoney(1.0e6f);
    s.Minute();
    EXPECT_FLOAT_EQ(s.Money(), 1.0e6f - 500.0f);
    EXPECT_EQ(Listed(three), 0);
    EXPECT_GT(offers.Count(), 0);

    // Too few: drawn again first, so the one offer there was is not bought.
    const auto one = s.Offer({100.0f});
    s.SetMoney(1.0e6f);
    s.Minute();
    EXPECT_EQ(Listed(one), 0);
    // Buying just the old offer would have cost exactly 100.
    EXPECT_NE(s.Money(), 1.0e6f - 100.0f);
    EXPECT_EQ(s.Toasts().back().rfind("<sprite index=37> Yard <sprite index=79>+2 ", 0), 0u)
        << s.Toasts().back();
    EXPECT_FLOAT_EQ(bot.VehicleBuyAccumulator(), 0.0f);
}

TEST_F(YardManagerBotAITest, AYardOverItsCapacityBuysNothing) {
    s.SetProperty("YardCapacity", "YardCapacity", 2.0f);
    auto& yard = s.Get<Junkyard::JunkyardState>().JunkVehiclesInYard;
    for (int id = 1; id <= 3; ++id) {
        yard.Add(s.Vehicle(id, 100.0f));
    }
    // Capacity 2 less 3 vehicles standing there: the space goes negative instead of stopping at 0.
    ASSERT_FLOAT_EQ(config.AvailableVehiclesToBuy(), -1.0f);
    config.PurchaseJunkVehiclesPerMinute = 1.0f;
    const auto vehicles = s.Offer({100.0f});

    s.Minute();
    // The same message covers a lack of yard space: the offer is still listed below.
    EXPECT_TRUE(s.Stage.Logged("Marketplace Manager: no vehicles available in marketplace"));
    EXPECT_EQ(Listed(vehicles), 1);
    EXPECT_TRUE(s.Toasts().empty());
    EXPECT_FLOAT_EQ(bot.VehicleBuyAccumulator(), 1.0f);
}

TEST_F(YardManagerBotAITest, ReportsWhyItCannotBuyOnlyWhenTracing) {
    config.PurchaseJunkVehiclesPerMinute = 0.25f;
    s.Offer({100.0f});
    s.Minute();
    EXPECT_TRUE(s.Stage.Logged(
        "Marketplace Manager: cannot buy any vehicles from market.  currently only able to purchase 0.25."));

    bot.SetLoggingLevel(FeatureLoggingLevel::Warning);
    s.Minute();
    // 0.25 + 0.25 = 0.5 still rounds to 0, so the bot again cannot buy and only the logging level
    // keeps it quiet.
    EXPECT_FALSE(s.Stage.Logged("currently only able to purchase 0.50."));
}

} // namespace
} // namespace App::Tests
