/*
 * Builds a mission from its asset: the save key and the number come first, then the collected
 * state from the stage record, then the goals. Goals of an unsupported type or without a target
 * are logged and skipped, so one bad entry does not cost the whole mission. The order of
 * construction decides the mission numbers, since each mission takes the counter's next one.
 */
#include "game/model/progress/Mission.h"

#include "game/model/assets/MissionSO.h"
#include "game/model/blueprints/IStageBP.h"
#include "game/model/progress/MissionCounter.h"
#include "game/records/StageSD.h"
#include "game/shared/Consts.h"
#include "game/shared/IFeatureLogger.h"

#include "engine/text/Localization.h"
#include "engine/text/Rounding.h"

#include <algorithm>
#include <string>

namespace AppData::Entities {

namespace {

// Runs while Name is being initialised, so the log can only use the asset's name. Whatever it
// returns is also the key looked up among the collected missions.
std::string SavedName(const MissionSO& asset, Quillaret::Common::IFeatureLogger& logger) {
    const std::string_view key = MissionSO::SaveKey(asset.Name);
    if (!key.empty())
        return std::string(key);
    // Content checks refuse such names; a stage still builds its missions if one slips through.
    logger.Error("Mission \"" + asset.Name +
                 "\" has fewer than four dot-separated parts; using the whole name");
    return asset.Name;
}

bool IsCollected(Blueprint::Stage1::IStageBP& stageBP, const std::string& name) {
    const auto& collected = stageBP.StageSaveData().CollectedMissions;
    return std::find(collected.begin(), collected.end(), name) != collected.end();
}

} // namespace

Mission::Mission(const MissionSO& asset, Goal::Factory& goalFactory, Blueprint::Stage1::IStageBP& stageBP,
                 engine::text::Localization& localization, MissionCounter& counter,
                 Quillaret::Common::IFeatureLogger& logger)
    : Name(SavedName(asset, logger))
    , DisplayName(localization.Get(asset.Name))
    , Reward(asset.Reward)
    , RewardText(std::string(App::Consts::TextSprites::GEM) + std::to_string(asset.Reward))
    , MissionNumber(counter.Next()) {
    // Needs Name, which is already set here. Both flags come from the one saved list, so a mission
    // that was completed but not collected starts as not completed.
    const bool collected = IsCollected(stageBP, Name);
    Completed.Set(collected);
    RewardCollected.Set(collected);
    _goals.reserve(asset.Goals.size());
    for (const auto& goalAsset : asset.Goals) {
        if (!IsDefined(goalAsset.Type) || goalAsset.Type == MissionGoalType::DONTUSETHIS) {
            // The content loader leaves such goals out; one made elsewhere is left out here.
            logger.Error("Mission \"" + Name + "\": goal \"" + goalAsset.Name + "\" has the unsupported type " +
                         std::to_string(static_cast<int>(goalAsset.Type)) + "; the goal is left out");
            continue;
        }
        // The goal looks up its upgrade or card in its constructor, so it has to be made before it
        // can be checked; a rejected one is destroyed at the continue.
        auto goal = goalFactory.Create(goalAsset);
        if (!goal->HasTarget()) {
            // Content checks refuse such goals; leaving it out keeps the mission reachable.
            logger.Error("Mission \"" + Name + "\": goal \"" + goal->Name + "\" names \"" +
                         goal->TargetName() + "\", which the stage does not have; the goal is left out");
            continue;
        }
        _goals.push_back(std::move(goal));
    }
}

void Mission::RewardMultiplier(float multiplier) {
    Reward = engine::text::RoundToEven(static_cast<float>(Reward) * multiplier);
}

} // namespace AppData::Entities
