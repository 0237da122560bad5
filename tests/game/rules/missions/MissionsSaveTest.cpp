/*
 * Checks that mission progress and statistic totals survive a save and a reload, and how the
 * totals are turned into whole numbers. One test plays a first stage, takes the text its saver
 * wrote and builds a second stage from it, so what the second run knows of the first has passed
 * through the save. The other fills the totals by hand and calls the record writer directly,
 * without playing or saving.
 */
#include "game/model/progress/Mission.h"
#include "game/records/StageSD.h"
#include "game/rules/StageState.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/missions/CollectMissionRewardHandler.h"
#include "game/rules/missions/CompleteMissionHandler.h"
#include "game/rules/missions/MissionsState.h"
#include "game/rules/missions/StatisticsState.h"
#include "game/rules/rewards/RewardsState.h"
#include "game/save/SaveSystem.h"
#include "game/save/writers/MissionsRecordWriter.h"
#include "tests/game/rules/missions/MissionsTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

namespace App::Tests {
namespace {

using Missions::MissionsState;
using Missions::StatisticsState;
using Missions::Commands::CollectMissionRewardCommand;
using Missions::Commands::CompleteMissionCommand;

// A stage whose saver writes the missions and the statistics.
class SavingStage {
public:
    explicit SavingStage(std::string saveFile = {})
        : Stage({}, std::move(saveFile)) {}

    MissionsState& Missions() { return Stage.Get<MissionsState>(); }
    StatisticsState& Statistics() { return Stage.Get<StatisticsState>(); }

    RulesTestStage Stage;

private:
};

TEST(MissionsSaveTest, ASecondRunKeepsTheCollectedMissionsAndTheTotalsAndReopensTheUncollectedOnes) {
    std::string saved;
    {
        // The first stage lives in this block alone and is gone before the second is built; the
        // saved text is what connects the two runs.
        SavingStage first;
        auto& stage = first.Stage;
        auto& yard = stage.Get<Junkyard::JunkyardState>();
        const auto spots = first.Missions().FindByName("FirstSpots");
        const auto card = first.Missions().FindByName("FirstCard");
        ASSERT_TRUE(stage.Send(CompleteMissionCommand(card)));
        // The card's reward of 25 becomes 50 here, which is the gem count the second run expects.
        card->RewardMultiplier(2.0f);
        ASSERT_TRUE(stage.Send(CollectMissionRewardCommand(card)));
        // Completed, but the player has not collected it yet.
        ASSERT_TRUE(stage.Send(CompleteMissionCommand(spots)));

        // Asks for the statistics before the scrap and the money change, so that they are there to
        // count both changes.
        first.Statistics();
        PlayFor(stage, 2.0);
        yard.ScrapRecycled.Set(yard.ScrapRecycled.Value() + 5);
        auto& money = stage.Get<StageState>().Money;
        money.Set(money.Value() + 1200.0f);
        // Spending lowers the money but not the income total: 35000 + 1200 - 700 leaves 35500 as
        // the value, while the total stays at the 1200 earned.
        money.Set(money.Value() - 700.0f);
        saved = stage.SaveAndRead();
    }

    SavingStage second(saved);
    auto& missions = second.Missions();
    const auto card = missions.FindByName("FirstCard");
    const auto spots = missions.FindByName("FirstSpots");
    EXPECT_TRUE(card->Completed.Value());
    EXPECT_TRUE(card->RewardCollected.Value());
    // Its goals have to be reached again.
    EXPECT_FALSE(spots->Completed.Value());
    // The collected card has left the available list for good, whereas the completed but
    // uncollected mission is back in it.
    ASSERT_EQ(missions.AvailableMissions.Count(), 1);
    EXPECT_EQ(missions.AvailableMissions[0], spots);
    EXPECT_EQ(missions.MissionsCompletedRxB.Value(), 1);
    EXPECT_EQ(second.Stage.Get<Rewards::RewardsState>().Gems.Value(), 50);

    auto& statistics = second.Statistics();
    EXPECT_FLOAT_EQ(statistics.ScrapRecycledField.ValueTotal().Value(), 5.0f);
    EXPECT_FLOAT_EQ(statistics.Income.ValueTotal().Value(), 1200.0f);
    EXPECT_FLOAT_EQ(statistics.Income.Value.Value(), 35500.0f);
    // Collecting it again in the second run is refused.
    EXPECT_FALSE(second.Stage.Send(CollectMissionRewardCommand(card)));
}

TEST(MissionsSaveTest, TotalsAreWrittenRoundedHalfToEvenAndSaturated) {
    SavingStage stage;
    auto& statistics = stage.Statistics();
    // The field is held by reference and the record's member by pointer, so one loop can set the
    // totals and another can compare what was written after a single Write.
    struct Case {
        AppData::Entities::StatisticDataField& Field;
        float Total;
        std::int32_t Save::StatisticsSD::*Record;
        std::int32_t Expected;
    };
    // 3.0e9 exceeds the largest 32-bit integer and is held at that limit. The halves go to the
    // even neighbour, 2.5 to 2 and 3.5 to 4; rounding halves up would give 3 for the first.
    const Case cases[] = {
        {statistics.Income, 3.0e9f, &Save::StatisticsSD::MoneyTotal,
         std::numeric_limits<std::int32_t>::max()},
        {statistics.ScrapRecycledField, 2.5f, &Save::StatisticsSD::ScrapRecycledTotal, 2},
        {statistics.ToolsUsedField, 3.5f, &Save::StatisticsSD::ToolsUsedTotal, 4},
        {statistics.CustomersDataField, 12.0f, &Save::StatisticsSD::CheckoutCustomersTotal, 12},
        {statistics.AllPartsSoldField, 7.0f, &Save::StatisticsSD::AllPartsSoldTotal, 7},
    };
    for (const auto& c : cases) {
        c.Field.SetValueTotal(c.Total);
    }
    Save::StageSD record;
    record.CollectedMissions = {"Stale"};
    Save::MissionsRecordWriter(stage.Missions(), statistics).Write(record);
    for (const auto& c : cases) {
        EXPECT_EQ(record.Statistics.*c.Record, c.Expected) << c.Total;
    }
    // Nothing is collected on a fresh stage: the record's list is replaced, not added to.
    EXPECT_TRUE(record.CollectedMissions.empty());
}

} // namespace
} // namespace App::Tests
