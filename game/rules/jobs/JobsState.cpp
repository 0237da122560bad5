/*
 * Ends a job task by task: CompleteTask erases the finished one, and when none is left it sends a
 * RemoveJobCommand through the mediator, whose handler clears the job from the lists.
 */
#include "game/rules/jobs/JobsState.h"

#include "game/model/jobs/IJob.h"
#include "game/model/jobs/TowTruckJob.h"
#include "game/rules/jobs/RemoveJobHandler.h"

#include "engine/mediator/Mediator.h"

#include <algorithm>

namespace App::Jobs {

JobsState::JobsState(engine::mediator::Mediator& mediator)
    : _mediator(mediator) {}

std::shared_ptr<AppData::Entities::IJob>
JobsState::CompleteTask(const std::shared_ptr<AppData::Entities::IJob>& job,
                        const AppData::Entities::BaseTask* task) {
    if (job == nullptr)
        return nullptr;
    auto& tasks = job->Tasks();
    // Tasks are matched by address; one that is not found erases nothing, yet a job whose list is
    // empty still goes on to its removal.
    const auto found = std::find_if(tasks.begin(), tasks.end(),
                                    [task](const auto& candidate) { return candidate.get() == task; });
    if (found != tasks.end())
        tasks.erase(found);
    if (!tasks.empty())
        return job;
    // The reply is ignored: the caller gets null whether or not a list held the job.
    _mediator.Send(Commands::RemoveJobCommand(job->Id()));
    return nullptr;
}

std::shared_ptr<AppData::Entities::IJob> JobsState::FindById(const JobList& jobs, std::int64_t id) {
    for (const auto& job : jobs) {
        if (job != nullptr && job->Id() == id)
            return job;
    }
    return nullptr;
}

} // namespace App::Jobs
