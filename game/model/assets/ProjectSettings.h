#pragma once

// What the project settings asset says to the whole process: the scenes, the stages, the reward
// calendar, the part-condition chances and colours. The composition's installer reads it from content
// and binds it; the model and the rules read it from here.

#include "game/records/ItemConditionType.h"

#include "engine/math/Color.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace AppData {
struct RewardItemSO;
struct StageSO;
} // namespace AppData

namespace App {

struct BuildSettings {
    std::string Version;
};

struct ColorSettings {
    engine::math::Color Scrap;
    engine::math::Color Poor;
    engine::math::Color Good;
    engine::math::Color Excellent;
    engine::math::Color New;
};

struct PartConditionSetting {
    AppData::ItemConditionType Type = AppData::ItemConditionType::Scrap;
    float Chance = 0.0f;
    bool WeighedByQuality = false;
    bool WeighedByStageProgress = false;
};

struct PartSettings {
    std::vector<PartConditionSetting> PartChances;
    AppData::ItemConditionType DefaultPartCondition = AppData::ItemConditionType::Scrap;
};

struct ProjectSettings {
    std::string Icon;
    BuildSettings Build;
    std::string MainScene;
    std::string UIScene;
    // In order; the first is the default stage.
    std::vector<std::shared_ptr<AppData::StageSO>> Stages;
    PartSettings Marketplace;
    PartSettings BarnFind;
    ColorSettings Colors;
    // The daily-reward schedule: the reward of day 1 first, then day 2, ...
    std::vector<std::shared_ptr<AppData::RewardItemSO>> DailyRewards;
    // What offline earnings are paid as (its names, icon and reward type).
    std::shared_ptr<AppData::RewardItemSO> OfflineReward;
    // The most offline hours paid at the big offline rate.
    std::int32_t BigRewardMaxHours = 0;
    // The most offline hours paid at all, so that a wrong clock cannot pay for years.
    std::int32_t OfflineMaxHours = 48;
    // The public HTTPS server whose "date" header the game clock trusts.
    std::string TimeServerUrl;
};

} // namespace App
