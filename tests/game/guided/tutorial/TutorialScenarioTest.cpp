// The tutorial played by a new player on the shipped game, through the UI only: the player taps
// whatever the hand points at and continues every dialog, from an empty data folder to the end.

#include "game/frame/ManageUI.h"
#include "game/frame/UIState.h"
#include "game/guided/tutorial/UI_Tutorial_Panel.h"
#include "game/model/assets/TutorialSO.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/UpgradeDependencySO.h"
#include "game/model/upgrades/UpgradeSO.h"
#include "game/screens/upgrades/UpgradeItemDetailUI.h"
#include "game/screens/upgrades/UpgradeItemUI.h"
#include "game/rules/tutorial/TutorialState.h"
#include "game/model/jobs/ForkLift.h"
#include "game/model/jobs/ForkLiftJobs.h"
#include "game/model/jobs/TowTruck.h"
#include "game/model/jobs/TowTruckJob.h"
#include "game/rules/StageState.h"
#include "game/rules/tutorial/TutorialFocusEntity.h"
#include "game/world/audio/MusicLayerBehavior.h"
#include "game/world/forklift/ForkliftBehavior.h"
#include "game/world/towtruck/TowTruckBehavior.h"
#include "game/world/input/CameraTutorialRules.h"
#include "tests/game/scenario/HeadlessGame.h"
#include "tests/game/scenario/UiDriver.h"

#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <numeric>
#include <string>
#include <vector>

namespace App::scenario {
namespace {

constexpr const char* Overlay = "RootCanvas/TutorialPanel";
// Game seconds a whole run may take at most (the trucks' drives are the long part).
constexpr double RunBudgetSeconds = 900.0;

std::vector<int> StepsUpTo(int last) {
    std::vector<int> steps(static_cast<std::size_t>(last));
    std::iota(steps.begin(), steps.end(), 1);
    return steps;
}

class TutorialScenarioTest : public ScenarioTest {
protected:
    TutorialScenarioTest() {
        _content = ShippedContent();
        _tutorials = true;
    }

    void Begin() {
        game = &Start();
        driver = std::make_unique<UiDriver>(*game);
    }

    Tutorial::TutorialState& State() { return game->StageContext()->Resolve<Tutorial::TutorialState>(); }
    CameraTutorialRules& Rules() { return game->StageContext()->Resolve<CameraTutorialRules>(); }
    UI_Tutorial_Panel* Panel() { return driver->Get<UI_Tutorial_Panel>(Overlay); }

    // One move of the player: continue the dialog, or tap where the hand rests. False when there was
    // nothing to do yet.
    bool PlayOneMove() {
        UI_Tutorial_Panel* panel = Panel();
        if (panel == nullptr || !panel->Running()) {
            return false;
        }
        if (panel->WaitingForSkip() && panel->SkipTutorialButton != nullptr) {
            return static_cast<bool>(driver->Tap(panel->SkipTutorialButton->Object()));
        }
        if (panel->HandShown()) {
            // Let the hand finish its glide, then tap the point it shows.
            game->RunSeconds(0.7);
            if (!panel->HandShown()) {
                return false;
            }
            const glm::vec3 at = panel->HandTarget();
            driver->Press({at.x, at.y});
            driver->Release({at.x, at.y});
            game->RunFrames(1);
            return true;
        }
        return false;
    }

    // Plays until the tutorial is off or `untilStep` has been run; false when the budget ran out.
    bool PlayUntil(int untilStep = UI_Tutorial_Panel::StepCount) {
        for (double played = 0.0; played < RunBudgetSeconds; played += 0.25) {
            if (!State().TutorialEnabled.Value()) {
                return true;
            }
            UI_Tutorial_Panel* panel = Panel();
            if (panel != nullptr && static_cast<int>(panel->CompletedSteps().size()) >= untilStep) {
                return true;
            }
            if (!PlayOneMove()) {
                game->RunSeconds(0.25);
            }
        }
        return false;
    }

    void ExpectHeadsUpWhole() {
        for (const char* path : {"RootCanvas/MainUIButtons/MarketplaceButton",
                                 "RootCanvas/MainUIButtons/StageSelectionButton",
                                 "RootCanvas/MainUIButtons/OptionsButton"}) {
            auto* object = driver->Find(path);
            ASSERT_NE(object, nullptr) << path;
            EXPECT_TRUE(object->ActiveInHierarchy()) << path << " is back after the tutorial";
        }
    }

    void ExpectReleased() {
        EXPECT_FALSE(State().TutorialEnabled.Value());
        EXPECT_FALSE(Rules().IgnoreWorldPanning);
        EXPECT_FALSE(Rules().IgnoreWorldTaps);
        EXPECT_EQ(Rules().AllowedTapItem, GameUserInterfaceType::None);
        EXPECT_EQ(Rules().CameraFollowItem.Value(), nullptr);
        auto* overlay = driver->Find(Overlay);
        EXPECT_TRUE(overlay == nullptr || !overlay->ActiveInHierarchy()) << "the overlay went back to its pool";
    }

    // The music layer that plays while the tutorial runs, or null.
    MusicLayerBehavior* TutorialLayer() {
        MusicLayerBehavior* found = nullptr;
        game->StageContext()->Resolve<MusicLayerBehavior::Pool>().ForEachActive([&found](MusicLayerBehavior& layer) {
            if (layer.MusicType == MusicType::Tutorial) {
                found = &layer;
            }
        });
        return found;
    }

    nlohmann::json SavedUpgrades() { return ReadSave()["Stages"]["Stage1"]["Upgrades"]; }

    HeadlessGame* game = nullptr;
    std::unique_ptr<UiDriver> driver;
    ::tests::support::TempFolder _contentFolder;
};

TEST_F(TutorialScenarioTest, ANewPlayerPlaysEveryStepToTheEndThroughTheUI) {
    Begin();
    ASSERT_TRUE(State().TutorialEnabled.Value()) << "a new game on the first stage starts the tutorial";
    auto* options = driver->Find("RootCanvas/MainUIButtons/OptionsButton");
    ASSERT_NE(options, nullptr);
    game->RunSeconds(0.2);
    EXPECT_FALSE(options->ActiveInHierarchy()) << "the tutorial keeps the heads-up buttons out of the way";
    UI_Tutorial_Panel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    game->RunSeconds(1.2);
    ASSERT_TRUE(panel->Running()) << "the script starts once the overlay has slid in";
    MusicLayerBehavior* music = TutorialLayer();
    ASSERT_NE(music, nullptr);
    EXPECT_FLOAT_EQ(music->TargetVolume(), music->MaxVolume) << "the tutorial has its own music";
    ASSERT_NE(panel->TutorialText, nullptr);
    EXPECT_EQ(panel->TutorialText->GetText(),
              "Welcome to your very own junkyard! I'm Dee, and I'll show you how the business runs.");

    ASSERT_TRUE(PlayUntil()) << "stuck after step " << panel->CompletedSteps().size();
    EXPECT_FALSE(panel->Aborted()) << "after step " << panel->CompletedSteps().size();
    EXPECT_EQ(panel->CompletedSteps(), StepsUpTo(UI_Tutorial_Panel::StepCount));
    ASSERT_NE(panel->Sequence(), nullptr);
    EXPECT_EQ(panel->Sequence()->Name, "Tutorial_End") << "the last step's end keeps the last sequence";
    EXPECT_EQ(panel->TutorialText->GetText(), ". . .");
    game->RunSeconds(1.5);
    ExpectReleased();
    ExpectHeadsUpWhole();
    EXPECT_FLOAT_EQ(music->TargetVolume(), music->MinVolume);

    Quit();
    const nlohmann::json upgrades = SavedUpgrades();
    ASSERT_TRUE(upgrades.is_array());
    std::vector<std::string> names;
    for (const auto& upgrade : upgrades) {
        names.push_back(upgrade["Name"].get<std::string>());
    }
    for (const char* bought : {"AdvertisingNewspaper", "ServiceArea", "TowTruck1", "Forklift1", "MarketplaceComputer",
                               "MarketplaceMonitor", "YardCapacity"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), bought), names.end()) << bought << " was bought by a tap";
    }

    // The save holds the tutorial as done: the next start does not run it again.
    Begin();
    EXPECT_FALSE(State().TutorialEnabled.Value());
    EXPECT_EQ(Panel(), nullptr) << "no overlay is made";
    EXPECT_TRUE(driver->Find("RootCanvas/MainUIButtons/OptionsButton")->ActiveInHierarchy());
}

// A quit in the middle: before the first purchase the tutorial starts again from its first step; once
// something has been bought (step 10 on) the game comes back without it, the heads-up bar whole.
class TutorialResumeTest : public TutorialScenarioTest, public ::testing::WithParamInterface<int> {};

TEST_P(TutorialResumeTest, AQuitAfterAStepComesBackSanely) {
    const int quitAfter = GetParam();
    Begin();
    ASSERT_TRUE(PlayUntil(quitAfter));
    ASSERT_GE(static_cast<int>(Panel()->CompletedSteps().size()), quitAfter);
    Quit();

    Begin();
    if (quitAfter < 10) {
        ASSERT_TRUE(State().TutorialEnabled.Value()) << "nothing bought yet: the tutorial runs again";
        game->RunSeconds(1.2);
        ASSERT_NE(Panel(), nullptr);
        EXPECT_TRUE(Panel()->Running());
        EXPECT_TRUE(Panel()->CompletedSteps().empty()) << "it starts from the first step";
        ASSERT_TRUE(PlayUntil()) << "stuck after step " << Panel()->CompletedSteps().size();
        EXPECT_FALSE(Panel()->Aborted());
        EXPECT_EQ(Panel()->CompletedSteps(), StepsUpTo(UI_Tutorial_Panel::StepCount));
        game->RunSeconds(1.5);
    } else {
        EXPECT_FALSE(State().TutorialEnabled.Value()) << "a purchase is saved: the tutorial is over";
        EXPECT_EQ(Panel(), nullptr);
    }
    ExpectReleased();
    ExpectHeadsUpWhole();
}

INSTANTIATE_TEST_SUITE_P(ChosenSteps, TutorialResumeTest, ::testing::Values(2, 6, 10, 19, 32));

// The soft-lock guards: a target that stays out of reach ends the tutorial cleanly.
TEST_F(TutorialScenarioTest, ATargetThatNeverComesBackEndsTheTutorialCleanly) {
    Begin();
    ASSERT_TRUE(PlayUntil(4));
    // Step 5 points at the barn-find button; take it away for good.
    auto* button = driver->Find("RootCanvas/BarnFindButton");
    ASSERT_NE(button, nullptr);
    for (double waited = 0.0; waited < 5.0 && !Panel()->HandShown(); waited += 0.25) {
        game->RunSeconds(0.25);
    }
    ASSERT_TRUE(Panel()->HandShown());
    button->SetActive(false);
    game->RunSeconds(UI_Tutorial_Panel::TargetTimeoutSeconds - 5.0);
    EXPECT_TRUE(State().TutorialEnabled.Value()) << "a target may be away a while";
    game->RunSeconds(10.0);
    EXPECT_TRUE(Panel()->Aborted());
    EXPECT_EQ(Panel()->CompletedSteps(), StepsUpTo(4));
    game->RunSeconds(1.5);
    ExpectReleased();
    ExpectHeadsUpWhole();
}

// The camera follows the truck that fetches the car bought in the marketplace step, then the forklift
// that unloads it.
TEST_F(TutorialScenarioTest, TheCameraFollowsTheMachinesThatCarryTheBoughtCar) {
    Begin();
    ASSERT_TRUE(PlayUntil(32));
    game->RunSeconds(0.5);
    TutorialFocusEntity* followed = Rules().CameraFollowItem.Value();
    ASSERT_NE(followed, nullptr);
    EXPECT_EQ(followed->Type, TutorialFocusItemType::TowTruck);
    const auto* truck = followed->GetComponent<TowTruckBehavior>();
    ASSERT_NE(truck, nullptr);
    ASSERT_NE(truck->Data()->Job, nullptr);
    const auto carried = truck->Data()->Job->JunkVehicle;
    ASSERT_NE(carried, nullptr) << "the truck on its way to the bought car";

    ASSERT_TRUE(PlayUntil(35));
    bool sawForklift = false;
    for (double waited = 0.0; waited < UI_Tutorial_Panel::WorldWaitSeconds * 2 && Panel()->CompletedSteps().size() < 36;
         waited += 0.25) {
        game->RunSeconds(0.25);
        TutorialFocusEntity* now = Rules().CameraFollowItem.Value();
        if (now != nullptr && now->Type == TutorialFocusItemType::Forklift) {
            const auto* forklift = now->GetComponent<ForkliftBehavior>();
            const auto job = std::dynamic_pointer_cast<AppData::Entities::ForkLiftJunkVehicleJob>(
                forklift->Data()->Job.Value());
            if (job != nullptr) {
                EXPECT_EQ(job->JunkVehicle, carried) << "the forklift that unloads the bought car";
                sawForklift = true;
            }
        }
    }
    EXPECT_TRUE(sawForklift);
    EXPECT_EQ(Panel()->CompletedSteps(), StepsUpTo(36));
    EXPECT_EQ(Rules().CameraFollowItem.Value(), nullptr);
}

// A tow truck that cannot get back in time does not hold the tutorial: each wait on the machines
// gives up after a while and the step goes on.
TEST_F(TutorialScenarioTest, TheTowTruckStepGoesOnWhenTheTruckIsTooSlow) {
    Begin();
    ASSERT_TRUE(PlayUntil(35));
    for (auto* entity : State().FocusEntities) {
        if (auto* truck = entity->GetComponent<TowTruckBehavior>(); truck != nullptr && truck->Data() != nullptr) {
            truck->Data()->TravelSpeed.Set(AppData::Entities::TowTruck::MIN_TRAVEL_SPEED);
        }
    }
    game->RunSeconds(UI_Tutorial_Panel::WorldWaitSeconds - 5.0);
    EXPECT_FALSE(Panel()->BackgroundCanvasGroup->Object().ActiveSelf()) << "still waiting, the overlay away";
    EXPECT_FALSE(Rules().IgnoreWorldPanning) << "the player may look around meanwhile";
    game->RunSeconds(10.0);
    EXPECT_TRUE(Panel()->BackgroundCanvasGroup->Object().ActiveSelf()) << "back after the truck's wait gave up";
    EXPECT_TRUE(Rules().IgnoreWorldPanning);
    game->RunSeconds(UI_Tutorial_Panel::WorldWaitSeconds + 5.0);
    EXPECT_EQ(Panel()->CompletedSteps(), StepsUpTo(36));
    EXPECT_FALSE(Panel()->Aborted());
    EXPECT_EQ(Rules().CameraFollowItem.Value(), nullptr);
    ASSERT_TRUE(PlayUntil());
    EXPECT_EQ(Panel()->CompletedSteps(), StepsUpTo(UI_Tutorial_Panel::StepCount));
}

// A buy button the money does not cover is not a lost target: the step waits, hand on the button,
// for as long as it takes the money to grow, and the tap then buys.
TEST_F(TutorialScenarioTest, ABuyStepWaitsForTheMoneyWithoutGivingUp) {
    Begin();
    ASSERT_TRUE(PlayUntil(9));
    auto& money = game->StageContext()->Resolve<StageState>().Money;
    const float saved = money.Value();
    money.Set(0.0f);
    for (double waited = 0.0; waited < 5.0 && !Panel()->HandShown(); waited += 0.25) {
        game->RunSeconds(0.25);
    }
    ASSERT_TRUE(Panel()->HandShown());
    ASSERT_TRUE(PlayOneMove());
    game->RunSeconds(UI_Tutorial_Panel::TargetTimeoutSeconds + 10.0);
    money.Set(0.0f);
    ASSERT_TRUE(PlayOneMove());
    EXPECT_EQ(Panel()->CompletedSteps(), StepsUpTo(9)) << "a disabled button delivers no click";
    EXPECT_FALSE(Panel()->Aborted());
    EXPECT_TRUE(Rules().IgnoreWorldTaps) << "world taps stay ignored while the buy tap waits";
    money.Set(saved);
    game->RunFrames(2);
    ASSERT_TRUE(PlayOneMove());
    game->RunSeconds(0.5);
    EXPECT_EQ(Panel()->CompletedSteps(), StepsUpTo(10));
    EXPECT_FALSE(Rules().IgnoreWorldTaps);
}

TEST_F(TutorialScenarioTest, TapsOutsideTheHoleDoNothing) {
    Begin();
    ASSERT_TRUE(PlayUntil(7));
    // Step 8 lets only the advertising area's tap through: a tap on the service area does nothing.
    for (double waited = 0.0; waited < 5.0 && !Panel()->HandShown(); waited += 0.25) {
        game->RunSeconds(0.25);
    }
    ASSERT_TRUE(Panel()->HandShown());
    EXPECT_EQ(Rules().AllowedTapItem, GameUserInterfaceType::Advertising);
    const glm::vec3 hand = Panel()->HandTarget();
    driver->Press({hand.x, hand.y - 600.0f});
    driver->Release({hand.x, hand.y - 600.0f});
    game->RunSeconds(1.0);
    EXPECT_EQ(game->StageContext()->Resolve<UIState>().CurrentManageUI.Value(), GameUserInterfaceType::None);
    EXPECT_EQ(Panel()->CompletedSteps(), StepsUpTo(7));
    ASSERT_TRUE(PlayOneMove());
    game->RunSeconds(0.5);
    EXPECT_EQ(game->StageContext()->Resolve<UIState>().CurrentManageUI.Value(), GameUserInterfaceType::Advertising);
    EXPECT_EQ(Panel()->CompletedSteps(), StepsUpTo(8));
    EXPECT_EQ(Rules().AllowedTapItem, GameUserInterfaceType::None);
}

TEST_F(TutorialScenarioTest, TheTapHintPulsesSixTimesThenRestsUntilTheTap) {
    Begin();
    game->RunSeconds(1.2);
    UI_Tutorial_Panel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->WaitingForSkip());
    auto& hint = panel->TapText->Object();
    EXPECT_TRUE(hint.ActiveInHierarchy());
    game->RunSeconds(0.5);
    EXPECT_GT(hint.GetTransform().LocalScale().x, 1.1f) << "pulsing";
    game->RunSeconds(6.5);
    EXPECT_FLOAT_EQ(hint.GetTransform().LocalScale().x, 1.0f) << "resting after six pulses";
    EXPECT_TRUE(hint.ActiveInHierarchy());
    EXPECT_TRUE(panel->CompletedSteps().empty()) << "nothing times out";
    ASSERT_TRUE(driver->Tap(panel->SkipTutorialButton->Object()));
    EXPECT_EQ(panel->CompletedSteps(), StepsUpTo(1));
    EXPECT_EQ(panel->Sequence()->Name, "Tutorial_OldCarDialog");
}

// Every upgrade the tutorial names has a tile in a panel of a new game, below its top level, next to
// the panel's buy button: a step pointing at it can always be played.
TEST_F(TutorialScenarioTest, TheUpgradesTheTutorialNamesAreAvailableInANewGame) {
    Begin();
    const auto* tutorial = game->StageContext()->TryResolve<AppData::TutorialSO>();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_GE(tutorial->Sequences.size(), static_cast<std::size_t>(UI_Tutorial_Panel::StepCount));
    int named = 0;
    std::vector<std::string> earlier;
    // In play order: the last sequence serves the first step.
    for (auto at = tutorial->Sequences.rbegin(); at != tutorial->Sequences.rend(); ++at) {
        const auto& sequence = *at;
        for (const auto& entry : sequence.Upgrades) {
            ASSERT_NE(entry.Upgrade, nullptr) << sequence.Name;
            ++named;
            bool found = false;
            for (auto* panel : game->StageContext()->Resolve<UIState>().ManageUI) {
                std::vector<UpgradeItemUI*> tiles;
                panel->Object().GetComponentsInChildren(true, tiles);
                for (auto* tile : tiles) {
                    if (tile->Data == nullptr || tile->Data->Name != entry.Upgrade->Name ||
                        !tile->Object().ActiveSelf()) {
                        continue;
                    }
                    found = true;
                    EXPECT_FALSE(tile->Data->IsPurchasedMaxLevels()) << sequence.Name;
                    // A first level that needs another upgrade needs one an earlier step buys.
                    for (const auto& rule : tile->Data->Dependencies) {
                        const bool dependent = std::any_of(rule->Dependents.begin(), rule->Dependents.end(),
                                                           [&](const auto& each) { return each == entry.Upgrade; });
                        if (!dependent || rule->DependentLevel > 1 || tile->Data->DependencyError().empty()) {
                            continue;
                        }
                        const std::string& needed = rule->DependencyUpgrade->Name;
                        EXPECT_TRUE(std::find(earlier.begin(), earlier.end(), needed) != earlier.end() &&
                                    rule->DependencyLevel <= 1)
                            << sequence.Name << " needs " << needed << " at level " << rule->DependencyLevel;
                    }
                    auto* detail = panel->Object().GetComponentInChildren<UpgradeItemDetailUI>(true);
                    ASSERT_NE(detail, nullptr) << sequence.Name;
                    EXPECT_NE(detail->UpgradeButton, nullptr) << sequence.Name;
                }
            }
            EXPECT_TRUE(found) << sequence.Name << " names " << entry.Upgrade->Name << ", which no panel shows";
            earlier.push_back(entry.Upgrade->Name);
        }
    }
    EXPECT_GE(named, 5) << "the tile steps name their upgrades";
}

// A stage whose scene lacks something the steps point at (here the yard's click area) gets no
// tutorial: it is switched off as the UI starts, before anything is hidden or filtered.
TEST_F(TutorialScenarioTest, ASceneMissingATargetStartsWithoutTheTutorial) {
    const std::filesystem::path content = _contentFolder.Path() / "content";
    std::filesystem::copy(ShippedContent(), content, std::filesystem::copy_options::recursive);
    const std::filesystem::path scenePath = content / "scenes" / "Stage1.json";
    nlohmann::json scene = nlohmann::json::parse(std::ifstream(scenePath));
    int renamed = 0;
    std::function<void(nlohmann::json&)> visit = [&](nlohmann::json& node) {
        if (node.is_object()) {
            if (node.value("type", "") == "ManagementClickAreaBehavior" && node.value("Type", -1) == 1) {
                node["Type"] = 2; // the yard's area now calls itself the office
                ++renamed;
            }
            for (auto& [key, value] : node.items()) {
                visit(value);
            }
        } else if (node.is_array()) {
            for (auto& value : node) {
                visit(value);
            }
        }
    };
    visit(scene);
    ASSERT_EQ(renamed, 1);
    std::ofstream(scenePath) << scene.dump(2);
    _content = content;

    Begin();
    EXPECT_FALSE(State().TutorialEnabled.Value());
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_TRUE(_log.Contains(engine::io::LogChannel::Error, "Tutorial: switched off, the scene lacks click area Yard"));
    game->RunSeconds(1.0);
    ExpectReleased();
    ExpectHeadsUpWhole();
}

TEST_F(TutorialScenarioTest, WithoutTutorialsANewGameStartsWithTheWholeHeadsUpBar) {
    _tutorials = false;
    Begin();
    EXPECT_FALSE(State().TutorialEnabled.Value());
    EXPECT_EQ(Panel(), nullptr);
    game->RunSeconds(1.0);
    ExpectHeadsUpWhole();
}

} // namespace
} // namespace App::scenario
