#pragma once

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

#include <memory>
#include <utility>

namespace AppData::Entities {
class IJob;
}
namespace App::Jobs {
class JobsState;
}

namespace App::Jobs::Commands {

struct AddForkliftJobCommand {
    using Reply = bool;
    explicit AddForkliftJobCommand(std::shared_ptr<AppData::Entities::IJob> job)
        : Job(std::move(job)) {}
    const std::shared_ptr<AppData::Entities::IJob> Job;
};

// Posts a forklift job as it is, even an empty one (no forklift ever asks for that).
class AddForkliftJobHandler final
    : public engine::mediator::IRequestHandler<Commands::AddForkliftJobCommand> {
public:
    using AddForkliftJobCommand = Commands::AddForkliftJobCommand;
    using Inject = engine::di::Inject<JobsState&>;
    explicit AddForkliftJobHandler(JobsState& jobsState);

    bool Handle(const AddForkliftJobCommand& command) override;

private:
    JobsState& _jobsState;
};

} // namespace App::Jobs::Commands
