/*
 * Pays out a completed mission. Three guards turn away a null, uncompleted or already collected
 * mission with a warning and false; past them the gems, the collected flag, the available list and
 * the event are updated in that order.
 */
#include "game/rules/missions/CollectMissionRewardHandler.h"

#include "game/model/progress/Mission.h"
#include "game/rules/missions/MissionsState.h"
#include "game/rules/rewards/RewardsState.h"
#include "game/shared/IFeatureLogger.h"

namespace App::Missions::Commands {

CollectMissionRewardHandler::CollectMissionRewardHandler(Quillaret::Common::IFeatureLogger& logger,
                                                         MissionsState& missionsState,
                                                         Rewards::RewardsState& rewardsState)
    : _logger(logger)
    , _missionsState(missionsState)
    , _rewardsState(rewardsState) {}

bool CollectMissionRewardHandler::Handle(const CollectMissionRewardCommand& command) {
    const auto& mission = command.Mission;
    if (mission == nullptr) {
        _logger.Warning("no mission to collect");
        return false;
    }
    if (!mission->Completed.Value()) {
        _logger.Warning("mission " + mission->Name + " not completed");
        return false;
    }
    if (mission->RewardCollected.Value()) {
        _logger.Warning("mission " + mission->Name + " reward already collected");
        return false;
    }
    // Must run before the gems are added, because the next line pays whatever Reward then holds: a
    // Reward of 10 with a multiplier of 2 pays 20.
    mission->RewardMultiplier(command.Multiplier);
    _rewardsState.Gems.Set(_rewardsState.Gems.Value() + mission->Reward);
    // Set before the removal and the event, so whoever reacts to either already sees the mission
    // as collected.
    mission->RewardCollected.Set(true);
    _missionsState.AvailableMissions.Remove(mission);
    _missionsState.MissionCollected.OnNext(mission);
    return true;
}

} // namespace App::Missions::Commands
