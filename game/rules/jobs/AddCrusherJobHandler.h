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

struct AddCrusherJobCommand {
    using Reply = bool;
    explicit AddCrusherJobCommand(std::shared_ptr<AppData::Entities::IJob> job)
        : Job(std::move(job)) {}
    const std::shared_ptr<AppData::Entities::IJob> Job;
};

// Posts a crush job; the crusher agents react to the addition, so it is normally taken inside this call.
class AddCrusherJobHandler final : public engine::mediator::IRequestHandler<Commands::AddCrusherJobCommand> {
public:
    using AddCrusherJobCommand = Commands::AddCrusherJobCommand;
    using Inject = engine::di::Inject<JobsState&>;
    explicit AddCrusherJobHandler(JobsState& jobsState);

    bool Handle(const AddCrusherJobCommand& command) override;

private:
    JobsState& _jobsState;
};

} // namespace App::Jobs::Commands
