#pragma once

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

#include <string>
#include <utility>

namespace App {
class GameState;
}

namespace App::Player::Commands {

struct ToastMessageCommand {
    using Reply = bool;
    ToastMessageCommand() = default;
    explicit ToastMessageCommand(std::string message)
        : Message(std::move(message)) {}
    std::string Message;
};

// Queues a toast text; the toast screen shows each one as it arrives. The queue keeps the latest
// MaxQueuedToasts texts.
class ToastMessageHandler final : public engine::mediator::IRequestHandler<Commands::ToastMessageCommand> {
public:
    static constexpr int MaxQueuedToasts = 16;

    using ToastMessageCommand = Commands::ToastMessageCommand;
    using Inject = engine::di::Inject<GameState&>;
    explicit ToastMessageHandler(GameState& gameState);

    bool Handle(const ToastMessageCommand& command) override;

private:
    GameState& _gameState;
};

} // namespace App::Player::Commands
