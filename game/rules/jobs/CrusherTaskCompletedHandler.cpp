/*
 * Finishes the first task of a crush job and replies with whatever job CompleteTask returns.
 */
#include "game/rules/jobs/CrusherTaskCompletedHandler.h"

#include "game/model/jobs/BaseTask.h"
#include "game/model/jobs/IJob.h"
#include "game/rules/GameState.h"
#include "game/rules/jobs/JobsState.h"

namespace App::Jobs::Commands {

CrusherTaskCompletedHandler::CrusherTaskCompletedHandler(GameState& gameState)
    : _gameState(gameState) {}

std::shared_ptr<AppData::Entities::IJob>
CrusherTaskCompletedHandler::Handle(const CrusherTaskCompletedCommand& command) {
    if (command.Job == nullptr)
        return nullptr;
    const auto& tasks = command.Job->Tasks();
    // With no tasks, or a first task that is not a CrusherTask, this is null and is passed on to
    // CompleteTask as it is.
    const AppData::Entities::BaseTask* task =
        tasks.empty() ? nullptr : dynamic_cast<const AppData::Entities::CrusherTask*>(tasks.front().get());
    return _gameState.JobsState.CompleteTask(command.Job, task);
}

} // namespace App::Jobs::Commands
