/*
 * Puts the given job on the shared forklift job list, with no check of its own, and replies true
 * in every case.
 */
#include "game/rules/jobs/AddForkliftJobHandler.h"

#include "game/model/jobs/IJob.h"
#include "game/rules/jobs/JobsState.h"

namespace App::Jobs::Commands {

AddForkliftJobHandler::AddForkliftJobHandler(JobsState& jobsState)
    : _jobsState(jobsState) {}

bool AddForkliftJobHandler::Handle(const AddForkliftJobCommand& command) {
    _jobsState.ForkliftJobs.Add(command.Job);
    return true;
}

} // namespace App::Jobs::Commands
