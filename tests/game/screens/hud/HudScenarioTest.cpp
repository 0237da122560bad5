#include "game/frame/ManageUI.h"
#include "game/frame/SettingsState.h"
#include "game/frame/UIState.h"
#include "game/rules/StageState.h"
#include "game/rules/rewards/RewardsState.h"
#include "game/screens/hud/OptionsUI.h"
#include "tests/game/scenario/HeadlessGame.h"
#include "tests/game/scenario/UiDriver.h"

#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace App::scenario {
namespace {

constexpr const char* Panel = "RootCanvas/PanelContainer/OptionsPanel";

// A new game of the shipped stage, played through the heads-up bar.
class HudScenarioTest : public ScenarioTest {
protected:
    HudScenarioTest() {
        _content = ShippedContent();
        game = &Start();
        settings = &game->StageContext()->Resolve<SettingsState>();
        driver = std::make_unique<UiDriver>(*game);
    }
    void Settle() { game->RunSeconds(0.6); }

    HeadlessGame* game = nullptr;
    SettingsState* settings = nullptr;
    std::unique_ptr<UiDriver> driver;
};

// The player opens the options from the heads-up bar, switches the music and closes them with OK.
TEST_F(HudScenarioTest, SwitchingTheMusicInTheOptionsIsSavedAndOkClosesThem) {
    const bool music = settings->MusicEnabled.Value();
    const bool sound = settings->SoundEnabled.Value();
    ASSERT_TRUE(driver->Tap("RootCanvas/MainUIButtons/OptionsButton"));
    Settle();
    auto* options = driver->Get<OptionsUI>(Panel);
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->IsShown());
    EXPECT_TRUE(settings->Settings.Value());

    ASSERT_TRUE(driver->Tap(std::string(Panel) + "/Body/MusicRow/MusicToggle"));
    Settle();
    EXPECT_EQ(settings->MusicEnabled.Value(), !music);
    EXPECT_EQ(settings->SoundEnabled.Value(), sound);

    ASSERT_TRUE(driver->Tap(std::string(Panel) + "/Body/OkButton"));
    EXPECT_FALSE(options->IsShown());
    EXPECT_FALSE(settings->Settings.Value());

    Quit();
    const nlohmann::json saved = ReadSave();
    EXPECT_EQ(saved["Settings"]["Music"], !music);
    EXPECT_EQ(saved["Settings"]["Sound"], sound);
}

TEST_F(HudScenarioTest, ExitGameQuitsTheGameAndSavesAsEveryQuitDoes) {
    ASSERT_TRUE(driver->Tap("RootCanvas/MainUIButtons/OptionsButton"));
    Settle();
    ASSERT_TRUE(driver->Tap(std::string(Panel) + "/Body/ExitGameButton"));
    EXPECT_TRUE(game->Engine().Events().QuitRequested());
    EXPECT_TRUE(std::filesystem::exists(SaveFile()));
    EXPECT_TRUE(ReadSave()["Settings"].is_object());
}

// The top bar of the shipped UI shows the stage's money, gems and stars, and a toast appears for a
// text added to the stage's queue.
TEST_F(HudScenarioTest, TheTopBarShowsTheStageAndAToastAppearsForANewText) {
    auto& stage = game->StageContext()->Resolve<StageState>();
    stage.Money.Set(1234567.4f);
    game->StageContext()->Resolve<Rewards::RewardsState>().Gems.Set(250);
    game->RunSeconds(3.5);
    auto* money = driver->Get<engine::ui::Text>("RootCanvas/TopBar/Money/MoneyText");
    auto* gems = driver->Get<engine::ui::Text>("RootCanvas/TopBar/Gems/GemText");
    ASSERT_NE(money, nullptr);
    ASSERT_NE(gems, nullptr);
    EXPECT_EQ(money->GetText(), "<sprite index=44> 1,234,567");
    EXPECT_EQ(gems->GetText(), "<sprite index=43> 250");
    for (int i = 1; i <= 5; ++i) {
        EXPECT_NE(
            driver->Get<engine::ui::Image>("RootCanvas/TopBar/StageProgress/Stars/Star" + std::to_string(i)),
            nullptr);
    }

    stage.ToastMessages.Add("Yard full!");
    game->RunSeconds(1.5);
    auto* container = driver->Find("RootCanvas/ToastMessageContainer");
    ASSERT_NE(container, nullptr);
    std::vector<std::string> shown;
    for (auto* child : container->GetTransform().Children()) {
        if (child->Object().ActiveSelf()) {
            auto* text = UiDriver::FindNamed(child->Object(), "MessageText");
            ASSERT_NE(text, nullptr);
            shown.push_back(text->GetComponent<engine::ui::Text>()->GetText());
        }
    }
    EXPECT_EQ(shown, std::vector<std::string>{"Yard full!"});
}

// Money rewards fly their icons to the heads-up item of type Money: the top bar's money counter,
// registered once the UI starts, which still counts the stage's money.
TEST_F(HudScenarioTest, TheMoneyCounterIsTheHeadsUpItemOfTypeMoney) {
    auto& ui = game->StageContext()->Resolve<UIState>();
    TargetItemUI* const* item = ui.TargetItems.Find(GameUserInterfaceType::Money);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(&(*item)->Object(), driver->Find("RootCanvas/TopBar/Money"));
    EXPECT_EQ((*item)->Type, GameUserInterfaceType::Money);
    (*item)->UpdateActive(); // no button of its own: nothing to bring back, and no crash

    game->StageContext()->Resolve<StageState>().Money.Set(42.0f);
    game->RunSeconds(3.5);
    EXPECT_EQ(driver->Get<engine::ui::Text>("RootCanvas/TopBar/Money/MoneyText")->GetText(), "<sprite index=44> 42");
}

} // namespace
} // namespace App::scenario
