#include "game/frame/composition/CommandHandlers.h"

namespace App {

void BindCommandHandlers(engine::di::Container& stage, std::vector<CommandHandlerEntry> handlers) {
    for (const auto& handler : handlers) {
        handler.Bind(stage, handler.Name);
    }
    stage.Bind<engine::mediator::Mediator>()
        .FromMethod([handlers = std::move(handlers)](engine::di::Container& container) {
            auto mediator = std::make_unique<engine::mediator::Mediator>();
            for (const auto& handler : handlers) {
                handler.Register(container, *mediator, handler.Name);
            }
            return mediator;
        })
        .AsSingle();
}

std::vector<CommandHandlerEntry> GameCommandHandlers() {
    // The rules add their handlers here, e.g.
    // Handler<Player::Commands::SelectAreaHandler, Player::Commands::SelectAreaHandler::SelectAreaCommand>(
    //     "App.Player.Commands.SelectAreaHandler").
    return {};
}

} // namespace App
