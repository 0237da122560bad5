/*
 * Checks that reward progress survives a save and a second run, and where the saver gets its
 * values from. The first two tests write a file from one stage and start another from it, then
 * compare gems, cards, claimed days and dates. The last one looks at the slot between the saver
 * and the reward rules: while a source is handed over the slot answers from it, otherwise from the
 * perks as they were read.
 */
#include "game/model/progress/DailyReward.h"
#include "game/model/upgrades/Card.h"
#include "game/records/PerksSaveSourceSlot.h"
#include "game/rules/missions/StatisticsState.h"
#include "game/rules/rewards/AddCardHandler.h"
#include "game/rules/rewards/CardState.h"
#include "game/rules/rewards/GiveRewardHandler.h"
#include "game/rules/rewards/PerksSaveSource.h"
#include "tests/game/rules/rewards/RewardsTestStage.h"

#include <gtest/gtest.h>

namespace App::Rewards::Tests {
namespace {

TEST(RewardsSave, ASecondRunKeepsGemsCardsClaimedRewardsAndDates) {
    RewardsTestStage first(RewardsTestStage::SaveFor({3, 30.0, 10.0, 300, 120}));
    first.Start();
    const auto day4 = first.Rewards().CurrentDailyReward.Value()->RewardItem;
    ASSERT_TRUE(first.Stage.Send(Commands::GiveRewardHandler::GiveRewardCommand(day4)));
    ASSERT_TRUE(first.Stage.Send(Commands::GiveRewardHandler::GiveRewardCommand(
        first.Rewards().CurrentOfflineReward.Value()->Reward)));
    // Held by reference, because the level and the setting of the stage's own card must change for
    // the save to carry them.
    auto& octopus = *first.Stage.Get<CardState>().OctopusCardOrNone();
    ASSERT_TRUE(first.Stage.Send(Commands::AddCardHandler::AddCardCommand(octopus.Upgrade)));
    octopus.Setting.Set(0.5f);
    // Day 4 and the offline earnings both pay money, so this is still the 120 gems of the starting
    // save.
    const int gems = first.Rewards().Gems.Value();
    const DateTime dailyClaim = first.Clock().LastTimeRewarded.Value();
    const DateTime offlineClaim = first.Clock().LastTimeRewardedOfflineEarnings.Value();

    RewardsTestStage second(first.SaveAndRead());
    // Set before the start, so that the clock's first fetch already sees the later time. Counting
    // from the first stage's own time makes the gap exactly two hours.
    second.Time.InternetTime = first.Now() + TimeSpan::FromHours(2.0);
    second.Start();

    EXPECT_EQ(second.Rewards().Gems.Value(), gems);
    const auto& cards = second.Stage.Get<CardState>();
    EXPECT_EQ(cards.OctopusCardOrNone()->Level(), 1);
    EXPECT_FLOAT_EQ(cards.OctopusCardOrNone()->Setting.Value(), 0.5f);
    EXPECT_EQ(cards.CardsTotalRx.Value(), 1);
    // Indexes count from zero: 3 is the claimed day 4, and 4 is day 5, still unclaimed.
    EXPECT_TRUE(second.Rewards().Rewards()[3]->Claimed.Value());
    EXPECT_FALSE(second.Rewards().Rewards()[4]->Claimed.Value());
    EXPECT_EQ(second.Rewards().NextRewardDay.Value(), 5);
    EXPECT_EQ(second.Clock().LastTimeRewarded.Value(), dailyClaim);
    EXPECT_EQ(second.Clock().LastTimeRewardedOfflineEarnings.Value(), offlineClaim);
    // Claimed two hours ago: day 5 waits, and the offline time counts from the claim.
    EXPECT_EQ(second.Rewards().CurrentDailyReward.Value(), nullptr);
    EXPECT_NEAR(second.Clock().TimeOffline.Value().TotalHours(), 2.0, 1e-6);
}

TEST(RewardsSave, CardsOfAnotherStageStayInTheSave) {
    ReturningPlayer player;
    auto tree = nlohmann::json::parse(RewardsTestStage::SaveFor(player));
    // Kraken is not a card of this stage and Octopus is. Kraken stands first here on purpose of
    // the check below: the save writes the stage's own cards first and the others after them, so
    // the order comes back swapped.
    tree["SaveVersion_1.0.0"]["Perks"]["Cards"] =
        nlohmann::json::array({{{"Name", "Kraken"}, {"Level", 3}, {"Setting", 1.0}},
                               {{"Name", "Octopus"}, {"Level", 2}, {"Setting", 1.0}}});
    RewardsTestStage stage(tree.dump());
    stage.Start();
    // Only this stage's cards count.
    EXPECT_EQ(stage.Stage.Get<CardState>().CardsTotalRx.Value(), 2);

    RewardsTestStage again(stage.SaveAndRead());
    again.Start();
    const auto& saved = again.Save().SaveGameData().Perks.Cards;
    // Must hold before the entries are indexed. A size of 1 would mean that the other stage's card
    // was dropped.
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].Name, "Octopus");
    EXPECT_EQ(saved[0].Level, 2);
    EXPECT_EQ(saved[1].Name, "Kraken");
    EXPECT_EQ(saved[1].Level, 3);
}

// Answers fixed values, to tell which source the saver's slot reads.
class FixedPerks final : public Save::IPerksSaveSource {
public:
    // These differ from the 120 gems, 3 claimed days and income of 300 in the save, so each answer
    // shows where it came from.
    std::int32_t Gems() const override { return 5; }
    std::int32_t ClaimedDailyRewards() const override { return 6; }
    std::int32_t OfflineIncomePerHour() const override { return 7; }
    std::vector<Save::CardSD> PurchasedCards() const override { return {}; }
};

TEST(RewardsSave, TheSaverReadsTheLiveStatesThroughTheSourceTheRewardsHandOver) {
    RewardsTestStage stage(RewardsTestStage::SaveFor({3, 30.0, 10.0, 300, 120}));
    stage.Start();
    auto& slot = stage.Stage.Get<Save::PerksSaveSourceSlot>();
    auto& source = stage.Stage.Get<PerksSaveSource>();
    ASSERT_TRUE(slot.HasSource());

    // Changes the live state only; the slot must show 77 at once, without a save in between.
    stage.Rewards().Gems.Set(77);
    EXPECT_EQ(slot.Gems(), 77);
    EXPECT_EQ(slot.ClaimedDailyRewards(), 3);
    // The income comes from this stage's statistics, not from the save it was read with.
    EXPECT_EQ(slot.OfflineIncomePerHour(),
              stage.Stage.Get<Missions::StatisticsState>().LongTermAverageIncome());
    EXPECT_NE(slot.OfflineIncomePerHour(), 300);

    // Only the source handed over can withdraw; without one the perks stay as they were read.
    FixedPerks other;
    slot.HandOver(other);
    // The rewards' own source was replaced by the hand-over above, so its withdrawal must change
    // nothing. This lets an old source withdraw late without cutting off its successor.
    slot.Withdraw(source);
    EXPECT_EQ(slot.Gems(), 5);
    slot.Withdraw(other);
    EXPECT_FALSE(slot.HasSource());
    // Back to the 120 that was read from the file, not the 77 set on the live state.
    EXPECT_EQ(slot.Gems(), 120);
    EXPECT_EQ(slot.ClaimedDailyRewards(), 3);
    EXPECT_EQ(slot.OfflineIncomePerHour(), 300);
}

} // namespace
} // namespace App::Rewards::Tests
