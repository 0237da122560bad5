#pragma once

#include "game/services/EntityViews.h"

#include "engine/rx/IObservable.h"

namespace AppData {
struct StageSO;
}

namespace App::Services {

// What the review manager watches, filled by the composition from the stage's states.
struct GameReviewSources {
    // StageState.CurrentStage
    const AppData::StageSO& CurrentStage;
    // MissionsState.MissionCollected
    const engine::rx::IObservable<MissionView>& MissionCollected;
};

} // namespace App::Services
