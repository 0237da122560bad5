#pragma once

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

#include <memory>

namespace AppData::Entities {
class Crusher;
class IJob;
} // namespace AppData::Entities
namespace App::Jobs {
class JobsState;
}
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App::Jobs::Commands {

struct TakeCrusherJobCommand {
    using Reply = std::shared_ptr<AppData::Entities::IJob>;
    TakeCrusherJobCommand() = default;
    // The asking crusher: it only gets a job whose vehicle was delivered to it (or that names no
    // crusher). Null takes the oldest job whatever it names.
    explicit TakeCrusherJobCommand(const AppData::Entities::Crusher* crusher)
        : Crusher(crusher) {}
    const AppData::Entities::Crusher* Crusher = nullptr;
};

class TakeCrusherJobHandler final
    : public engine::mediator::IRequestHandler<Commands::TakeCrusherJobCommand> {
public:
    using TakeCrusherJobCommand = Commands::TakeCrusherJobCommand;
    using Inject = engine::di::Inject<Quillaret::Common::IFeatureLogger&, JobsState&>;
    TakeCrusherJobHandler(Quillaret::Common::IFeatureLogger& logger, JobsState& jobsState);

    std::shared_ptr<AppData::Entities::IJob> Handle(const TakeCrusherJobCommand& command) override;

private:
    Quillaret::Common::IFeatureLogger& _logger;
    JobsState& _jobsState;
};

} // namespace App::Jobs::Commands
