/*
 * Connects the options panel to the saved settings and to the state that tells the game the panel
 * is open. Init copies the current music and sound settings into a command and onto the switches,
 * then wires the buttons. A tap on a switch plays a sound, gathers both switches into the command
 * and sends it through the mediator. Enabling and disabling the panel's object drives the open
 * flag.
 */
#include "game/screens/hud/OptionsUI.h"

#include "game/frame/IInterfaceSounds.h"
#include "game/frame/SettingsState.h"
#include "game/screens/hud/ToggleSliderUI.h"

#include "engine/app/AppEvents.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/mediator/Mediator.h"
#include "engine/ui/Button.h"

#include <vector>

namespace App {

void OptionsUI::Init(engine::mediator::Mediator& mediator, SettingsState& settingsState,
                     engine::app::AppEvents& appEvents) {
    _mediator = &mediator;
    _settingsState = &settingsState;
    _settingCommand.MusicEnabled = settingsState.MusicEnabled.Value();
    _settingCommand.SoundEnabled = settingsState.SoundEnabled.Value();
    if (MusicToggle != nullptr) {
        // InitSlider does not raise OnEnabledChanged, so placing the stored state neither plays a
        // sound nor sends a command.
        MusicToggle->InitSlider(_settingCommand.MusicEnabled);
    }
    if (SoundToggle != nullptr) {
        SoundToggle->InitSlider(_settingCommand.SoundEnabled);
    }
    if (ExitGameButton != nullptr) {
        // The listener keeps a reference to the application events, which must outlive it.
        ExitGameButton->OnClick.AddListener([&appEvents] { appEvents.RequestQuit(); });
    }
    if (OkButton != nullptr) {
        OkButton->OnClick.AddListener([this] { Show(false); });
    }
    if (OptionsButton == nullptr) {
        FindOptionsButton();
    }
    if (OptionsButton != nullptr) {
        OptionsButton->OnClick.AddListener([this] { Show(true); });
    }
    for (ToggleSliderUI* toggle : {MusicToggle, SoundToggle}) {
        if (toggle != nullptr) {
            // The argument can be ignored because the switch updates IsEnabled before calling, and
            // UpdateSettings reads both switches afresh.
            toggle->OnEnabledChanged = [this](bool) {
                PlaySound(GameSoundType::ButtonTap);
                UpdateSettings();
            };
        }
    }
    // The base placed the panel hidden before the settings were known.
    _settingsState->Settings.Set(IsShown());
}

// Takes the first item of the options type that yields a button, preferring its named SelectButton
// over one on its own object. If none does, OptionsButton stays null and Init adds no opening
// listener.
void OptionsUI::FindOptionsButton() {
    std::vector<TargetItemUI*> buttons;
    GetScene().FindComponentsOfType<TargetItemUI>(true, buttons);
    for (TargetItemUI* button : buttons) {
        if (button->Type != GameUserInterfaceType::Options) {
            continue;
        }
        OptionsButton = button->SelectButton != nullptr ? button->SelectButton
                                                        : button->Object().GetComponent<engine::ui::Button>();
        if (OptionsButton != nullptr) {
            return;
        }
    }
}

void OptionsUI::PlaySound(GameSoundType type) {
    if (_soundPool != nullptr) {
        _soundPool->PlayInterfaceSound(type, 1.0f);
    }
}

void OptionsUI::UpdateSettings() {
    // A switch that is absent is sent as off.
    _settingCommand.MusicEnabled = MusicToggle != nullptr && MusicToggle->IsEnabled;
    _settingCommand.SoundEnabled = SoundToggle != nullptr && SoundToggle->IsEnabled;
    if (_mediator != nullptr) {
        _mediator->Send(_settingCommand);
    }
}

// Whatever shows or hides the panel (its OK or close button, another panel opening, the tutorial)
// activates or deactivates its object, so the settings flag can never stick.
void OptionsUI::OnEnable() {
    ManageUI::OnEnable();
    // The state is null until Init has run; an earlier enable is covered by the flag set at the
    // end of Init.
    if (_settingsState != nullptr) {
        _settingsState->Settings.Set(true);
    }
}

void OptionsUI::OnDisable() {
    ManageUI::OnDisable();
    if (_settingsState != nullptr) {
        _settingsState->Settings.Set(false);
    }
}

} // namespace App
