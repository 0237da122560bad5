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
namespace App::Rewards {
class RewardsState;
}

namespace App::Missions::Commands {

struct CollectMissionRewardCommand {
    using Reply = bool;
    explicit CollectMissionRewardCommand(std::shared_ptr<AppData::Entities::Mission> mission)
        : Mission(std::move(mission)) {}
    const std::shared_ptr<AppData::Entities::Mission> Mission;
};

// Pays a completed mission's gems once and takes the mission off the available list. The gems are the
// mission's Reward as it stands: the missions screen doubles it before it sends.
class CollectMissionRewardHandler final
    : public engine::mediator::IRequestHandler<Commands::CollectMissionRewardCommand> {
public:
    using CollectMissionRewardCommand = Commands::CollectMissionRewardCommand;
    using Inject =
        engine::di::Inject<Quillaret::Common::IFeatureLogger&, MissionsState&, Rewards::RewardsState&>;
    CollectMissionRewardHandler(Quillaret::Common::IFeatureLogger& logger, MissionsState& missionsState,
                                Rewards::RewardsState& rewardsState);

    bool Handle(const CollectMissionRewardCommand& command) override;

private:
    Quillaret::Common::IFeatureLogger& _logger;
    MissionsState& _missionsState;
    Rewards::RewardsState& _rewardsState;
};

} // namespace App::Missions::Commands
