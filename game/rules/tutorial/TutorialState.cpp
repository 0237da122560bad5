#include "game/rules/tutorial/TutorialState.h"

#include "game/model/blueprints/IStageBP.h"
#include "game/records/StageSD.h"

#include "engine/di/Container.h"

namespace AppData {
// The stage's tutorial script; bound only on a stage that has one.
struct TutorialSO;
} // namespace AppData

namespace App::Tutorial {

TutorialState::TutorialState(engine::di::Container& container, Blueprint::Stage1::IStageBP& stageBP) {
    const bool hasTutorial = container.HasBinding<AppData::TutorialSO>();
    TutorialEnabled.Set(hasTutorial && stageBP.StageSaveData().Upgrades.empty());
}

} // namespace App::Tutorial
