#pragma once

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

#include <memory>
#include <utility>

namespace AppData::Entities {
class Mission;
}
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App::Missions {
class MissionsState;
}

namespace App::Missions::Commands {

struct CompleteMissionCommand {
    using Reply = bool;
    explicit CompleteMissionCommand(std::shared_ptr<AppData::Entities::Mission> mission)
        : Mission(std::move(mission)) {}
    const std::shared_ptr<AppData::Entities::Mission> Mission;
};

// Marks a mission completed once its goals are reached; the sender (the mission's row) decides that,
// so the goals are not looked at here. A mission is completed once.
class CompleteMissionHandler final
    : public engine::mediator::IRequestHandler<Commands::CompleteMissionCommand> {
public:
    using CompleteMissionCommand = Commands::CompleteMissionCommand;
    using Inject = engine::di::Inject<Quillaret::Common::IFeatureLogger&, MissionsState&>;
    CompleteMissionHandler(Quillaret::Common::IFeatureLogger& logger, MissionsState& missionsState);

    bool Handle(const CompleteMissionCommand& command) override;

private:
    Quillaret::Common::IFeatureLogger& _logger;
    MissionsState& _missionsState;
};

} // namespace App::Missions::Commands
