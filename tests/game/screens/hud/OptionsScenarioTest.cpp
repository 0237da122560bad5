/*
 * Plays the options panel of the shipped game from the tap on the heads-up button through to the
 * save file. Taps change the settings state of the running game, which is read first; the saved
 * JSON is read once the game has quit. The panel has to settle after opening before its own
 * buttons are tapped.
 */
#include "game/frame/SettingsState.h"
#include "game/screens/hud/OptionsUI.h"
#include "tests/game/scenario/HeadlessGame.h"
#include "tests/game/scenario/UiDriver.h"

#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"

#include <gtest/gtest.h>

#include <memory>

namespace App::scenario {
namespace {

constexpr const char* Panel = "RootCanvas/PanelContainer/OptionsPanel";

// A new game of the shipped stage: the player opens the options from the heads-up bar, switches the
// music and closes them with OK.
class OptionsScenarioTest : public ScenarioTest {
protected:
    OptionsScenarioTest() {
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

TEST_F(OptionsScenarioTest, SwitchingTheMusicInTheOptionsIsSavedAndOkClosesThem) {
    // Read up front so that the test expects a flip, whatever the starting values are, and can
    // show that the sound setting stays as it was.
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
    // Read only after Quit(), and compared with the local copies instead of pointers into the
    // game.
    const nlohmann::json saved = ReadSave();
    EXPECT_EQ(saved["Settings"]["Music"], !music);
    EXPECT_EQ(saved["Settings"]["Sound"], sound);
}

TEST_F(OptionsScenarioTest, ExitGameQuitsTheGameAndSavesAsEveryQuitDoes) {
    ASSERT_TRUE(driver->Tap("RootCanvas/MainUIButtons/OptionsButton"));
    Settle();
    ASSERT_TRUE(driver->Tap(std::string(Panel) + "/Body/ExitGameButton"));
    EXPECT_TRUE(game->Engine().Events().QuitRequested());
    // Quit() is not called here, so the file must come from the button press alone.
    EXPECT_TRUE(std::filesystem::exists(SaveFile()));
    EXPECT_TRUE(ReadSave()["Settings"].is_object());
}

} // namespace
} // namespace App::scenario
