/*
 * Gives the pickup at the front of the queue to the asking truck. Handle first checks that a
 * pickup is open and an unloading area is free, then lets AssignTowTruck decide, and moves the job
 * to the taken list only if that succeeds. Each refusal logs a warning, returns null and leaves
 * both job lists as they were.
 */
#include "game/rules/jobs/TakeTowTruckJobHandler.h"

#include "game/model/jobs/TowTruckJob.h"
#include "game/rules/GameState.h"
#include "game/rules/jobs/JobsState.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/shared/IFeatureLogger.h"

namespace App::Jobs::Commands {

TakeTowTruckJobHandler::TakeTowTruckJobHandler(Quillaret::Common::IFeatureLogger& logger,
                                               GameState& gameState)
    : _logger(logger)
    , _gameState(gameState) {}

std::shared_ptr<AppData::Entities::TowTruckJob>
TakeTowTruckJobHandler::Handle(const TakeTowTruckJobCommand& command) {
    auto& jobs = _gameState.JobsState;
    if (jobs.TowTruckJobs.Empty()) {
        _logger.Warning("No trow truck job available");
        return nullptr;
    }
    if (_gameState.JunkyardState.AvailableUnloadingAreas.Empty()) {
        _logger.Warning("No available unloading areas to start tow truck job");
        return nullptr;
    }
    // Only the front job is tried. If it cannot be assigned, the ones behind it wait too, which
    // keeps the queue in order.
    std::shared_ptr<AppData::Entities::TowTruckJob> job = jobs.TowTruckJobs[0];
    // The assignment reserves the area itself; should it still fail, the job stays open for the next truck.
    if (job == nullptr || !job->AssignTowTruck(command.TowTruck)) {
        _logger.Warning("No available unloading areas to start tow truck job");
        return nullptr;
    }
    jobs.TakenTowTruckJobs.Add(job);
    jobs.TowTruckJobs.Remove(job);
    return job;
}

} // namespace App::Jobs::Commands
