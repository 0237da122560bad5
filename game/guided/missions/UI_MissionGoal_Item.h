#pragma once

#include "engine/core/Component.h"
#include "engine/di/Inject.h"
#include "engine/di/MemoryPool.h"
#include "engine/rx/CompositeDisposable.h"

#include <cstdint>
#include <string_view>

namespace AppData::Entities {
class Goal;
}
namespace App::Missions {
class StatisticsState;
}
namespace App::Upgrades {
class UpgradeState;
}
namespace Quillaret::Common {
class IFeatureLogger;
}
namespace engine::ui {
class Slider;
class Text;
} // namespace engine::ui

namespace App {

// One goal inside a mission's row: its name, its live value against its target and a bar. The row is
// also where the goal is judged: it follows the value the goal's type names, and the first time the
// value reaches the target it marks the goal completed and stops following it. A goal whose type
// names no value is shown as it stands, with an error in the log.
class UI_MissionGoal_Item final : public engine::core::Component {
public:
    class Pool : public engine::di::MemoryPool<UI_MissionGoal_Item, AppData::Entities::Goal*> {
    public:
        using engine::di::MemoryPool<UI_MissionGoal_Item, AppData::Entities::Goal*>::MemoryPool;
    };

    // The green tick before a completed goal's text.
    static constexpr std::string_view CompletedPrefix = "<sprite index=11 color=#2ECC71> ";
    static constexpr std::string_view OpenPrefix = " ";

    engine::ui::Slider* ProgressBarSlider = nullptr;
    engine::ui::Text* Name = nullptr;

    using InitInject = engine::di::Inject<Missions::StatisticsState&, Upgrades::UpgradeState&,
                                          Quillaret::Common::IFeatureLogger&>;
    void Init(Missions::StatisticsState& statistics, Upgrades::UpgradeState& upgrades,
              Quillaret::Common::IFeatureLogger& logger);

    void Spawn(AppData::Entities::Goal* goal);
    void Despawn();

    void SetCompleted(bool completed, std::int32_t current, std::int32_t target);
    void UpdateName();

    AppData::Entities::Goal* GoalData() const { return _goalData; }
    // The value last shown.
    std::int32_t CurrentValue() const { return _current; }
    // Whether the row still follows its goal's value.
    bool IsWatching() const { return _watching; }

private:
    void OnValue(std::int32_t value);

    AppData::Entities::Goal* _goalData = nullptr;
    Missions::StatisticsState* _statisticsState = nullptr;
    Upgrades::UpgradeState* _upgradeState = nullptr;
    Quillaret::Common::IFeatureLogger* _logger = nullptr;
    bool _perMinuteFormat = false;
    bool _watching = false;
    std::int32_t _current = 0;
    engine::rx::CompositeDisposable _disposables;
};

} // namespace App
