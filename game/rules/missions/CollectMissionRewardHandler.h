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
    explicit CollectMissionRewardCommand(std::shared_ptr<AppData::Entities::Mission> mission, float multiplier = 1.0f)
        : Mission(std::move(mission))
        , Multiplier(multiplier) {}
    const std::shared_ptr<AppData::Entities::Mission> Mission;
    // Applied to the mission's Reward only when the collection is accepted (the missions screen's
    // Collect doubles it).
    const float Multiplier;
};

// Pays a completed mission's gems once and takes the mission off the available list. The multiplier
// changes the mission's Reward only on an accepted collection, so a refused one leaves it as it was;
// afterwards Reward is the amount paid.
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
