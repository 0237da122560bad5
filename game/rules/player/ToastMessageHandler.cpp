#include "game/rules/player/ToastMessageHandler.h"

#include "game/rules/GameState.h"
#include "game/rules/StageState.h"

namespace App::Player::Commands {

ToastMessageHandler::ToastMessageHandler(GameState& gameState)
    : _gameState(gameState) {}

bool ToastMessageHandler::Handle(const ToastMessageCommand& command) {
    _gameState.StageState.ToastMessages.Add(command.Message);
    return true;
}

} // namespace App::Player::Commands
