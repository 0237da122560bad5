/*
 * Opens a stage with the cash kept in the save record under the stage's name.
 */
#include "game/rules/StageState.h"

#include "game/model/assets/StageSO.h"
#include "game/records/SaveState.h"

namespace App {

StageState::StageState(Save::SaveState& saveState, const AppData::StageSO& stage)
    : CurrentStage(stage)
    , Money(saveState.StageRecord(stage.Name).Money) {}

} // namespace App
