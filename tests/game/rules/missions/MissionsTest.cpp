/*
 * Follows missions from a fresh stage through completion to the collected reward. Commands are
 * sent to the stage, and the tests then read the mission, the missions state, the gems and the log
 * to see what changed. Completing and collecting are separate steps in a fixed order: a mission
 * has to be completed before its reward is paid, and leaves the available list when it is
 * collected. The last test sends no completion itself but lets a goal follower do so once upgrades
 * and deliveries have met the goals.
 */
#include "game/model/blueprints/IStageBP.h"
#include "game/model/progress/Mission.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/records/StageSD.h"
#include "game/rules/StageState.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/marketplace/MarketplaceState.h"
#include "game/rules/missions/CollectMissionRewardHandler.h"
#include "game/rules/missions/CompleteMissionHandler.h"
#include "game/rules/missions/MissionsState.h"
#include "game/rules/missions/StatisticsState.h"
#include "game/rules/rewards/RewardsState.h"
#include "game/rules/upgrades/UpgradeYardHandler.h"
#include "tests/game/rules/jobs/YardTestStage.h"
#include "tests/game/rules/missions/MissionsTestSupport.h"

#include "engine/io/Log.h"
#include "engine/rx/Subscription.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace App::Tests {
namespace {

using AppData::Entities::Mission;
using engine::io::LogChannel;
using Missions::MissionsState;
using Missions::Commands::CollectMissionRewardCommand;
using Missions::Commands::CompleteMissionCommand;

// The fixture stage's missions, in configured order.
constexpr const char* FirstSpots = "FirstSpots"; // reward 10: yard level 2, 3 vehicles bought
// Used for the payment tests: doubled, its reward of 25 adds 50 gems.
constexpr const char* FirstCard = "FirstCard";   // reward 25: the Octopus card at level 1

// Holds a new stage for each test, so gems, missions and log entries from one test cannot reach
// another.
class MissionsTest : public ::testing::Test {
protected:
    MissionsState& Missions() { return stage.Get<MissionsState>(); }
    std::shared_ptr<Mission> Find(const char* name) {
        auto mission = Missions().FindByName(name);
        // EXPECT is used because the fatal ASSERT macros work only in functions returning void. A
        // wrong name is reported here, but the null pointer still goes back to the caller.
        EXPECT_NE(mission, nullptr) << name;
        return mission;
    }
    std::int32_t Gems() { return stage.Get<Rewards::RewardsState>().Gems.Value(); }
    // Refused commands return false whatever the cause, so the tests look up the warning text to
    // tell one refusal from another.
    bool Warned(const std::string& text) const { return stage.Logs().Contains(LogChannel::Warning, text); }

    RulesTestStage stage;
};

TEST_F(MissionsTest, EveryConfiguredMissionIsOpenAndAvailableOnAFreshStage) {
    auto& missions = Missions();
    ASSERT_EQ(missions.AllMissions.Count(), 2);
    EXPECT_EQ(missions.AllMissions[0]->Name, FirstSpots);
    EXPECT_EQ(missions.AllMissions[1]->Name, FirstCard);
    EXPECT_EQ(missions.AllMissions[0]->MissionNumber, 1);
    EXPECT_EQ(missions.AllMissions[1]->MissionNumber, 2);
    EXPECT_EQ(missions.AllMissions[0]->Goals().size(), 2u);
    EXPECT_EQ(missions.AllMissions[1]->Goals().size(), 1u);
    // Compares the items themselves, so the available list has to hold the same missions in the
    // same order, not just as many.
    EXPECT_EQ(missions.AvailableMissions.Items(), missions.AllMissions.Items());
    EXPECT_EQ(missions.MissionsCompletedRxB.Value(), 0);
}

TEST(MissionsSecondRunTest, AMissionCollectedInAnEarlierRunStartsCompletedCollectedAndCounted) {
    // The save lists the mission's name under the collected ones and says nothing of its
    // completion, so the completed flag and the count of 1 have to be derived from that entry.
    RulesTestStage stage({}, std::string(R"({ "SaveVersion_1.0.0": { "Stages": { "Stage1": {
                                   "CollectedMissions": [")") +
                                 FirstCard + R"("] } } } })");
    auto& missions = stage.Get<MissionsState>();
    const auto card = missions.FindByName(FirstCard);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->Completed.Value());
    EXPECT_TRUE(card->RewardCollected.Value());
    EXPECT_FALSE(missions.FindByName(FirstSpots)->Completed.Value());
    ASSERT_EQ(missions.AvailableMissions.Count(), 1);
    EXPECT_EQ(missions.AvailableMissions[0]->Name, FirstSpots);
    EXPECT_EQ(missions.MissionsCompletedRxB.Value(), 1);
}

TEST_F(MissionsTest, AMissionIsCompletedOnceAndAnnouncedOnce) {
    std::vector<std::string> announced;
    // The handler holds a reference to the vector, which is therefore declared before the
    // subscription and outlives it.
    const auto watch = Missions().MissionCompleteRxS.Subscribe(
        [&announced](const std::shared_ptr<Mission>& m) { announced.push_back(m->Name); });
    const auto mission = Find(FirstSpots);

    EXPECT_TRUE(stage.Send(CompleteMissionCommand(mission)));
    EXPECT_TRUE(mission->Completed.Value());
    EXPECT_EQ(Missions().MissionsCompletedRxB.Value(), 1);

    // A repeated command is refused with a warning, and so is a null mission, without the warning
    // being checked. Neither may add an announcement or raise the completed count above 1.
    EXPECT_FALSE(stage.Send(CompleteMissionCommand(mission)));
    EXPECT_TRUE(Warned("mission FirstSpots already completed"));
    EXPECT_FALSE(stage.Send(CompleteMissionCommand(nullptr)));

    EXPECT_EQ(announced, std::vector<std::string>{FirstSpots});
    EXPECT_EQ(Missions().MissionsCompletedRxB.Value(), 1);
    // Completing does not collect.
    EXPECT_EQ(Missions().AvailableMissions.Count(), 2);
}

TEST_F(MissionsTest, ACompletedMissionPaysItsDoubledRewardOnceAndLeavesTheAvailableList) {
    std::vector<std::string> collected;
    const auto watch = Missions().MissionCollected.Subscribe(
        [&collected](const std::shared_ptr<Mission>& m) { collected.push_back(m->Name); });
    const auto mission = Find(FirstCard);
    // Payments are measured against this starting amount, so the test does not depend on how many
    // gems a fresh stage has.
    const std::int32_t gems = Gems();

    // Collecting too early has to leave everything as it was: no gems paid and no collected flag,
    // so the mission can still be collected later.
    EXPECT_FALSE(stage.Send(CollectMissionRewardCommand(mission)));
    EXPECT_TRUE(Warned("mission FirstCard not completed"));
    EXPECT_EQ(Gems(), gems);
    EXPECT_FALSE(mission->RewardCollected.Value());

    ASSERT_TRUE(stage.Send(CompleteMissionCommand(mission)));
    // What the missions screen does before it sends.
    mission->RewardVideo = false;
    mission->RewardMultiplier(2.0f);
    EXPECT_TRUE(stage.Send(CollectMissionRewardCommand(mission)));
    // The configured 25 was doubled before the command was sent, and the command itself carries no
    // multiplier, so 50 gems arrive.
    EXPECT_EQ(Gems(), gems + 50);
    EXPECT_TRUE(mission->RewardCollected.Value());
    ASSERT_EQ(Missions().AvailableMissions.Count(), 1);
    EXPECT_EQ(Missions().AvailableMissions[0]->Name, FirstSpots);
    // A collected mission still counts as completed.
    EXPECT_EQ(Missions().MissionsCompletedRxB.Value(), 1);

    // The second attempt is refused for a different reason than the first, with its own warning,
    // and the gems stay at the 50 already paid.
    EXPECT_FALSE(stage.Send(CollectMissionRewardCommand(mission)));
    EXPECT_TRUE(Warned("mission FirstCard reward already collected"));
    EXPECT_EQ(Gems(), gems + 50);
    EXPECT_EQ(collected, std::vector<std::string>{FirstCard});
    // The text keeps the configured 25 although 50 gems were paid: the multiplier changes the
    // amount, not the text.
    EXPECT_EQ(mission->RewardText, "<sprite index=43>25");
}

TEST_F(MissionsTest, TheCollectMultiplierChangesTheRewardOnlyWhenTheCollectionIsAccepted) {
    const auto mission = Find(FirstCard);
    const std::int32_t gems = Gems();
    // Copied before any command is sent, because an accepted collection overwrites Reward with the
    // multiplied amount. For this mission that is 25 before and 50 after.
    const std::int32_t reward = mission->Reward;

    // Refused (not completed): the reward stays as configured, so a later collection is not doubled twice.
    EXPECT_FALSE(stage.Send(CollectMissionRewardCommand(mission, 2.0f)));
    EXPECT_EQ(mission->Reward, reward);
    EXPECT_EQ(Gems(), gems);

    ASSERT_TRUE(stage.Send(CompleteMissionCommand(mission)));
    EXPECT_TRUE(stage.Send(CollectMissionRewardCommand(mission, 2.0f)));
    EXPECT_EQ(mission->Reward, 2 * reward) << "afterwards Reward is the amount paid";
    EXPECT_EQ(Gems(), gems + 2 * reward);

    // Refused (already collected): nothing paid and the paid amount unchanged.
    EXPECT_FALSE(stage.Send(CollectMissionRewardCommand(mission, 2.0f)));
    EXPECT_EQ(mission->Reward, 2 * reward);
    EXPECT_EQ(Gems(), gems + 2 * reward);
}

TEST(MissionGoalsTest, GoalsReachedInPlayCompleteTheirMissionWhichThenPaysDouble) {
    YardTestStage yard;
    auto& missions = yard.Get<MissionsState>();
    const auto mission = missions.FindByName(FirstSpots);
    ASSERT_NE(mission, nullptr);
    std::vector<std::string> announced;
    const auto watch = missions.MissionCompleteRxS.Subscribe(
        [&announced](const std::shared_ptr<Mission>& m) { announced.push_back(m->Name); });
    // The follower subscribes to the yard level and the purchase total before either changes, and
    // sends the completion command itself once both goals are reached. It has to stay alive while
    // the goals are being worked on.
    GoalFollower row(yard.Stage, mission);
    const auto& goals = mission->Goals();

    // The yard goal: two levels of the yard bought.
    yard.Get<StageState>().Money.Set(1'000'000.0f);
    auto& upgrades = yard.Get<Upgrades::UpgradeState>();
    for (const auto& upgrade : upgrades.Upgrades()) {
        upgrade->Update();
    }
    auto* yardCapacity = upgrades.Find("YardCapacity");
    ASSERT_NE(yardCapacity, nullptr);
    // The goal asks for level 2, so the first purchase must leave it open and the second must
    // close it.
    for (int level = 1; level <= 2; ++level) {
        ASSERT_EQ(yard.Send(Upgrades::Commands::UpgradeYardHandler::UpgradeYardCommand(*yardCapacity)),
                  yardCapacity);
        EXPECT_EQ(goals[0]->Completed.Value(), level == 2) << level;
    }
    EXPECT_FLOAT_EQ(goals[0]->Progress.Value(), 1.0f);

    // The purchases goal: three bought vehicles delivered, whatever happens to them afterwards.
    auto& pickedUp = yard.Get<Marketplace::MarketplaceState>().JunkPickedUp;
    // The check at the top of each pass shows that nothing was announced before the third vehicle:
    // the yard goal alone, or with two deliveries, does not complete the mission.
    for (std::int64_t id = 1; id <= 3; ++id) {
        EXPECT_TRUE(announced.empty());
        pickedUp.Add(yard.Vehicle(9000 + id));
        // Taking the first vehicle out leaves one in the collection, yet progress stays at 2 of 3,
        // because the follower watches the running total and not the current count. The third
        // delivery then makes the total 3 with two vehicles present.
        if (id == 2) {
            pickedUp.RemoveAt(0);
            EXPECT_NEAR(goals[1]->Progress.Value(), 2.0f / 3.0f, 1e-6f);
        }
    }
    EXPECT_TRUE(goals[1]->Completed.Value());
    EXPECT_EQ(announced, std::vector<std::string>{FirstSpots});
    EXPECT_TRUE(mission->Completed.Value());

    const std::int32_t gems = yard.Get<Rewards::RewardsState>().Gems.Value();
    mission->RewardMultiplier(2.0f);
    EXPECT_TRUE(yard.Send(CollectMissionRewardCommand(mission)));
    // The mission's reward of 10, doubled by the multiplier, comes to 20 gems.
    EXPECT_EQ(yard.Get<Rewards::RewardsState>().Gems.Value(), gems + 20);
}

} // namespace
} // namespace App::Tests
