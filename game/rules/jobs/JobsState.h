#pragma once

#include "engine/di/Inject.h"
#include "engine/rx/ReactiveCollection.h"

#include <memory>

namespace AppData::Entities {
class BaseTask;
class IJob;
class TowTruckJob;
} // namespace AppData::Entities
namespace engine::mediator {
class Mediator;
}

namespace App::Jobs {

// The yard's dispatcher: every open and taken job of the service area. A job sits in at most one
// list; its kind picks the pair (open / taken), and it only ever moves from open to taken to gone.
class JobsState {
public:
    using JobList = engine::rx::ReactiveCollection<std::shared_ptr<AppData::Entities::IJob>>;
    using TowTruckJobList = engine::rx::ReactiveCollection<std::shared_ptr<AppData::Entities::TowTruckJob>>;

    using Inject = engine::di::Inject<engine::mediator::Mediator&>;
    explicit JobsState(engine::mediator::Mediator& mediator);
    JobsState(const JobsState&) = delete;
    JobsState& operator=(const JobsState&) = delete;

    // Open crush jobs, oldest first; each crusher agent reacts to an addition here.
    JobList CrusherJobs;
    // Open forklift jobs of every kind, oldest first.
    JobList ForkliftJobs;
    JobList TakenCrusherJobs;
    JobList TakenForkliftJobs;
    TowTruckJobList TakenTowTruckJobs;
    // The pickup queue, served first in, first out.
    TowTruckJobList TowTruckJobs;

    // Drops `task` from the job's tasks; the job while tasks remain, else null once the job has
    // been taken off the board.
    std::shared_ptr<AppData::Entities::IJob> CompleteTask(const std::shared_ptr<AppData::Entities::IJob>& job,
                                                          const AppData::Entities::BaseTask* task);

    // First job with that id, or null.
    static std::shared_ptr<AppData::Entities::IJob> FindById(const JobList& jobs, std::int64_t id);

private:
    engine::mediator::Mediator& _mediator;
};

} // namespace App::Jobs
