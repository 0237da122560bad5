/*
 * Moves a mission from open to completed and announces it; a null or already completed mission is
 * refused with a warning and false, so a repeated command sends no second event.
 */
#include "game/rules/missions/CompleteMissionHandler.h"

#include "game/model/progress/Mission.h"
#include "game/rules/missions/MissionsState.h"
#include "game/shared/IFeatureLogger.h"

namespace App::Missions::Commands {

CompleteMissionHandler::CompleteMissionHandler(Quillaret::Common::IFeatureLogger& logger,
                                               MissionsState& missionsState)
    : _logger(logger)
    , _missionsState(missionsState) {}

bool CompleteMissionHandler::Handle(const CompleteMissionCommand& command) {
    const auto& mission = command.Mission;
    if (mission == nullptr) {
        _logger.Warning("no mission to complete");
        return false;
    }
    if (mission->Completed.Value()) {
        _logger.Warning("mission " + mission->Name + " already completed");
        return false;
    }
    // Raises the completed count through the state's watch before anyone hears of the mission.
    mission->Completed.Set(true);
    // The mission stays in AvailableMissions here; paying the reward and removing it are left to
    // CollectMissionRewardHandler.
    _missionsState.MissionCompleteRxS.OnNext(mission);
    return true;
}

} // namespace App::Missions::Commands
