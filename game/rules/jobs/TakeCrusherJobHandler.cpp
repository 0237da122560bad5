/*
 * Moves the first suitable crush job from the open list to the taken list and returns it, or warns
 * and returns null.
 */
#include "game/rules/jobs/TakeCrusherJobHandler.h"

#include "game/model/jobs/ForkLiftJobs.h"
#include "game/rules/jobs/JobsState.h"
#include "game/shared/IFeatureLogger.h"

namespace App::Jobs::Commands {

namespace {

// A crush job goes to the crusher the vehicle was put into; a job that names no crusher suits any.
bool Suits(const AppData::Entities::IJob& job, const AppData::Entities::Crusher* crusher) {
    if (crusher == nullptr)
        return true;
    const auto* crushJob = dynamic_cast<const AppData::Entities::CrusherCrushVehicleJob*>(&job);
    // With open jobs for crusher A, for no crusher and for crusher B, a request from B gets the
    // second one, as it comes before B's own.
    return crushJob == nullptr || crushJob->Crusher == nullptr || crushJob->Crusher.get() == crusher;
}

} // namespace

TakeCrusherJobHandler::TakeCrusherJobHandler(Quillaret::Common::IFeatureLogger& logger, JobsState& jobsState)
    : _logger(logger)
    , _jobsState(jobsState) {}

std::shared_ptr<AppData::Entities::IJob> TakeCrusherJobHandler::Handle(const TakeCrusherJobCommand& command) {
    for (int i = 0; i < _jobsState.CrusherJobs.Count(); ++i) {
        // This copy keeps the job alive once RemoveAt drops the list's pointer.
        std::shared_ptr<AppData::Entities::IJob> job = _jobsState.CrusherJobs[i];
        if (job == nullptr || !Suits(*job, command.Crusher))
            continue;
        // Removing first means that whoever reacts to the addition finds the job in one list only.
        _jobsState.CrusherJobs.RemoveAt(i);
        _jobsState.TakenCrusherJobs.Add(job);
        return job;
    }
    _logger.Warning("No crusher available");
    return nullptr;
}

} // namespace App::Jobs::Commands
