/*
 * Takes a job off the board by id, trying four lists of the shared game state in turn until one
 * gives it up. RemoveFrom searches lists of both job kinds, since the JobId overloads hide how
 * each kind stores its id. Open forklift and crush jobs are not searched, so an id found only
 * there ends in the warning and false.
 */
#include "game/rules/jobs/RemoveJobHandler.h"

#include "game/model/jobs/IJob.h"
#include "game/model/jobs/TowTruckJob.h"
#include "game/rules/GameState.h"
#include "game/rules/jobs/JobsState.h"
#include "game/shared/IFeatureLogger.h"

#include "engine/text/Format.h"

#include <string_view>

namespace App::Jobs::Commands {

namespace {

std::int64_t JobId(const AppData::Entities::IJob& job) {
    return job.Id();
}
// Tow-truck jobs keep their id as a field rather than behind IJob.
std::int64_t JobId(const AppData::Entities::TowTruckJob& job) {
    return job.Id;
}

template <class TList>
bool RemoveFrom(TList& jobs, std::int64_t id, std::string_view listName,
                Quillaret::Common::IFeatureLogger& logger) {
    // Returning straight after RemoveAt means the shifted indexes are never used. The traced count
    // is the one after removal: 3 jobs give jobsCount=2.
    for (int i = 0; i < jobs.Count(); ++i) {
        if (jobs[i] != nullptr && JobId(*jobs[i]) == id) {
            jobs.RemoveAt(i);
            logger.Trace(engine::text::Format("{0} removed jobsCount={1}", listName, jobs.Count()));
            return true;
        }
    }
    return false;
}

} // namespace

RemoveJobHandler::RemoveJobHandler(Quillaret::Common::IFeatureLogger& logger, GameState& gameState)
    : _logger(logger)
    , _gameState(gameState) {}

bool RemoveJobHandler::Handle(const RemoveJobCommand& command) {
    auto& jobs = _gameState.JobsState;
    // The chain stops at the first list that removed the job, so the later ones stay untouched.
    if (RemoveFrom(jobs.TakenForkliftJobs, command.Id, "forkliftTakenJob", _logger) ||
        RemoveFrom(jobs.TakenCrusherJobs, command.Id, "crusherTakenJob", _logger) ||
        RemoveFrom(jobs.TowTruckJobs, command.Id, "towTruckJob", _logger) ||
        RemoveFrom(jobs.TakenTowTruckJobs, command.Id, "towTruckTakenJob", _logger)) {
        return true;
    }
    _logger.Warning(engine::text::Format("job {0} was not found in any taken jobs", command.Id));
    return false;
}

} // namespace App::Jobs::Commands
