#pragma once

#include "game/model/progress/Goal.h"

#include "engine/di/Factory.h"
#include "engine/di/Inject.h"
#include "engine/rx/ReactiveProperty.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace AppData {
struct MissionSO;
}
namespace Blueprint::Stage1 {
class IStageBP;
}
namespace Quillaret::Common {
class IFeatureLogger;
}
namespace engine::text {
class Localization;
}

namespace AppData::Entities {

class MissionCounter;

// One mission of the stage: its goals, its gem reward and whether it is completed and collected.
// Only collection is saved (by Name, in the stage record's CollectedMissions).
class Mission {
public:
    using Inject =
        engine::di::Inject<Goal::Factory&, Blueprint::Stage1::IStageBP&, engine::text::Localization&,
                           MissionCounter&, Quillaret::Common::IFeatureLogger&>;
    using Factory = engine::di::Factory<Mission, const MissionSO&>;

    Mission(const MissionSO& asset, Goal::Factory& goalFactory, Blueprint::Stage1::IStageBP& stageBP,
            engine::text::Localization& localization, MissionCounter& counter,
            Quillaret::Common::IFeatureLogger& logger);
    Mission(const Mission&) = delete;
    Mission& operator=(const Mission&) = delete;

    // The fourth dot-separated part of the configured name; the key of the saved collection.
    const std::string Name;
    const std::string DisplayName;
    // Gems paid on collection.
    std::int32_t Reward;
    engine::rx::ReactiveProperty<bool> Completed{false};
    engine::rx::ReactiveProperty<bool> RewardCollected{false};
    // The configured reward after the gem sprite, as configured even after a multiplier.
    const std::string RewardText;
    // 1-based, counted over the missions of the stage.
    const std::int32_t MissionNumber;
    // Whether the reward was collected with a video; written by the missions screen.
    bool RewardVideo = false;

    // One per configured goal that can be met, in configured order.
    const std::vector<std::unique_ptr<Goal>>& Goals() const { return _goals; }

    // Reward × multiplier, rounded half to even.
    void RewardMultiplier(float multiplier);

private:
    std::vector<std::unique_ptr<Goal>> _goals;
};

} // namespace AppData::Entities
