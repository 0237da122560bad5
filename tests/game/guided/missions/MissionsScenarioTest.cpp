// The missions played with a finger on the shipped game: goals judged from the live yard, a mission
// completed through play, collected in the panel for double its gems once, the popup that shows the
// gems paid, the store review asked for after its two missions, and a content slip that leaves the
// panel working.

#include "game/frame/ManageUI.h"
#include "game/frame/UIState.h"
#include "game/guided/missions/UIRewardClaimedItem.h"
#include "game/guided/missions/UIRewardClaimedPanel.h"
#include "game/guided/missions/UI_MissionGoal_Item.h"
#include "game/guided/missions/UI_Mission_Item.h"
#include "game/guided/missions/UI_Missions_Button.h"
#include "game/guided/missions/UI_Missions_Panel.h"
#include "game/guided/missions/UIRewardParticleFX.h"
#include "game/model/assets/RewardItemSO.h"
#include "game/model/progress/Reward.h"
#include "game/model/progress/Goal.h"
#include "game/model/progress/Mission.h"
#include "game/model/progress/StatisticDataField.h"
#include "game/rules/missions/CollectMissionRewardHandler.h"
#include "game/rules/missions/MissionsState.h"
#include "game/rules/missions/StatisticsState.h"
#include "game/rules/rewards/RewardsState.h"
#include "game/screens/CountNotifyUI.h"
#include "tests/game/scenario/HeadlessGame.h"
#include "tests/game/scenario/UiDriver.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/mediator/Mediator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace App::scenario {
namespace {

constexpr const char* PanelPath = "RootCanvas/PanelContainer/MissionsPanel";
constexpr const char* ButtonPath = "RootCanvas/MainUIButtons/MissionsButton";
// The tests recognise a review request by this line in the plain log channel.
constexpr const char* PromptLine = "GooglePlayReviews: PromptReview Google Play";

// JUNKYARD_SOURCE_DIR must be set in the environment: getenv gives null otherwise, and a path
// cannot be built from null.
std::filesystem::path SourceDir() {
    return std::filesystem::path(std::getenv("JUNKYARD_SOURCE_DIR"));
}

// The whole save file, version key and all.
std::string LateGame() {
    // The text is passed on unparsed, so the outer key that other tests strip from this fixture
    // stays in place.
    std::ifstream in(SourceDir() / "tests/fixtures/headless/late-game.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A quiet stage: the service area and its first machines, no checkout, so no customer comes and the
// statistics move only when the test moves them.
nlohmann::json QuietStage() {
    return nlohmann::json::parse(R"({
        "General": {"HoursPlayed": 0.5, "LastIdGenerated": 600},
        "StageSettings": {"UnlockedStages": ["Stage1"], "LastStage": "Stage1"},
        "Stages": {"Stage1": {"Money": 0.0,
            "Upgrades": [{"Name": "ServiceArea", "Level": 1}, {"Name": "TowTruck1", "Level": 1},
                         {"Name": "Forklift1", "Level": 1}],
            "CollectedMissions": [], "ToolStorage": [], "PartStorage": [], "PartsShopQueue": [],
            "JunkPickupQueue": [], "JunkVehicles": []}}})");
}

// There is no SetUp here: a test picks its save and calls Play, and until then game, driver and
// panel are null. The helpers find rows and popups by what they currently show, because those
// objects are pooled and change their contents.
class MissionsScenarioTest : public ScenarioTest {
protected:
    // A template because the tests pass two kinds of save: the raw text from LateGame and the JSON
    // tree from QuietStage.
    template <class Save>
    void Play(const Save& save) {
        // Content folder and save file have to be in place before Start boots the game from them.
        _content = ShippedContent();
        WriteSave(save);
        game = &Start();
        driver = std::make_unique<UiDriver>(*game);
        // The lookup works on the closed panel too, so tests can inspect its rows before opening
        // it.
        panel = driver->Get<UI_Missions_Panel>(PanelPath);
        ASSERT_NE(panel, nullptr);
    }

    template <class T>
    T& Get() {
        return game->StageContext()->Resolve<T>();
    }
    Missions::MissionsState& Missions() { return Get<Missions::MissionsState>(); }
    int Gems() { return Get<Rewards::RewardsState>().Gems.Value(); }

    // Null means that no row shows the mission, which the tests use as the sign that a collected
    // row has gone. Rows without a mission are passed over.
    UI_Mission_Item* RowOf(const std::string& name) const {
        for (UI_Mission_Item* row : panel->MissionItems()) {
            if (row->Mission != nullptr && row->Mission->Name == name) {
                return row;
            }
        }
        return nullptr;
    }
    // Goals are matched by their key, such as "Missions.Stage1.Goals.Customers50", not by the
    // caption on screen. Null when either the mission's row or the goal in it is missing.
    UI_MissionGoal_Item* GoalRowOf(const std::string& mission, const std::string& goal) const {
        UI_Mission_Item* row = RowOf(mission);
        if (row == nullptr) {
            return nullptr;
        }
        for (UI_MissionGoal_Item* item : row->GoalItems()) {
            if (item->GoalData() != nullptr && item->GoalData()->Name == goal) {
                return item;
            }
        }
        return nullptr;
    }
    // The first row of the panel's list as the player sees it.
    UI_Mission_Item* TopRow() const {
        // Walks the transform's children because their order is the order on screen, which
        // MissionItems() need not follow. Inactive children, such as rows back in the pool, are
        // skipped.
        for (const engine::core::Transform* child : panel->MissionItemContainer->Object().GetTransform().Children()) {
            if (child->Object().ActiveSelf()) {
                return child->Object().GetComponent<UI_Mission_Item>();
            }
        }
        return nullptr;
    }
    // Finds the first active popup in the container. A popup that has gone back to its pool is
    // inactive, so null tells the tests that nothing is on show.
    UIRewardClaimedPanel* ShownPopup() const {
        engine::core::SceneObject* container = driver->Find("RootCanvas/RewardClaimedContainer");
        for (const engine::core::Transform* child : container->GetTransform().Children()) {
            if (child->Object().ActiveSelf()) {
                if (auto* popup = child->Object().GetComponent<UIRewardClaimedPanel>()) {
                    return popup;
                }
            }
        }
        return nullptr;
    }
    void OpenPanel() {
        ASSERT_TRUE(driver->Tap(ButtonPath));
        // Gives the opening time to finish before the panel is asked whether it is shown.
        game->RunSeconds(0.6);
        ASSERT_TRUE(panel->IsShown());
    }
    // The caption as the player reads it: "0/10" on the quiet stage, "1/10" once one mission there
    // is completed.
    std::string Counter() const {
        return driver->Get<UI_Missions_Button>(ButtonPath)->MissionCounter->CountText->GetText();
    }

    // Points at the game that Start returned. Each Play replaces it together with the driver and
    // the panel, which belong to the same run.
    HeadlessGame* game = nullptr;
    std::unique_ptr<UiDriver> driver;
    UI_Missions_Panel* panel = nullptr;
};

TEST_F(MissionsScenarioTest, AMissionEarnedInPlayIsCollectedOnceForDoubleItsGemsWithThePopupAndAReview) {
    Play(LateGame());
    const auto mission = Missions().FindByName("EarninBurnin");
    ASSERT_NE(mission, nullptr);
    ASSERT_FALSE(mission->Completed.Value()) << "the money earned is counted from the start of the run";
    UI_Mission_Item* row = RowOf("EarninBurnin");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Name->GetText(), "#3 Earnin' Burnin'");
    EXPECT_EQ(row->Reward->GetText(), "<sprite index=43>40") << "the row shows what Collect pays";
    EXPECT_FALSE(row->CollectButtonContainer->ActiveSelf());

    // The yard earns while the panel is closed; the goal row judges the money earned all the same.
    for (int second = 0; second < 600 && !mission->Completed.Value(); ++second) {
        // One-second steps stop the loop soon after the mission completes, and 600 of them cap the
        // wait at ten minutes of game time. The assert after the loop reports a run that did not
        // get there.
        game->RunSeconds(1.0);
    }
    ASSERT_TRUE(mission->Completed.Value());
    EXPECT_FALSE(panel->IsShown());
    // Compares pointers: the same row object has moved up, it was not replaced by another.
    EXPECT_EQ(TopRow(), row) << "a completed mission moves to the top";
    const UI_MissionGoal_Item* goal = row->GoalItems().front();
    EXPECT_FALSE(goal->IsWatching());
    // rfind with position 0 can match only at the start of the text, so a result of 0 means that
    // the caption begins with the prefix.
    EXPECT_EQ(goal->Name->GetText().rfind(UI_MissionGoal_Item::CompletedPrefix, 0), 0u) << goal->Name->GetText();
    EXPECT_FLOAT_EQ(goal->ProgressBarSlider->Value(), 1.0f);
    EXPECT_TRUE(row->CollectButtonContainer->ActiveSelf());

    OpenPanel();
    // Read right before the tap, since the yard has been running for a while and only the change
    // made by collecting is of interest.
    const int gems = Gems();
    const std::string before = Counter();
    ASSERT_TRUE(driver->Tap(row->CollectButton->Object()));
    EXPECT_EQ(Gems(), gems + 40);
    EXPECT_TRUE(mission->RewardCollected.Value());
    EXPECT_FALSE(Missions().AvailableMissions.Contains(mission));
    EXPECT_EQ(RowOf("EarninBurnin"), nullptr) << "the row went back to its pool";
    // The row pointer can still be used here because a collected row is switched off and kept in
    // its pool, not destroyed.
    EXPECT_FALSE(row->Object().ActiveSelf());
    // The late-game totals are not spelled out; it is enough that the caption changed.
    EXPECT_NE(Counter(), before);
    EXPECT_TRUE(_log.Contains(engine::io::LogChannel::Plain, PromptLine)) << "collecting EarninBurnin asks for a review";

    // The popup shows the gems paid, then goes back to its pool.
    const UIRewardClaimedPanel* popup = ShownPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->ClaimedItems().size(), 1u);
    EXPECT_EQ(popup->ClaimedItems().front()->Text->GetText(), "+40");
    // FadeOutDelay runs up to the start of the fade, and the extra second covers the fade itself.
    game->RunSeconds(popup->FadeOutDelay() + 1.0);
    EXPECT_EQ(ShownPopup(), nullptr);

    // Paid once: the button is gone with its row, and the rule refuses a second collection.
    EXPECT_FALSE(driver->Tap(row->CollectButton->Object()));
    // Sends the command straight to its handler, past the vanished button, to show that the rule
    // itself refuses a mission already collected. False is the refusal.
    EXPECT_FALSE(Get<engine::mediator::Mediator>().Send(Missions::Commands::CollectMissionRewardCommand(mission, 2.0f)));
    EXPECT_EQ(Gems(), gems + 40);
    // The mission's own figure is also untouched by the refused command: still the 40 that the row
    // showed and the balance gained.
    EXPECT_EQ(mission->Reward, 40);
}

TEST_F(MissionsScenarioTest, OnlyTheTwoReviewMissionsAskForAReviewWhenCollected) {
    // The late-game yard has every machine: both missions of machines are met at the start.
    struct Case {
        const char* Mission;
        bool Prompts;
    };
    // TurboBrix is one of the two review missions and EarninBurnin, collected in the test above,
    // is the other. BiggerYard shows a collection that asks for nothing.
    for (const Case c : {Case{"BiggerYard", false}, Case{"TurboBrix", true}}) {
        SCOPED_TRACE(c.Mission);
        // Both runs write to the same log, so a prompt left from one case would be taken for the
        // next one's.
        _log.Clear();
        Play(LateGame());
        const auto mission = Missions().FindByName(c.Mission);
        ASSERT_NE(mission, nullptr);
        ASSERT_TRUE(mission->Completed.Value());
        UI_Mission_Item* row = RowOf(c.Mission);
        ASSERT_NE(row, nullptr);
        OpenPanel();
        const int gems = Gems();
        // Has to be read before the tap, because collecting sends the row back to its pool.
        const int paid = row->RewardOnCollect();
        // Checked apart from the tap, so a covered or disabled button is reported as such.
        ASSERT_TRUE(driver->IsTouchable(row->CollectButton->Object()));
        ASSERT_TRUE(driver->Tap(row->CollectButton->Object()));
        EXPECT_EQ(Gems(), gems + paid);
        // Leaves a few frames for a late prompt to appear, which matters most for the case that
        // expects none.
        game->RunFrames(3);
        EXPECT_EQ(_log.Contains(engine::io::LogChannel::Plain, PromptLine), c.Prompts);
        // Ends this run so that the next case can write its own save and start afresh.
        Quit();
    }
}

TEST_F(MissionsScenarioTest, GoalRowsRoundTheirValueLatchOnTheTargetAndCompleteTheMission) {
    Play(QuietStage());
    auto& statistics = Get<Missions::StatisticsState>();
    const auto mission = Missions().FindByName("Customers");
    ASSERT_NE(mission, nullptr);
    UI_MissionGoal_Item* customers = GoalRowOf("Customers", "Missions.Stage1.Goals.Customers50");
    UI_MissionGoal_Item* parts = GoalRowOf("Customers", "Missions.Stage1.Goals.PartsSold100");
    ASSERT_NE(customers, nullptr);
    ASSERT_NE(parts, nullptr);
    // An open goal has a blank where a completed one carries CompletedPrefix, hence the leading
    // space.
    EXPECT_EQ(customers->Name->GetText(), " Serve 50 customers 0/50");
    EXPECT_EQ(Counter(), "0/10");

    // Halves go to the even neighbour: 48.5 shows 48, 49.5 shows 50 and meets the target.
    statistics.CustomersDataField.SetValueTotal(48.5f);
    EXPECT_EQ(customers->Name->GetText(), " Serve 50 customers 48/50");
    // The bar uses the rounded value as the caption does: 48 / 50 is 0.96, where the raw 48.5
    // would give 0.97.
    EXPECT_FLOAT_EQ(customers->ProgressBarSlider->Value(), 48.0f / 50.0f);
    EXPECT_FALSE(customers->GoalData()->Completed.Value());
    statistics.CustomersDataField.SetValueTotal(49.5f);
    // The raw 49.5 is below the target of 50, so it is the rounded value that completes the goal.
    EXPECT_TRUE(customers->GoalData()->Completed.Value());
    EXPECT_EQ(customers->Name->GetText(), std::string(UI_MissionGoal_Item::CompletedPrefix) + "Serve 50 customers 50/50");
    // Latched: the row follows the value no more.
    statistics.CustomersDataField.SetValueTotal(3.0f);
    EXPECT_TRUE(customers->GoalData()->Completed.Value());
    EXPECT_EQ(customers->Name->GetText(), std::string(UI_MissionGoal_Item::CompletedPrefix) + "Serve 50 customers 50/50");
    EXPECT_FALSE(mission->Completed.Value()) << "one goal is still open";

    statistics.PartsSoldField.SetValueTotal(100.0f);
    // No frame runs between the new total and this check, so the change has to pass from the
    // statistic through goal and mission to the row within SetValueTotal itself. Code that put off
    // part of this to the next frame would fail here.
    EXPECT_TRUE(mission->Completed.Value());
    EXPECT_EQ(TopRow(), RowOf("Customers"));
    EXPECT_TRUE(RowOf("Customers")->CollectButtonContainer->ActiveSelf());
    EXPECT_EQ(Counter(), "1/10");
}

TEST_F(MissionsScenarioTest, TheMissionsButtonFadesOutWhileThePanelIsOpenAndComesBackHoweverItCloses) {
    Play(QuietStage());
    auto* button = driver->Find(ButtonPath);
    // Known to the stage by its own type, so the tutorial can hide it and bring it back.
    TargetItemUI* const* registered = Get<UIState>().TargetItems.Find(GameUserInterfaceType::Missions);
    // Find returns a pointer to the stored entry, so null means that nothing is registered under
    // Missions; the item itself is one dereference further.
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(*registered, driver->Get<UI_Missions_Button>(ButtonPath));
    OpenPanel();
    EXPECT_FALSE(button->ActiveSelf());
    ASSERT_TRUE(driver->Tap(std::string(PanelPath) + "/Header/CloseButton"));
    game->RunSeconds(0.6);
    EXPECT_FALSE(panel->IsShown());
    EXPECT_TRUE(button->ActiveSelf());
    // Being active is not enough after a fade: the button must also take touches again.
    EXPECT_TRUE(driver->IsTouchable(*button));

    // Another panel opened over it closes it, and the button comes back too.
    OpenPanel();
    // The marketplace button is tapped while the missions panel is still open, so this closing
    // does not go through the panel's own close button.
    ASSERT_TRUE(driver->Tap("RootCanvas/MainUIButtons/MarketplaceButton"));
    game->RunSeconds(0.6);
    EXPECT_FALSE(panel->IsShown());
    EXPECT_TRUE(button->ActiveSelf());
}

TEST_F(MissionsScenarioTest, AGoalOfAnUnsupportedTypeIsLeftOutWithAnErrorAndThePanelStillOpens) {
    // The shipped content with two broken goals: the reserved type 12 and a number past the last type.
    const std::filesystem::path copy = _dataDir / "content";
    // The edits go into a copy under the test's data folder, so the shipped content stays as it is
    // for other tests.
    std::filesystem::copy(ShippedContent(), copy, std::filesystem::copy_options::recursive);
    const auto file = copy / "stages/Stage1/Missions.json";
    nlohmann::json missions = nlohmann::json::parse(std::ifstream(file));
    auto& list = missions["Missions"];
    // The edits below index the first two missions, so both must exist.
    ASSERT_GE(list.size(), 2u);
    // The first mission gets a bad goal beside its good ones, while the second has its whole list
    // replaced by a bad one. That separates dropping a goal from dropping a mission.
    list[0]["Goals"].push_back({{"Name", "Missions.Stage1.Goals.Crush5"}, {"Type", 12}, {"Value", 1}});
    list[1]["Goals"] = nlohmann::json::array({{{"Name", "Missions.Stage1.Goals.Crush5"}, {"Type", 99}, {"Value", 1}}});
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before the game starts.
    std::ofstream(file) << missions.dump(2);

    WriteSave(QuietStage());
    // Play would point _content at the shipped folder, so this test does the same steps by hand
    // with the copy.
    _content = copy;
    game = &Start();
    driver = std::make_unique<UiDriver>(*game);
    panel = driver->Get<UI_Missions_Panel>(PanelPath);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(_log.Contains(engine::io::LogChannel::Error, "goal type 12 unsupported; the goal is left out"));
    EXPECT_TRUE(_log.Contains(engine::io::LogChannel::Error, "goal type 99 unsupported; the goal is left out"));
    EXPECT_TRUE(_log.Contains(engine::io::LogChannel::Error, "has no goal left; the mission is left out"));

    const auto first = Missions().FindByName("FirstCars");
    ASSERT_NE(first, nullptr);
    // The two goals it shipped with remain, and the added one of type 12 is gone.
    EXPECT_EQ(first->Goals().size(), 2u) << "its good goals stay";
    EXPECT_EQ(Missions().FindByName("BiggerYard"), nullptr) << "a mission with no goal left would pay for nothing";
    OpenPanel();
    // One row for each available mission, so the dropped mission leaves no empty row behind.
    EXPECT_EQ(panel->MissionItems().size(), static_cast<std::size_t>(Missions().AvailableMissions.Count()));
    EXPECT_NE(RowOf("FirstCars"), nullptr);
}

// A claimed reward as the daily screen hands it over: the reward, its target, and its bundle.
std::shared_ptr<AppData::RewardItemSO> RewardOf(int quantity, GameUserInterfaceType target,
                                                std::vector<std::shared_ptr<AppData::RewardItemSO>> bundle = {}) {
    auto reward = std::make_shared<AppData::RewardItemSO>();
    reward->Name = reward->ObjectName = "Test";
    reward->RewardType = AppData::RewardType::Gem;
    reward->Quantity = quantity;
    reward->TargetItemType = target;
    reward->Icon = "Reward-Gems";
    // An empty bundle is the default, giving a popup with a single line; each entry here adds a
    // line of its own.
    reward->Bundle = std::move(bundle);
    return reward;
}

TEST_F(MissionsScenarioTest, ThePopupShowsEachLineSendsItsIconsAndGoesBackToItsPool) {
    Play(QuietStage());
    // The popup pool comes from the UI scene's container, while the factory that builds rewards
    // comes from the stage's.
    auto& popups = game->ContextOfScene("UI")->Resolve<UIRewardClaimedPanel::Pool>();
    auto& rewards = Get<AppData::Entities::Reward::Factory>();
    const auto flying = [this] {
        int count = 0;
        for (const engine::core::Transform* child :
             driver->Find("RootCanvas/RewardParticleContainer")->GetTransform().Children()) {
            // The condition adds 1 for an icon in use and 0 for one that is inactive or has no
            // particle component, so pooled icons are not counted.
            count += child->Object().ActiveSelf() && child->Object().GetComponent<UIRewardParticleFX>() != nullptr;
        }
        return count;
    };

    // 100 to the marketplace button with 3 more to it and 20 that fly nowhere.
    const std::shared_ptr<AppData::Entities::Reward> reward(rewards.Create(RewardOf(
        100, GameUserInterfaceType::Marketplace,
        {RewardOf(3, GameUserInterfaceType::Marketplace), RewardOf(20, GameUserInterfaceType::None)})));
    UIRewardClaimedPanel& popup = popups.Spawn(reward);
    ASSERT_EQ(ShownPopup(), &popup);
    // One line for the reward itself and one for each of its two bundle entries.
    ASSERT_EQ(popup.ClaimedItems().size(), 3u);
    EXPECT_EQ(popup.ClaimedItems()[0]->Text->GetText(), "+100");
    EXPECT_EQ(popup.ClaimedItems()[2]->Text->GetText(), "+20");
    // 0.5 s for the main line's five icons, 1.0 s and 1.3 s of lines coming in, 0.8 s for the bundle's icons.
    EXPECT_NEAR(popup.FadeOutDelay(), 3.6f, 1e-4f);
    // Spawning only sets the schedule going; no icon leaves before game time passes.
    EXPECT_EQ(flying(), 0);
    game->RunSeconds(1.6);
    // The number of icons does not follow the quantity all the way: 100 sends five and 3 sends
    // three, while the 20 with target None sends none.
    EXPECT_EQ(flying(), 8) << "five from the main line, three from the first bundle line, none from the second";
    // 1.6 + 3.0 is 4.6 s since the spawn, a full second after the fade begins at 3.6 s.
    game->RunSeconds(3.0);
    EXPECT_EQ(ShownPopup(), nullptr);
    EXPECT_EQ(flying(), 0) << "every icon landed and went back";
    for (const UIRewardClaimedItem* line : popup.ClaimedItems()) {
        EXPECT_FALSE(line->Object().ActiveSelf());
    }

    // A target with no heads-up item: the line shows, each icon logs and goes back without flying.
    popups.Spawn(std::shared_ptr<AppData::Entities::Reward>(rewards.Create(RewardOf(2, GameUserInterfaceType::Parking))));
    game->RunSeconds(1.2);
    EXPECT_TRUE(_log.Contains(engine::io::LogChannel::Error, "target item Parking does not exist"));
    EXPECT_EQ(flying(), 0);
    // The missing target costs only the flight: the popup stays up for its usual time and is gone
    // two seconds later.
    EXPECT_NE(ShownPopup(), nullptr);
    game->RunSeconds(2.0);
    EXPECT_EQ(ShownPopup(), nullptr);
}

// Zero gets a plus like any gain, and a negative number keeps its own minus with no plus before
// it. Thousands are grouped with a comma.
TEST(RewardClaimedLineTest, AQuantityShowsOneSign) {
    EXPECT_EQ(UIRewardClaimedItem::QuantityText(40), "+40");
    EXPECT_EQ(UIRewardClaimedItem::QuantityText(1000), "+1,000");
    EXPECT_EQ(UIRewardClaimedItem::QuantityText(0), "+0");
    EXPECT_EQ(UIRewardClaimedItem::QuantityText(-5), "-5");
}

} // namespace
} // namespace App::scenario
