#pragma once

#include "engine/core/Component.h"
#include "engine/di/Inject.h"
#include "engine/di/MemoryPool.h"
#include "engine/rx/Subscription.h"

#include <cstdint>
#include <memory>

namespace AppData::Entities {
class Reward;
}
namespace App::Rewards {
class RewardsState;
}
namespace engine::core {
class SceneObject;
}
namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace App {

// One day of the daily-reward calendar: its caption ("Today", "Tomorrow" or "Day N"), the amount and
// name of its reward, the reward's icon and a marker once it is claimed.
class UIDayRewardItem final : public engine::core::Component {
public:
    class Pool : public engine::di::MemoryPool<UIDayRewardItem, std::shared_ptr<AppData::Entities::Reward>> {
    public:
        using engine::di::MemoryPool<UIDayRewardItem, std::shared_ptr<AppData::Entities::Reward>>::MemoryPool;
    };

    engine::ui::Text* Day = nullptr;
    engine::ui::Text* ItemLabel = nullptr;
    engine::ui::Image* Icon = nullptr;
    engine::ui::Image* DayBackground = nullptr;
    engine::core::SceneObject* Claimed = nullptr;

    using InitInject = engine::di::Inject<Rewards::RewardsState&>;
    void Init(Rewards::RewardsState& rewardsState);

    void Spawn(std::shared_ptr<AppData::Entities::Reward> reward);
    void Despawn();
    // Captions the tile against the day of the reward now due (-1 when none is).
    void SetDay(std::int32_t currentRewardDay);

    const std::shared_ptr<AppData::Entities::Reward>& ShownReward() const { return _reward; }

private:
    std::shared_ptr<AppData::Entities::Reward> _reward;
    std::int32_t _currentRewardDay = -1;
    Rewards::RewardsState* _rewardsState = nullptr;
    engine::rx::Subscription _claimedSubscription;
    // Last: it calls into everything above.
    engine::rx::Subscription _currentRewardSubscription;
};

} // namespace App
