#pragma once

#include "game/frame/GameSoundType.h"
#include "game/frame/ManageUI.h"
#include "game/rules/player/SaveSettingsHandler.h"

#include "engine/di/Inject.h"

namespace engine::app {
class AppEvents;
}
namespace engine::mediator {
class Mediator;
}

namespace App {

class SettingsState;
class ToggleSliderUI;

// The options panel: the music and sound switches, OK, and a button that quits the game (saving as
// every quit does). The stage's settings say the options are open exactly while the panel is shown,
// however it was opened or closed.
class OptionsUI final : public ManageUI {
public:
    engine::ui::Button* OkButton = nullptr;
    // The heads-up button that opens the panel; without one named, the heads-up button of the
    // options type found in the panel's scene.
    engine::ui::Button* OptionsButton = nullptr;
    ToggleSliderUI* MusicToggle = nullptr;
    ToggleSliderUI* SoundToggle = nullptr;
    engine::ui::Button* ExitGameButton = nullptr;

    using InitInject =
        engine::di::Inject<engine::mediator::Mediator&, SettingsState&, engine::app::AppEvents&>;
    void Init(engine::mediator::Mediator& mediator, SettingsState& settingsState,
              engine::app::AppEvents& appEvents);

    // A 2D sound at full volume.
    void PlaySound(GameSoundType type);
    // Sends both switches' states.
    void UpdateSettings();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void FindOptionsButton();

    Player::Commands::SaveSettingsCommand _settingCommand;
    engine::mediator::Mediator* _mediator = nullptr;
    SettingsState* _settingsState = nullptr;
};

} // namespace App
