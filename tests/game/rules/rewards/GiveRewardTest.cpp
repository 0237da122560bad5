/*
 * Checks what a claim does when a reward is sent to the stage as a command: what gets paid, which
 * claim events fire and in what order, and what the clock, the save flags and the current offers
 * show afterwards. The fixture builds a stage from a returning player's save, starts it so that
 * offers exist, and then records claim events in a list. The tests take a baseline of money or
 * dates, send one or more rewards and compare. The parameterized part repeats a daily claim for
 * the reward types that pay something other than money.
 */
#include "game/model/progress/DailyReward.h"
#include "game/model/progress/OfflineEarningsReward.h"
#include "game/rules/StageState.h"
#include "game/rules/jobs/JobsState.h"
#include "game/rules/rewards/CardState.h"
#include "game/rules/rewards/GiveRewardHandler.h"
#include "tests/game/rules/rewards/RewardsTestStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace App::Rewards::Tests {
namespace {

using GiveRewardCommand = Commands::GiveRewardHandler::GiveRewardCommand;

class GiveReward : public ::testing::Test {
protected:
    // Call this before the other helpers, because they all go through the stage it creates. The
    // stage is started before the subscriptions are made, so the clock has its internet time and
    // the list holds only claims the test itself causes.
    void StartWith(ReturningPlayer player) {
        _stage = std::make_unique<RewardsTestStage>(RewardsTestStage::SaveFor(player));
        _stage->Start();
        _dailyClaims = _stage->Rewards().DailyRewardClaimed.Subscribe([this](const auto& claimed) {
            EXPECT_NE(claimed, nullptr);
            _claims.push_back("daily");
        });
        _offlineClaims = _stage->Rewards().OfflineRewardClaimed.Subscribe([this](const auto& claimed) {
            EXPECT_NE(claimed, nullptr);
            _claims.push_back("offline");
        });
    }
    RewardsState& Rewards() { return _stage->Rewards(); }
    // Dereferences the current offer without a check, so it may be called only while a daily
    // reward is on offer. After a daily claim the offer is null, which is why tests fetch the
    // reward first and keep the shared pointer.
    std::shared_ptr<AppData::Entities::Reward> Daily() {
        return Rewards().CurrentDailyReward.Value()->RewardItem;
    }
    std::shared_ptr<AppData::Entities::Reward> Offline() {
        return Rewards().CurrentOfflineReward.Value()->Reward;
    }
    // The result tells whether the reward was paid; a refused reward, including null, gives false.
    bool Give(std::shared_ptr<AppData::Entities::Reward> reward) {
        return _stage->Stage.Send(GiveRewardCommand(std::move(reward)));
    }
    float Money() { return _stage->Stage.Get<StageState>().Money.Value(); }

    std::unique_ptr<RewardsTestStage> _stage;
    // Declared before the two subscriptions, whose callbacks capture the fixture and append here.
    // Members are destroyed in reverse order, so the subscriptions go first, then this list, then
    // the stage.
    std::vector<std::string> _claims;
    engine::rx::Subscription _dailyClaims;
    engine::rx::Subscription _offlineClaims;
};

TEST_F(GiveReward, TheDailyClaimPaysTheBundledOfflineEarningsFirst) {
    // Three rewards are claimed and the last daily claim is 30 hours old, so day 4 is due, which
    // pays 1000 money. Ten hours offline at an income of 300 give 8 * 1000 + 10 * 100 = 9000.
    StartWith({3, 30.0, 10.0, 300});
    const float money = Money();
    const auto daily = Daily();
    const auto offline = Offline();
    ASSERT_EQ(daily->Day, 4);
    ASSERT_EQ(offline->Quantity, 9000);
    daily->AddToBundle(offline);
    // Half an hour of running time separates the claim from the start, so the date checks below
    // can tell the moment of the claim from the moment the stage started.
    _stage->AdvanceHours(0.5);
    const DateTime claimTime = _stage->Now();

    EXPECT_TRUE(Give(daily));

    EXPECT_FLOAT_EQ(Money(), money + 9000.0f + 1000.0f);
    EXPECT_EQ(_claims, (std::vector<std::string>{"offline", "daily"}));
    EXPECT_TRUE(daily->Claimed.Value());
    EXPECT_TRUE(offline->Claimed.Value());
    EXPECT_EQ(_stage->Clock().LastTimeRewarded.Value(), claimTime);
    EXPECT_EQ(_stage->Clock().LastTimeRewardedOfflineEarnings.Value(), claimTime);
    EXPECT_EQ(_stage->Clock().TimeOffline.Value(), TimeSpan::Zero());
    // The claimed day leaves the offer at once and the next day becomes 5, but day 5 is not
    // offered yet because a new day has to pass first.
    EXPECT_EQ(Rewards().CurrentDailyReward.Value(), nullptr);
    EXPECT_EQ(Rewards().NextRewardDay.Value(), 5);
    EXPECT_FALSE(_stage->Save().CanCollectDailyReward.Value());
    EXPECT_TRUE(_stage->Save().CollectedDailyReward.Value());
}

TEST_F(GiveReward, OfflineEarningsAloneLeaveTheDailyRewardOnOffer) {
    StartWith({3, 30.0, 10.0, 300});
    const auto daily = Rewards().CurrentDailyReward.Value();
    const DateTime lastDaily = _stage->Clock().LastTimeRewarded.Value();
    const float money = Money();

    EXPECT_TRUE(Give(Offline()));

    EXPECT_FLOAT_EQ(Money(), money + 9000.0f);
    EXPECT_EQ(_claims, std::vector<std::string>{"offline"});
    // Compares the pointers, so the very same offer must still stand, not an equal one made anew.
    EXPECT_EQ(Rewards().CurrentDailyReward.Value(), daily);
    EXPECT_EQ(_stage->Clock().LastTimeRewarded.Value(), lastDaily);
}

TEST_F(GiveReward, ClaimedOfflineEarningsComeBackEmptyAtTheNextCountdown) {
    // The daily claim is only one hour old, so no daily reward is due and the collect flag at the
    // end depends on the offline earnings alone.
    StartWith({3, 1.0, 10.0, 300});
    ASSERT_TRUE(Give(Offline()));
    EXPECT_EQ(Rewards().CurrentOfflineReward.Value(), nullptr);

    // 0.01 hours are 36 seconds, enough to let the clock refresh. The offline offer then exists
    // again but with a quantity of 0, so it does not raise the collect flag.
    _stage->AdvanceHours(0.01);

    ASSERT_NE(Rewards().CurrentOfflineReward.Value(), nullptr);
    EXPECT_EQ(Offline()->Quantity, 0);
    EXPECT_FALSE(_stage->Save().CanCollectDailyReward.Value());
}

TEST_F(GiveReward, ARewardIsPaidOnce) {
    StartWith({3, 30.0, 10.0, 300});
    const auto daily = Daily();
    const auto offline = Offline();
    // The index counts from zero, so this is day 6 while day 4 is on offer.
    const auto later = Rewards().Rewards()[5];
    ASSERT_TRUE(Give(daily));
    ASSERT_TRUE(Give(offline));
    // Money and date are read after both valid claims, so any change below must come from one of
    // the four refused ones.
    const float money = Money();
    const DateTime lastDaily = _stage->Clock().LastTimeRewarded.Value();

    EXPECT_FALSE(Give(daily));
    EXPECT_FALSE(Give(offline));
    EXPECT_FALSE(Give(later)); // not on offer yet
    EXPECT_FALSE(Give(nullptr));

    EXPECT_FLOAT_EQ(Money(), money);
    EXPECT_FALSE(later->Claimed.Value());
    EXPECT_EQ(_claims, (std::vector<std::string>{"daily", "offline"}));
    EXPECT_EQ(_stage->Clock().LastTimeRewarded.Value(), lastDaily);
}

TEST_F(GiveReward, StaleOfflineEarningsInABundleAreNotPaidAgain) {
    StartWith({3, 30.0, 10.0, 300});
    const auto offline = Offline();
    ASSERT_TRUE(Give(offline));
    const float money = Money();
    const auto daily = Daily();
    // The earnings were already paid on their own, so only the 1000 of day 4 may be added. The
    // daily claim still succeeds, and the stale part is skipped with a log entry.
    daily->AddToBundle(offline);

    EXPECT_TRUE(Give(daily));

    EXPECT_FLOAT_EQ(Money(), money + 1000.0f);
    EXPECT_TRUE(_stage->Stage.Logged("are not on offer or already claimed"));
}

struct KindCase {
    const char* Name;
    int Claimed; // the day after it is on offer
    int Gems;
    int CardLevels;
    int TowTruckJobs;
};

class GiveRewardKinds : public GiveReward, public ::testing::WithParamInterface<KindCase> {};

TEST_P(GiveRewardKinds, PaysWhatTheRewardTypeSays) {
    const KindCase& c = GetParam();
    // Starts with 5 gems, so a gem reward must add to the balance rather than replace it: day 2
    // gives 5 + 50 = 55.
    StartWith({c.Claimed, 30.0, 1.0, 300, 5});
    const auto& cards = _stage->Stage.Get<CardState>();
    const int cardsBefore = cards.CardsTotalRx.Value();
    const int jobsBefore = _stage->Stage.Get<Jobs::JobsState>().TowTruckJobs.Count();
    const float money = Money();
    const auto daily = Daily();

    EXPECT_TRUE(Give(daily));

    EXPECT_TRUE(daily->Claimed.Value());
    EXPECT_EQ(Rewards().Gems.Value(), 5 + c.Gems);
    EXPECT_EQ(cards.CardsTotalRx.Value(), cardsBefore + c.CardLevels);
    EXPECT_EQ(_stage->Stage.Get<Jobs::JobsState>().TowTruckJobs.Count(), jobsBefore + c.TowTruckJobs);
    // One hour of offline earnings is on offer too, but it was not bundled, so money must stay as
    // it was.
    EXPECT_FLOAT_EQ(Money(), money);
}

// The quantities follow the test schedule: one claimed day puts day 2 on offer with 50 gems, two
// put day 3 with 3 card levels, four put day 5 with 2 barn finds. Changing the schedule means
// changing these rows.
INSTANTIATE_TEST_SUITE_P(Rewards, GiveRewardKinds,
                         ::testing::Values(KindCase{"Gems", 1, 50, 0, 0}, KindCase{"Cards", 2, 0, 3, 0},
                                           KindCase{"BarnFindVehicles", 4, 0, 0, 2},
                                           KindCase{"CrateGivesNothing", 5, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace App::Rewards::Tests
