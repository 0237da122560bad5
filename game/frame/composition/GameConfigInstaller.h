#pragma once

// The project settings asset: the scenes, the stages, the reward calendar, the part-condition
// chances and colours the whole process shares. It is also the installer that binds them.

#include "game/frame/composition/TemplateInstaller.h"
#include "game/model/ItemConditionType.h"
#include "game/services/ads/AdsSettings.h"
#include "game/services/remoteconfig/RemoteGameSettings.h"

#include "engine/di/IInstaller.h"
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

class GameConfigInstaller final : public engine::di::IInstaller {
public:
    std::string Icon;
    Quillaret::Common::RemoteGameSettings RemoteGameSettings;
    Quillaret::Common::AdsSettings AdsSettings;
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
    // The public HTTPS server whose "date" header the game clock trusts.
    std::string TimeServerUrl;
    // The pools' object templates ("Templates" and "UITemplates"); the host installs them after
    // this installer, as their own installer.
    TemplateInstaller ObjectTemplates;

    void InstallBindings(engine::di::Container& container) override;
};

} // namespace App
