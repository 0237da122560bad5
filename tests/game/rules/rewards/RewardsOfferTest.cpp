/*
 * Checks which rewards a stage offers after it starts, without claiming any. Each case writes a
 * save whose claim dates lie a given number of hours before the test clock's time, starts a stage
 * from it and reads the current offers, the next reward day and the collect flag. Daily offers
 * depend on a full day having passed on internet time; offline offers depend on the time away and
 * the saved income. A first run without a save is checked separately.
 */
#include "game/model/progress/DailyReward.h"
#include "game/model/progress/OfflineEarningsReward.h"
#include "tests/game/rules/rewards/RewardsTestStage.h"

#include <gtest/gtest.h>

#include <cmath>

namespace App::Rewards::Tests {
namespace {

struct OfferCase {
    const char* Name;
    ReturningPlayer Player;
    double HoursLater; // running time after the start
    bool ClockOffline;
    int ExpectedDay; // day of the offered reward, 0 for none
    // Stays at the next unclaimed day even when nothing is on offer yet, and is -1 once all seven
    // days are claimed.
    int ExpectedNextRewardDay;
};

class DailyOffer : public ::testing::TestWithParam<OfferCase> {};

TEST_P(DailyOffer, OffersAtMostTheNextUnclaimedDayOnceADayHasPassed) {
    const OfferCase& c = GetParam();
    RewardsTestStage stage(RewardsTestStage::SaveFor(c.Player));
    // Has to be set before the start, because the start is what lets the clock fetch its internet
    // time.
    stage.Time.Offline = c.ClockOffline;
    stage.Start();
    if (c.HoursLater > 0.0) {
        stage.AdvanceHours(c.HoursLater);
    }

    const auto& current = stage.Rewards().CurrentDailyReward.Value();
    if (c.ExpectedDay == 0) {
        EXPECT_EQ(current, nullptr);
    } else {
        // Asserts rather than expects, since the lines below dereference the offer.
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current->RewardItem->Day, c.ExpectedDay);
        EXPECT_FALSE(current->RewardItem->Claimed.Value());
        EXPECT_TRUE(stage.Save().CanCollectDailyReward.Value());
    }
    EXPECT_EQ(stage.Rewards().NextRewardDay.Value(), c.ExpectedNextRewardDay);
}

// A claim 23 hours old plus 0.5 hours of play makes 23.5, short of a day, while 23 plus 1.1 makes
// 24.1 and day 4 appears. Negative hours put the last claim in the future, as a clock set back
// would. Ten years away still offer day 4 alone and do not skip ahead.
INSTANTIATE_TEST_SUITE_P(
    Rewards, DailyOffer,
    ::testing::Values(OfferCase{"ADayAndMoreSinceTheLastClaim", {3, 30.0}, 0.0, false, 4, 4},
                      OfferCase{"LessThanADay", {3, 23.0}, 0.5, false, 0, 4},
                      OfferCase{"TheDayCompletesWhilePlaying", {3, 23.0}, 1.1, false, 4, 4},
                      OfferCase{"TenYearsAwayGiveOneRewardOnly", {3, 24.0 * 3650}, 0.0, false, 4, 4},
                      OfferCase{"AClockThatWentBackwards", {3, -48.0, -48.0}, 0.0, false, 0, 4},
                      OfferCase{"NoInternetTime", {3, 30.0}, 0.0, true, 0, 4},
                      OfferCase{"AllClaimed", {7, 30.0}, 48.0, false, 0, -1}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(RewardsFirstRun, OffersNeitherDailyRewardsNorOfflineEarnings) {
    RewardsTestStage stage;
    stage.Start();
    stage.AdvanceHours(30.0);
    // Rules out a missing internet time as the reason that nothing is offered after 30 hours.
    EXPECT_TRUE(stage.Clock().IsOnInternetTime.Value());
    EXPECT_EQ(stage.Rewards().CurrentDailyReward.Value(), nullptr);
    EXPECT_EQ(stage.Rewards().CurrentOfflineReward.Value(), nullptr);
    EXPECT_FALSE(stage.Save().CanCollectDailyReward.Value());
    EXPECT_EQ(stage.Rewards().NextRewardDay.Value(), 1);
}

struct OfflineCase {
    const char* Name;
    double HoursAway;
    int IncomePerHour;
    int ExpectedQuantity;
};

class OfflineOffer : public ::testing::TestWithParam<OfflineCase> {};

TEST_P(OfflineOffer, PaysTheTimeSinceTheLastOfflineClaim) {
    const OfflineCase& c = GetParam();
    // The daily reward is not due, so only the offline earnings can raise the flag.
    ReturningPlayer player{3, 1.0, c.HoursAway, c.IncomePerHour};
    RewardsTestStage stage(RewardsTestStage::SaveFor(player));
    stage.Start();

    const auto& offline = stage.Rewards().CurrentOfflineReward.Value();
    // The offer object exists even when there is nothing to pay; then its quantity is 0.
    ASSERT_NE(offline, nullptr);
    EXPECT_EQ(offline->Reward->Quantity, c.ExpectedQuantity);
    EXPECT_EQ(offline->Reward->RewardType, AppData::RewardType::OfflineMoney);
    // Nothing to pay is not offered.
    EXPECT_EQ(stage.Save().CanCollectDailyReward.Value(), c.ExpectedQuantity > 0);
}

// The first 8 hours pay the hourly income, held between 1000 and 5000, and each hour up to 48 pays
// another 100. An income of 300 therefore counts as 1000, giving 9000 for ten hours, and 7000
// counts as 5000, giving 10200 for two. A year at 3000 gives 24000 + 4800 = 28800.
INSTANTIATE_TEST_SUITE_P(
    Rewards, OfflineOffer,
    ::testing::Values(OfflineCase{"TenHoursAtTheLowestRate", 10.0, 300, 8 * 1000 + 10 * 100},
                      OfflineCase{"TheRateIsCapped", 2.0, 7000, 2 * 5000 + 2 * 100},
                      OfflineCase{"AClockThatWentBackwardsPaysNothing", -5.0, 3000, 0},
                      // No more than the most offline hours (48) are paid.
                      OfflineCase{"AYearAwayPaysTheMostHours", 24.0 * 365, 3000, 8 * 3000 + 48 * 100}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace App::Rewards::Tests
