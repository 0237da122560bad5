/*
 * Checks how the statistics follow the game's states: the current value, the running total, the
 * sums over the last minute and the long-term average income. A test changes a source such as the
 * money or a collection, moves the clocks where time matters, and reads the matching field. Totals
 * grow with increases and are not lowered by decreases, which is why value and total drift apart.
 * Starting conditions go into the stage's Extra hook, which has to be set before the statistics
 * are first asked for, since they take their starting values when they are made.
 */
#include "game/rules/missions/StatisticsState.h"

#include "game/model/blueprints/IStageBP.h"
#include "game/model/progress/StatisticDataField.h"
#include "game/records/StageSD.h"
#include "game/rules/StageState.h"
#include "game/rules/barnfind/BarnFindState.h"
#include "game/rules/customers/CustomerState.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/marketplace/MarketplaceState.h"
#include "game/rules/partsshop/PartsShopState.h"
#include "game/rules/rewards/CardState.h"
#include "game/rules/toolrental/ToolRentalState.h"
#include "tests/game/rules/missions/MissionsTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace App::Tests {
namespace {

using Missions::StatisticsState;

// The accessors fetch their state from the stage on demand. A test can therefore still set the
// Extra hook in its first lines, as long as it calls none of them before that.
class StatisticsStateTest : public ::testing::Test {
protected:
    StatisticsState& Statistics() { return stage.Get<StatisticsState>(); }
    StageState& Stage() { return stage.Get<StageState>(); }
    Junkyard::JunkyardState& Yard() { return stage.Get<Junkyard::JunkyardState>(); }
    Save::StageSD& Record() { return stage.Get<Blueprint::Stage1::IStageBP>().StageSaveData(); }

    RulesTestStage stage;
};

TEST_F(StatisticsStateTest, ASpendingAndAnEarningInOneMinuteCountOnlyTheEarningAsIncome) {
    PlayFor(stage, 5.0);
    auto& income = Statistics().Income;
    ASSERT_FLOAT_EQ(income.Value.Value(), 35000.0f);
    const float totalBefore = income.ValueTotal().Value();

    // The money goes from 35000 to 34000 and, ten seconds later, to 34500, all within one minute.
    // The net change is -500, while the income total and the sum of additions each grow by 500.
    Stage().Money.Set(34000.0f);
    PlayFor(stage, 10.0);
    Stage().Money.Set(34500.0f);

    EXPECT_FLOAT_EQ(income.Value.Value(), 34500.0f);
    EXPECT_FLOAT_EQ(income.ValueTotal().Value() - totalBefore, 500.0f);
    EXPECT_FLOAT_EQ(income.ValuePerMinute().Value(), -500.0f);
    EXPECT_FLOAT_EQ(income.ValueAddedPerMinute().Value(), 500.0f);
}

TEST_F(StatisticsStateTest, IncomeStartsAtTheMoneyAsItStandsNotAsItWasSaved) {
    // Paid while the stage is put together, before the statistics are made: not income earned while
    // they watch.
    stage.Extra = [](engine::di::Container& c) {
        c.Resolve<StageState>().Money.Set(41000.0f);
        c.Resolve<Blueprint::Stage1::IStageBP>().StageSaveData().Statistics.MoneyTotal = 90000;
    };

    // The first request for the statistics, made after the hook is in place. The value comes from
    // the money of 41000, the total from the 90000 in the record, and the jump to 41000 appears in
    // neither of the per-minute sums.
    auto& income = Statistics().Income;
    EXPECT_FLOAT_EQ(income.Value.Value(), 41000.0f);
    EXPECT_FLOAT_EQ(income.ValueTotal().Value(), 90000.0f);
    EXPECT_FLOAT_EQ(income.ValuePerMinute().Value(), 0.0f);
    EXPECT_FLOAT_EQ(income.ValueAddedPerMinute().Value(), 0.0f);

    // From here on changes count: 250 more money raises the restored total from 90000 to 90250.
    Stage().Money.Set(41250.0f);
    EXPECT_FLOAT_EQ(income.ValueTotal().Value(), 90250.0f);
}

TEST_F(StatisticsStateTest, EveryFieldFollowsItsSourceThroughItsIntegerProperty) {
    // Null entries: the statistics count a collection's items and never look at them.
    struct Case {
        // Names the case in a failure message, since the loop below has one check for all of them.
        const char* Name;
        std::function<void(RulesTestStage&)> Change;
        // A pointer to the const integer getter, so the loop can read a different property for
        // each case through the same line.
        int (StatisticsState::*Read)() const;
        // The expected change against the reading taken before, negative where the source shrinks.
        int Delta;
    };
    const Case cases[] = {
        {"customers", [](RulesTestStage& s) { s.Get<Customers::CustomerState>().Customers.Add(nullptr); },
         &StatisticsState::Customers, 1},
        {"yard vehicles",
         [](RulesTestStage& s) { s.Get<Junkyard::JunkyardState>().JunkVehiclesInYard.Add(nullptr); },
         &StatisticsState::YardVehicles, 1},
        {"free parking",
         [](RulesTestStage& s) {
             auto& free = s.Get<Junkyard::JunkyardState>().FreeParkingSpots;
             // Taking one spot away has to lower the reading, which shows that the property
             // follows removals as well as additions.
             free.RemoveAt(free.Count() - 1);
         },
         &StatisticsState::FreeParkingSpots, -1},
        {"taken parking",
         [](RulesTestStage& s) {
             // Raised relative to its present value, so the expected 3 holds whatever number of
             // spots is taken at the start.
             auto& taken = s.Get<Junkyard::JunkyardState>().CountTakenParkingSpots;
             taken.Set(taken.Value() + 3);
         },
         &StatisticsState::TakenParkingSpots, 3},
        {"picked-up vehicles",
         [](RulesTestStage& s) { s.Get<Marketplace::MarketplaceState>().JunkPickedUp.Add(nullptr); },
         &StatisticsState::MarketplacePurchases, 1},
        {"accepted barn finds",
         [](RulesTestStage& s) { s.Get<BarnFind::BarnFindState>().AcceptedBarnFinds.Set(2); },
         &StatisticsState::BarnFindsAccepted, 2},
        {"scrap in the crusher",
         [](RulesTestStage& s) { s.Get<Junkyard::JunkyardState>().ScrapInCrusher.Add(nullptr); },
         &StatisticsState::CrushedVehicles, 1},
        {"scrap recycled", [](RulesTestStage& s) { s.Get<Junkyard::JunkyardState>().ScrapRecycled.Set(4); },
         &StatisticsState::ScrapRecycled, 4},
        {"tools owned",
         [](RulesTestStage& s) {
             auto& rental = s.Get<ToolRental::ToolRentalState>();
             // The tools owned are read after UpdateToolsOwned has run, while the rented tools in
             // the next case follow from the Add alone.
             rental.Rented.Add(nullptr);
             rental.UpdateToolsOwned();
         },
         &StatisticsState::ToolsPurchased, 1},
        {"rented tools", [](RulesTestStage& s) { s.Get<ToolRental::ToolRentalState>().Rented.Add(nullptr); },
         &StatisticsState::ToolsRented, 1},
        {"tools returned",
         [](RulesTestStage& s) { s.Get<ToolRental::ToolRentalState>().ToolsReturned.Set(5); },
         &StatisticsState::ToolsReturned, 5},
        {"tools used",
         [](RulesTestStage& s) { s.Get<ToolRental::ToolRentalState>().ToolsUsedByCustomers.Set(6); },
         &StatisticsState::ToolsUsed, 6},
        {"parts in storage",
         [](RulesTestStage& s) { s.Get<PartsShop::PartsShopState>().PartStorage().TotalItems.Set(7); },
         &StatisticsState::PartsInStorage, 7},
        {"tools in storage",
         [](RulesTestStage& s) { s.Get<ToolRental::ToolRentalState>().ToolStorage().TotalItems.Set(8); },
         &StatisticsState::ToolsInStorage, 8},
        {"cards", [](RulesTestStage& s) { s.Get<Rewards::CardState>().CardsTotalRx.Set(3); },
         &StatisticsState::Cards, 3},
        {"checkout parts sold",
         [](RulesTestStage& s) { s.Get<Junkyard::JunkyardState>().CheckoutPartsSold.Set(9); },
         &StatisticsState::CheckoutPartsSold, 9},
        {"parts-department parts sold",
         [](RulesTestStage& s) { s.Get<PartsShop::PartsShopState>().PartsShopPartsSold.Set(10); },
         &StatisticsState::PartsShopPartsSold, 10},
    };
    for (const auto& c : cases) {
        // A new stage for each case keeps the changes apart: two cases add to the same Rented
        // collection, for instance. The fixture's own stage is not used here.
        RulesTestStage fresh;
        const auto& statistics = fresh.Get<StatisticsState>();
        // Read before the change, which also means the statistics already exist when the source
        // moves. Cases that set a counter to a fixed number rely on its starting at zero: scrap
        // recycled set to 4 is a change of 4.
        const int before = (statistics.*c.Read)();
        c.Change(fresh);
        EXPECT_EQ((statistics.*c.Read)(), before + c.Delta) << c.Name;
    }
}

TEST_F(StatisticsStateTest, APartSoldAtTheCheckoutRaisesTheSumOfAllPartsSoldByOne) {
    // Sets up 4 parts sold at the checkout and 3 in the parts shop before the statistics are made,
    // so the sum starts at 7 without counting as sales in the total.
    stage.Extra = [](engine::di::Container& c) {
        c.Resolve<Junkyard::JunkyardState>().CheckoutPartsSold.Set(4);
        c.Resolve<PartsShop::PartsShopState>().PartsShopPartsSold.Set(3);
    };
    auto& statistics = Statistics();
    ASSERT_EQ(statistics.AllPartsSold(), 7);
    // Its total is restored from the stage record (none yet), not started at the sum.
    ASSERT_FLOAT_EQ(statistics.AllPartsSoldField.ValueTotal().Value(), 0.0f);

    // One more checkout sale takes the sum from 7 to 8 and the total from 0 to 1. If the whole new
    // sum were added instead of the difference, the total would be 8.
    Yard().CheckoutPartsSold.Set(5);

    EXPECT_EQ(statistics.AllPartsSold(), 8);
    EXPECT_FLOAT_EQ(statistics.AllPartsSoldField.ValueTotal().Value(), 1.0f);
}

TEST_F(StatisticsStateTest, RestoredTotalsReplaceTheStartingValueOthersStartAtIt) {
    stage.Extra = [](engine::di::Container& c) {
        c.Resolve<Blueprint::Stage1::IStageBP>().StageSaveData().Statistics.ScrapRecycledTotal = 40;
        c.Resolve<Junkyard::JunkyardState>().ScrapRecycled.Set(7);
    };

    auto& statistics = Statistics();
    const int free = Yard().FreeParkingSpots.Count();
    // The last free spot is taken by index below, so there has to be at least one.
    ASSERT_GT(free, 0);
    EXPECT_FLOAT_EQ(statistics.ScrapRecycledField.ValueTotal().Value(), 40.0f);
    // Free parking has no saved total: it starts at the spots free when the statistics were made.
    EXPECT_FLOAT_EQ(statistics.ParkingDataField.ValueTotal().Value(), static_cast<float>(free));

    // The rise from 7 to 9 adds 2 to the restored 40, giving 42. The 7 present at the start is not
    // added on top.
    Yard().ScrapRecycled.Set(9);
    auto& spots = Yard().FreeParkingSpots;
    const auto spot = spots[spots.Count() - 1];
    // Removing a spot and putting it back leaves the count where it was, but the return counts as
    // an increase, so the total ends one higher.
    spots.RemoveAt(spots.Count() - 1);
    spots.Add(spot);

    EXPECT_FLOAT_EQ(statistics.ScrapRecycledField.ValueTotal().Value(), 42.0f);
    EXPECT_FLOAT_EQ(statistics.ParkingDataField.ValueTotal().Value(), static_cast<float>(free + 1));
    EXPECT_EQ(statistics.FreeParkingSpots(), free);
}

TEST_F(StatisticsStateTest, TheIncomeOfTheLastMinuteLeavesTheWindowAfterSixtySeconds) {
    auto& income = Statistics().Income;
    PlayFor(stage, 1.0);
    // An earning of 1000, made one second into play; the next one, 30 seconds later, is 200. Both
    // lie within the same minute, hence the sum of 1200.
    Stage().Money.Set(36000.0f);
    PlayFor(stage, 30.0);
    Stage().Money.Set(36200.0f);
    EXPECT_FLOAT_EQ(income.ValueAddedPerMinute().Value(), 1200.0f);

    PlayFor(stage, 40.0);
    // With 100 more earned now, the window holds 200 + 100 = 300, and the 1000 has dropped out.
    Stage().Money.Set(36300.0f);
    // The first earning is 70 s old now; the second is 40 s old.
    EXPECT_FLOAT_EQ(income.ValueAddedPerMinute().Value(), 300.0f);
}

TEST_F(StatisticsStateTest, TheLongTermAverageIsTheMeanOfTheRecordedIncomeSums) {
    // The statistics follow real time whatever the simulation does, so only the real clock moves here.
    double now = 2.0;
    stage.Frames.Advance(now);
    auto& statistics = Statistics();
    EXPECT_EQ(statistics.LongTermAverageIncome(), 0);
    // The period covers the two seconds that passed before the statistics were first asked for, so
    // it counts from the start of real time.
    EXPECT_DOUBLE_EQ(statistics.LongTermAverageIncomePeriodSeconds(), now);

    float money = Stage().Money.Value();
    for (int i = 0; i < AppData::Entities::StatisticDataField::HISTORY_SIZE; ++i) {
        // One second more than the window, so the previous earning has left it when the next
        // arrives and each recorded sum is 1000, not 2000.
        now += 61.0;
        stage.Frames.Advance(now);
        money += 1000.0f;
        Stage().Money.Set(money);
        // True after exactly half the history has been filled: half the entries are 1000 and half
        // are 0, which averages to 500.
        if (i == AppData::Entities::StatisticDataField::HISTORY_SIZE / 2 - 1) {
            // Half the sums are still the zeros the history started with.
            EXPECT_EQ(statistics.LongTermAverageIncome(), 500);
        }
    }
    // As many sums were recorded as the history holds, so none of the starting zeros is left to
    // pull the average down.
    EXPECT_EQ(statistics.LongTermAverageIncome(), 1000);
    EXPECT_DOUBLE_EQ(statistics.LongTermAverageIncomePeriodSeconds(), now);
}

} // namespace
} // namespace App::Tests
