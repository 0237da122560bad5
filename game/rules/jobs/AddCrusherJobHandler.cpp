/*
 * Puts the given job on the shared crusher job list without checking it, and replies true in every
 * case.
 */
#include "game/rules/jobs/AddCrusherJobHandler.h"

#include "game/model/jobs/IJob.h"
#include "game/rules/jobs/JobsState.h"

namespace App::Jobs::Commands {

AddCrusherJobHandler::AddCrusherJobHandler(JobsState& jobsState)
    : _jobsState(jobsState) {}

bool AddCrusherJobHandler::Handle(const AddCrusherJobCommand& command) {
    _jobsState.CrusherJobs.Add(command.Job);
    return true;
}

} // namespace App::Jobs::Commands
