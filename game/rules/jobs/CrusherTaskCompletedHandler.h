/*
 * Declares the command a crusher's finished work is reported with, and the handler that closes the
 * task. The command names just the job; the handler picks the task from the job's own list.
 */
#pragma once

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

#include <memory>
#include <utility>

namespace AppData::Entities {
class IJob;
}
namespace App {
class GameState;
}

namespace App::Jobs::Commands {

struct CrusherTaskCompletedCommand {
    using Reply = std::shared_ptr<AppData::Entities::IJob>;
    explicit CrusherTaskCompletedCommand(std::shared_ptr<AppData::Entities::IJob> job)
        : Job(std::move(job)) {}
    // Shared ownership keeps the job alive while Handle runs, even if completing it drops it from
    // the job lists.
    const std::shared_ptr<AppData::Entities::IJob> Job;
};

// A crusher has crushed and retracted: its task is done, and with it the crush job.
class CrusherTaskCompletedHandler final
    : public engine::mediator::IRequestHandler<Commands::CrusherTaskCompletedCommand> {
public:
    using CrusherTaskCompletedCommand = Commands::CrusherTaskCompletedCommand;
    using Inject = engine::di::Inject<GameState&>;
    // Explicit, so a GameState is not silently converted into a handler.
    explicit CrusherTaskCompletedHandler(GameState& gameState);

    std::shared_ptr<AppData::Entities::IJob> Handle(const CrusherTaskCompletedCommand& command) override;

private:
    GameState& _gameState;
};

} // namespace App::Jobs::Commands
