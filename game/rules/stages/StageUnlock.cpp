/*
 * Decides whether the game may leave the running stage for another. CanPlay first looks at the
 * stage itself, then passes the save's answer from IsUnlocked to MeetsRequirements together with
 * the running stage's money and stars. The functions only read state; a refusal in CanPlay also
 * logs its reason.
 */
#include "game/rules/stages/StageUnlock.h"

#include "game/model/assets/StageSO.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/records/SaveState.h"
#include "game/rules/StageState.h"
#include "game/shared/IFeatureLogger.h"

#include "engine/text/Format.h"

#include <algorithm>

namespace App::Stages {

bool MeetsRequirements(float cost, std::int32_t requiredStars, float money, std::int32_t stars, bool unlocked) {
    // Both limits are inclusive: for a cost of 500 and 3 stars, 500 money and 3 stars pass, but 2
    // stars fail however much money there is.
    return unlocked || (stars >= requiredStars && money >= cost);
}

bool IsUnlocked(const Save::SaveState& saveState, std::string_view stageName) {
    const auto& unlocked = saveState.SaveGameData().StageSettings.UnlockedStages;
    return std::find(unlocked.begin(), unlocked.end(), stageName) != unlocked.end();
}

bool CanPlay(const AppData::StageSO& stage, const StageState& stageState, const Upgrades::UpgradeState& upgrades,
             const Save::SaveState& saveState, Quillaret::Common::IFeatureLogger& logger) {
    // Tested before the requirements, so an unlock in the save cannot open a stage without a
    // scene.
    if (stage.Placeholder || stage.Scene.empty()) {
        logger.Warning("unable to play stage " + stage.Name + ": it is not playable yet");
        return false;
    }
    if (stage.Name == stageState.CurrentStage.Name) {
        logger.Warning("unable to play stage " + stage.Name + ": it is the stage being played");
        return false;
    }
    // Read once, so the warning shows the very figures that were tested.
    const float money = stageState.Money.Value();
    const std::int32_t stars = upgrades.StageStarsRx.Value();
    if (!MeetsRequirements(stage.Cost, stage.RequiredStars, money, stars, IsUnlocked(saveState, stage.Name))) {
        logger.Warning(engine::text::Format("unable to play stage {0}: it needs {1} money and {2} stars, the stage "
                                            "holds {3} and {4}",
                                            stage.Name, stage.Cost, stage.RequiredStars, money, stars));
        return false;
    }
    return true;
}

} // namespace App::Stages
