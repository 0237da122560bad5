/*
 * Turns the tutorial on only when a tutorial asset is bound and the stage record has no upgrades;
 * a single saved upgrade keeps it off.
 */
#include "game/rules/tutorial/TutorialState.h"

#include "game/model/assets/TutorialSO.h"
#include "game/model/blueprints/IStageBP.h"
#include "game/records/StageSD.h"

#include "engine/di/Container.h"

namespace App::Tutorial {

TutorialState::TutorialState(engine::di::Container& container, Blueprint::Stage1::IStageBP& stageBP) {
    const bool hasTutorial = container.HasBinding<AppData::TutorialSO>();
    TutorialEnabled.Set(hasTutorial && stageBP.StageSaveData().Upgrades.empty());
}

} // namespace App::Tutorial
