/*
 * Turns a tow truck's waiting task into a forklift job and puts it directly on the forklift job
 * list.
 */
#include "game/rules/jobs/AddUnloadVehicleJobHandler.h"

#include "game/model/jobs/ForkLiftJobs.h"
#include "game/model/jobs/TowTruckTasks.h"
#include "game/rules/GameState.h"
#include "game/rules/jobs/JobsState.h"

namespace App::Jobs::Commands {

AddUnloadVehicleJobHandler::AddUnloadVehicleJobHandler(GameState& gameState,
                                                       JunkVehicleJobFactory& jobFactory)
    : _gameState(gameState)
    , _jobFactory(jobFactory) {}

bool AddUnloadVehicleJobHandler::Handle(const AddUnloadVehicleJobCommand& command) {
    // The job gets the task itself, since finishing the pickup step later calls Complete() on the
    // job's TowTruckTask.
    std::shared_ptr<AppData::Entities::IJob> job = _jobFactory.Create(command.Task);
    _gameState.JobsState.ForkliftJobs.Add(std::move(job));
    return true;
}

} // namespace App::Jobs::Commands
