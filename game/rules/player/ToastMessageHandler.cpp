#include "game/rules/player/ToastMessageHandler.h"

#include "game/rules/GameState.h"
#include "game/rules/StageState.h"

namespace App::Player::Commands {

ToastMessageHandler::ToastMessageHandler(GameState& gameState)
    : _gameState(gameState) {}

bool ToastMessageHandler::Handle(const ToastMessageCommand& command) {
    auto& queue = _gameState.StageState.ToastMessages;
    queue.Add(command.Message);
    // The screen shows a toast as it arrives; the queue only keeps the latest ones, so a long session
    // does not hold every text it ever showed.
    while (queue.Count() > MaxQueuedToasts) {
        queue.RemoveAt(0);
    }
    return true;
}

} // namespace App::Player::Commands
