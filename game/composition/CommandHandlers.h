#pragma once

// The stage's command handlers, registered from one explicit list. Each handler is a single of
// the stage context with its own feature logger named after its namespace-qualified class
// ("App.Player.Commands.SelectAreaHandler"), and is made the first time its command is sent.

#include "game/composition/FeatureLoggerBinding.h"
#include "game/shared/Consts.h"

#include "engine/di/Container.h"
#include "engine/mediator/IRequestHandler.h"
#include "engine/mediator/Mediator.h"

#include <memory>
#include <string>
#include <vector>

namespace App {

struct CommandHandlerEntry {
    std::string Name;
    void (*Bind)(engine::di::Container& stage, const std::string& name);
    void (*Register)(engine::di::Container& stage, engine::mediator::Mediator& mediator,
                     const std::string& name);
};

template <class THandler, class TCommand>
CommandHandlerEntry Handler(std::string name) {
    return {std::move(name),
            [](engine::di::Container& stage, const std::string& handlerName) {
                BindFeatureLogger<THandler>(stage, handlerName, Consts::LoggingLevels::DEFAULT);
                stage.Bind<THandler>().AsSingle();
            },
            [](engine::di::Container& stage, engine::mediator::Mediator& mediator,
               const std::string& handlerName) {
                mediator.RegisterLazy<TCommand>(
                    [&stage]() -> engine::mediator::IRequestHandler<TCommand>& {
                        return stage.Resolve<THandler>();
                    },
                    handlerName);
            }};
}

// Binds every handler of the list and the stage's mediator, which knows them all.
void BindCommandHandlers(engine::di::Container& stage, std::vector<CommandHandlerEntry> handlers);

// The game's handlers, in registration order.
std::vector<CommandHandlerEntry> GameCommandHandlers();

} // namespace App
