// The analytics pair and the review manager on the real stage: the rules' own commands, the stage's
// own streams and the file of JSON lines in the data folder.

#include "game/composition/ServiceInstallers.h"
#include "game/model/progress/DailyReward.h"
#include "game/model/progress/Mission.h"
#include "game/model/progress/OfflineEarningsReward.h"
#include "game/model/progress/Reward.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/rules/StageState.h"
#include "game/rules/missions/CollectMissionRewardHandler.h"
#include "game/rules/missions/CompleteMissionHandler.h"
#include "game/rules/missions/MissionsState.h"
#include "game/rules/rewards/GiveRewardHandler.h"
#include "game/rules/upgrades/UpgradeCompletedHandler.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/JsonLinesAnalyticsSink.h"
#include "game/services/reviews/GameReviewManager.h"
#include "game/services/reviews/IGameReviews.h"
#include "tests/game/rules/rewards/RewardsTestStage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace App::Services::Tests {
namespace {

using Json = nlohmann::ordered_json;
using Rewards::Tests::RewardsTestStage;

class CountingReviews final : public Quillaret::Common::IGameReviews {
public:
    void PromptReview() override { ++Prompts; }
    int Prompts = 0;
};

class StageServicesTest : public ::testing::Test {
protected:
    // A returning player with day 4 of the calendar due and ten hours of offline earnings waiting.
    StageServicesTest()
        : _stage(RewardsTestStage::SaveFor({3, 30.0, 10.0, 300})) {
        // The stage's own setup hook is copied first and called first inside the new one.
        // Assigning the new hook alone would drop the bindings that were there, and the commands
        // sent by the tests rely on those rules.
        auto rules = _stage.Stage.Extra;
        _stage.Stage.Extra = [rules, this](engine::di::Container& stage) {
            rules(stage);
            InstallAnalytics(stage);
            stage.Bind<Quillaret::Common::IGameReviews>().FromInstance(_reviews);
            InstallStageServices(stage);
        };
        // The hook has to be in place before this call, since the stage is set up while it starts.
        _stage.Start();
        for (const auto& upgrade : _stage.Stage.Get<Upgrades::UpgradeState>().Upgrades()) {
            upgrade->Update();
        }
    }

    // Every event written so far, in order.
    std::vector<Json> Events() const {
        // The file is read afresh on each call, so a caller sees what has been written up to that
        // moment. A file that does not exist yet gives an empty list, while a line that is not
        // valid JSON makes the parse throw and fails the test.
        std::vector<Json> events;
        std::ifstream file(_stage.Stage.DataPath() / JsonLinesAnalyticsSink::FileName);
        for (std::string line; std::getline(file, line);) {
            events.push_back(Json::parse(line));
        }
        return events;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& event : Events()) {
            names.push_back(event.at("name").get<std::string>());
        }
        return names;
    }
    // Searches from the end, so after two purchases it is the second one that is compared. Only
    // the "values" part is returned, without the name. If no such event exists the test is marked
    // as failed, and the empty object lets it run on to the comparison instead of stopping here.
    Json Last(const std::string& name) const {
        const auto events = Events();
        for (auto it = events.rbegin(); it != events.rend(); ++it) {
            if (it->at("name") == name) {
                return it->at("values");
            }
        }
        ADD_FAILURE() << "no " << name << " event";
        return Json::object();
    }

    // Declared before the stage, and so destroyed after it: the stage's container is bound to this
    // object and must not outlive it.
    CountingReviews _reviews;
    RewardsTestStage _stage;
};

// Loading a save with rewards waiting and updating each upgrade must not count as player actions,
// so the event file is still empty once the fixture is built.
TEST_F(StageServicesTest, TheStageStartsWithBothServicesAndReportsNothingOfItsLoad) {
    EXPECT_NE(_stage.Stage.Container().TryResolve<AnalyticsManager>(), nullptr);
    EXPECT_NE(_stage.Stage.Container().TryResolve<GameReviewManager>(), nullptr);
    EXPECT_TRUE(Names().empty());
}

TEST_F(StageServicesTest, PurchasesCollectionsAndClaimsEachAppendTheirEvent) {
    // 2.6 hours into the session on a fresh install: "hours_played" is 3.
    _stage.AdvanceHours(2.6);
    // The total starts from zero and holds just the time advanced here; the ten hours away are not
    // part of it. The hours in the events below depend on this value.
    ASSERT_NEAR(_stage.Clock().TotalHoursPlayedRxB.Value(), 2.6, 1e-9);

    auto& upgrade = *_stage.Stage.Get<Upgrades::UpgradeState>().Find("YardCapacity");
    // Enough money for both purchases, so neither is turned down for its price.
    _stage.Stage.Get<StageState>().Money.Set(1.0e6f);
    ASSERT_TRUE(_stage.Stage.Send(Upgrades::Commands::UpgradeCompletedCommand(upgrade)));
    ASSERT_TRUE(_stage.Stage.Send(Upgrades::Commands::UpgradeCompletedCommand(upgrade)));
    // An ordered_json object compares its keys in order as well as by value, so the expected text
    // also fixes the order of the fields. Level 2 shows that the event carries the level reached
    // by the second purchase.
    EXPECT_EQ(Last("UpgradePurchased"),
              Json::parse(R"({"stage_id": 1, "hours_played": 3, "upgrade_id": "YardCapacity",
                              "upgrade_level": 2})"));

    auto& missions = _stage.Stage.Get<Missions::MissionsState>();
    ASSERT_FALSE(missions.AvailableMissions.Empty());
    // Taken out of the list as a copy, not a reference into it, because the same mission is still
    // needed after the commands below may have changed the list.
    const auto mission = missions.AvailableMissions[0];
    mission->RewardVideo = true;
    // Completing comes before collecting; only the collection is expected to write the event
    // checked next.
    ASSERT_TRUE(_stage.Stage.Send(Missions::Commands::CompleteMissionCommand(mission)));
    ASSERT_TRUE(_stage.Stage.Send(Missions::Commands::CollectMissionRewardCommand(mission)));
    EXPECT_EQ(
        Last("MissionCollected"),
        (Json{{"stage_id", 1}, {"hours_played", 3}, {"mission_id", mission->Name}, {"reward_video", true}}));

    // The daily screen hands the waiting offline earnings over with the day's reward: both are
    // reported, and the day's quantity leaves the offline money out.
    auto& rewards = _stage.Rewards();
    // Both rewards are picked up before the claim, while they are still the current ones.
    const auto daily = rewards.CurrentDailyReward.Value()->RewardItem;
    const auto offline = rewards.CurrentOfflineReward.Value();
    ASSERT_EQ(daily->Day, 4);
    ASSERT_EQ(offline->Reward->Quantity, 9000);
    // Bundling makes one command claim both. It has to yield two events: 9000 for the offline
    // reward and 1000 for the day, not a joint 10000.
    daily->AddToBundle(offline->Reward);
    ASSERT_TRUE(_stage.Stage.Send(Rewards::Commands::GiveRewardHandler::GiveRewardCommand(daily)));
    EXPECT_EQ(Last("OfflineRewardClaimed"),
              Json::parse(R"({"stage_id": 1, "hours_played": 3, "big_hours": 8, "small_hours": 10,
                              "multiplier": 0, "quantity": 9000})"));
    EXPECT_EQ(Last("DailyRewardClaimed"),
              Json::parse(R"({"stage_id": 1, "hours_played": 3, "day": 4, "multiplier": 0,
                              "quantity": 1000})"));

    // A refused command reports nothing.
    const auto before = Events().size();
    EXPECT_FALSE(_stage.Stage.Send(Missions::Commands::CollectMissionRewardCommand(mission)));
    EXPECT_FALSE(_stage.Stage.Send(Rewards::Commands::GiveRewardHandler::GiveRewardCommand(daily)));
    EXPECT_EQ(Events().size(), before);
    // The collected mission is not one that asks for a review.
    EXPECT_EQ(_reviews.Prompts, 0);
}

} // namespace
} // namespace App::Services::Tests
