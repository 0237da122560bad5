/*
 * Copies both switches from the command into the shared settings state, so a command must carry
 * the wanted value of each, changed or not.
 */
#include "game/rules/player/SaveSettingsHandler.h"

#include "game/frame/SettingsState.h"

namespace App::Player::Commands {

SaveSettingsHandler::SaveSettingsHandler(SettingsState& settingsState)
    : _settingsState(settingsState) {}

SettingsState* SaveSettingsHandler::Handle(const SaveSettingsCommand& command) {
    _settingsState.MusicEnabled.Set(command.MusicEnabled);
    _settingsState.SoundEnabled.Set(command.SoundEnabled);
    return &_settingsState;
}

} // namespace App::Player::Commands
