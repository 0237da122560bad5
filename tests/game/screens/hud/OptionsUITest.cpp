/*
 * Checks the options panel and its switches in a scene built by hand, with no game or frame loop
 * around it. Pressing a switch makes the panel send a command through the mediator; a recording
 * handler keeps it and writes it to the settings state, and the tests read both. Colours and flags
 * change at once, while knobs move only when a test updates the tweens. Tests that need the panel
 * open press the heads-up button first.
 */
#include "game/screens/hud/OptionsUI.h"

#include "game/frame/CameraTarget.h"
#include "game/frame/SettingsState.h"
#include "game/frame/UIState.h"
#include "game/rules/player/SaveSettingsHandler.h"
#include "game/screens/hud/ToggleSliderUI.h"
#include "tests/support/RecordingSounds.h"

#include "engine/app/AppEvents.h"
#include "engine/app/FixedStepClock.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/mediator/Mediator.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace App {
namespace {

using Player::Commands::SaveSettingsCommand;

// Writes down every settings command and stores it as the game's handler does.
class RecordingSettingsHandler final : public engine::mediator::IRequestHandler<SaveSettingsCommand> {
public:
    explicit RecordingSettingsHandler(SettingsState& settings)
        : _settings(settings) {}
    // Both values are stored from each command, so a stale value for the switch that was not
    // pressed would show up in the settings. The returned pointer is to the state passed in, which
    // the handler does not own.
    SettingsState* Handle(const SaveSettingsCommand& command) override {
        Sent.push_back(command);
        _settings.MusicEnabled.Set(command.MusicEnabled);
        _settings.SoundEnabled.Set(command.SoundEnabled);
        return &_settings;
    }
    std::vector<SaveSettingsCommand> Sent;

private:
    SettingsState& _settings;
};

// The options panel on a 1080 × 1920 canvas with a heads-up options button beside it, the music on
// and the sound off.
class OptionsUITest : public ::testing::Test {
protected:
    OptionsUITest() {
        auto& canvasObject = scene.CreateObject("Canvas");
        canvasObject.AddComponent<engine::core::RectTransform>();
        canvasObject.AddComponent<engine::ui::Canvas>().SetScreenSize({1080.0f, 1920.0f});
        canvas = &canvasObject.GetTransform();
        mediator.Register<SaveSettingsCommand>(handler, "App.Player.Commands.SaveSettingsHandler");

        auto& headsUp = Node("OptionsButton", canvas);
        headsUp.AddComponent<engine::ui::Image>();
        optionsButton = &headsUp.AddComponent<engine::ui::Button>();
        // The button is never handed to the panel. The two share the type Options, and pressing
        // the button still has to open the panel.
        headsUp.AddComponent<TargetItemUI>().Type = GameUserInterfaceType::Options;

        auto& panelObject = Node("OptionsPanel", canvas);
        auto& close = Node("Close", &panelObject.GetTransform());
        music = &Switch("MusicToggle", panelObject);
        sound = &Switch("SoundToggle", panelObject);
        panel = &panelObject.AddComponent<OptionsUI>();
        panel->Type = GameUserInterfaceType::Options;
        panel->CloseButton = &close.AddComponent<engine::ui::Button>();
        panel->OkButton = &Node("Ok", &panelObject.GetTransform()).AddComponent<engine::ui::Button>();
        panel->ExitGameButton = &Node("Exit", &panelObject.GetTransform()).AddComponent<engine::ui::Button>();
        panel->MusicToggle = music;
        panel->SoundToggle = sound;
        // As the scene injects it: the switches first, then the panel's base, then the panel.
        music->Init(tweens);
        sound->Init(tweens);
        // The base is named because the Init of OptionsUI hides the one it inherits.
        panel->ManageUI::Init(ui, camera, sounds, tweens);
        panel->Init(mediator, settings, events);
        ui.ManageUI.push_back(panel);
        // Drops any sound made during set-up, so each test starts its count at zero.
        sounds.Played.clear();
    }

    engine::core::SceneObject& Node(const std::string& name, engine::core::Transform* parent) {
        auto& object = scene.CreateObject(name, parent);
        object.AddComponent<engine::core::RectTransform>();
        return object;
    }
    // A 200 × 100 switch with a 100 × 100 knob at its left edge; off white, on green.
    ToggleSliderUI& Switch(const std::string& name, engine::core::SceneObject& parent) {
        auto& object = Node(name, &parent.GetTransform());
        object.GetComponent<engine::core::RectTransform>()->SetSizeDelta({200.0f, 100.0f});
        object.AddComponent<engine::ui::Image>();
        auto& knob = Node("Knob", &object.GetTransform());
        auto* knobRect = knob.GetComponent<engine::core::RectTransform>();
        // Anchors and pivot sit at the middle of the left edge, so the knob's anchored x is its
        // distance from the switch's left side: 0 when off, 200 - 100 = 100 when on.
        knobRect->SetAnchorMin({0.0f, 0.5f});
        knobRect->SetAnchorMax({0.0f, 0.5f});
        knobRect->SetPivot({0.0f, 0.5f});
        knobRect->SetSizeDelta({100.0f, 100.0f});
        auto& toggle = object.AddComponent<ToggleSliderUI>();
        // The knob's image is the target graphic, so the colours below tint the knob and not the
        // track, and KnobX() can find the knob through it.
        toggle.SetTargetGraphic(&knob.AddComponent<engine::ui::Image>());
        engine::ui::ColorBlock colors;
        colors.NormalColor = engine::math::Color::White();
        // The pressed colour doubles as the colour of a switch that is on.
        colors.PressedColor = green;
        toggle.SetColors(colors);
        return toggle;
    }
    static float KnobX(const ToggleSliderUI& toggle) {
        return toggle.TargetGraphic()
            ->Object()
            .GetComponent<engine::core::RectTransform>()
            ->AnchoredPosition()
            .x;
    }
    // Counts only taps at full volume; a test that wants no other sound has to check the size of
    // the list as well.
    int Taps() const {
        int taps = 0;
        for (const auto& [type, volume] : sounds.Played) {
            taps += type == GameSoundType::ButtonTap && volume == 1.0f ? 1 : 0;
        }
        return taps;
    }

    const engine::math::Color green{0.36f, 0.77f, 0.42f, 1.0f};
    engine::core::Transform* canvas = nullptr;
    // Members are built in this order: the settings take the clock and the handler takes the
    // settings, so these three cannot trade places.
    engine::app::FixedStepClock steps;
    SettingsState settings{steps, true, false};
    RecordingSettingsHandler handler{settings};
    engine::mediator::Mediator mediator;
    engine::app::AppEvents events;
    UIState ui{{}};
    CameraTarget camera;
    tests::support::RecordingSounds sounds;
    engine::tween::TweenManager tweens;
    // Destroyed before the members above it, which the panel and switches were given references
    // to.
    engine::core::Scene scene{"UI"};
    // These four point at components the scene owns and are filled in by the constructor.
    engine::ui::Button* optionsButton = nullptr;
    ToggleSliderUI* music = nullptr;
    ToggleSliderUI* sound = nullptr;
    OptionsUI* panel = nullptr;
};

TEST_F(OptionsUITest, TheSwitchesStartAtTheSavedSettingsWithTheirColours) {
    EXPECT_TRUE(music->IsEnabled);
    EXPECT_FALSE(sound->IsEnabled);
    // The switch is 200 wide and the knob 100, which leaves 100 to travel. The knobs stand at
    // their ends without any tween update, so the starting state is placed, not slid.
    EXPECT_FLOAT_EQ(music->EnabledTogglePosition(), 100.0f);
    EXPECT_FLOAT_EQ(KnobX(*music), 100.0f);
    EXPECT_FLOAT_EQ(KnobX(*sound), 0.0f);
    EXPECT_EQ(music->TargetGraphic()->Color(), green);
    EXPECT_EQ(sound->TargetGraphic()->Color(), engine::math::Color::White());
    EXPECT_FALSE(panel->IsShown());
    EXPECT_FALSE(settings.Settings.Value());
    // Placing the switches at their saved state must not count as a change by the player.
    EXPECT_TRUE(handler.Sent.empty());
}

TEST_F(OptionsUITest, ASwitchPlacedBeforeItsOwnSetUpKeepsItsState) {
    auto& late = Switch("LateToggle", panel->Object());
    // The reverse of the fixture's order: the state is placed before the switch has its tweens,
    // and the later Init must not put it back to off.
    late.InitSlider(true);
    late.Init(tweens);
    EXPECT_TRUE(late.IsEnabled);
    EXPECT_FLOAT_EQ(KnobX(late), 100.0f);
    EXPECT_EQ(late.TargetGraphic()->Color(), green);
}

TEST_F(OptionsUITest, TappingTheMusicSwitchSlidesItsKnobPlaysATapAndSendsBothSwitches) {
    optionsButton->Press();
    // Clears whatever opening the panel played, so the one sound expected below is the switch's
    // own.
    sounds.Played.clear();
    ASSERT_TRUE(music->Press());
    EXPECT_FALSE(music->IsEnabled);
    EXPECT_EQ(Taps(), 1);
    EXPECT_EQ(sounds.Played.size(), 1u);
    ASSERT_EQ(handler.Sent.size(), 1u);
    EXPECT_FALSE(handler.Sent[0].MusicEnabled);
    EXPECT_FALSE(handler.Sent[0].SoundEnabled);
    EXPECT_FALSE(settings.MusicEnabled.Value());
    EXPECT_EQ(music->TargetGraphic()->Color(), engine::math::Color::White());

    // At 0.05 seconds the knob must be under way and at 0.11 in all it must have arrived, so the
    // slide has to take longer than the first and no longer than the second.
    tweens.Update(0.05f);
    EXPECT_GT(KnobX(*music), 0.0f);
    EXPECT_LT(KnobX(*music), 100.0f);
    tweens.Update(0.06f);
    EXPECT_FLOAT_EQ(KnobX(*music), 0.0f);

    ASSERT_TRUE(sound->Press());
    ASSERT_EQ(handler.Sent.size(), 2u);
    // Carries the music as the first press left it, not the value the test began with.
    EXPECT_FALSE(handler.Sent[1].MusicEnabled);
    EXPECT_TRUE(handler.Sent[1].SoundEnabled);
    EXPECT_EQ(Taps(), 2);
    tweens.Update(0.11f);
    EXPECT_FLOAT_EQ(KnobX(*sound), 100.0f);
    EXPECT_EQ(sound->TargetGraphic()->Color(), green);
}

// The settings flag says the options are open exactly while the panel is, whatever closed it.
TEST_F(OptionsUITest, TheSettingsFlagFollowsThePanelHoweverItCloses) {
    const struct {
        const char* How;
        std::function<void()> Close;
    } ways[] = {
        {"OK", [this] { panel->OkButton->Press(); }},
        {"the close button", [this] { panel->CloseButton->Press(); }},
        {"another panel opening", [this] { panel->Show(false); }},
        {"the panel's object switched off", [this] { panel->Object().SetActive(false); }},
    };
    // Each round opens the panel again, so the first three ways of closing are also shown to leave
    // it able to reopen. Switching the object off comes last, and nothing is opened after it.
    for (const auto& way : ways) {
        SCOPED_TRACE(way.How);
        optionsButton->Press();
        EXPECT_TRUE(panel->IsShown());
        EXPECT_TRUE(settings.Settings.Value());
        EXPECT_EQ(ui.CurrentManageUI.Value(), GameUserInterfaceType::Options);
        way.Close();
        // The tweens are not updated after closing, so the panel's state and the flag must both
        // change at once.
        EXPECT_FALSE(panel->IsShown());
        EXPECT_FALSE(settings.Settings.Value());
    }
}

TEST_F(OptionsUITest, ExitGameQuitsThroughTheApplicationSoTheQuitSaveRuns) {
    int saves = 0;
    // Registered before the press. A count of exactly 1 rules out both a quit that skips the
    // callbacks and one that runs them twice.
    events.OnQuit([&saves] { ++saves; });
    optionsButton->Press();
    panel->ExitGameButton->Press();
    EXPECT_TRUE(events.QuitRequested());
    EXPECT_EQ(saves, 1);
}

} // namespace
} // namespace App
