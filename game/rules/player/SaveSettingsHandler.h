#pragma once

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

namespace App {
class SettingsState;
}

namespace App::Player::Commands {

// The options screen keeps one of these and sends it again after each toggle.
struct SaveSettingsCommand {
    using Reply = SettingsState*;
    bool MusicEnabled = false;
    bool SoundEnabled = false;
};

// Stores the sound switches; the music, the sound effects and the next save follow them.
class SaveSettingsHandler final : public engine::mediator::IRequestHandler<Commands::SaveSettingsCommand> {
public:
    using SaveSettingsCommand = Commands::SaveSettingsCommand;
    using Inject = engine::di::Inject<SettingsState&>;
    explicit SaveSettingsHandler(SettingsState& settingsState);

    // The settings state itself.
    SettingsState* Handle(const SaveSettingsCommand& command) override;

private:
    SettingsState& _settingsState;
};

} // namespace App::Player::Commands
