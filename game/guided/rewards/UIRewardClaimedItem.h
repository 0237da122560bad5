#pragma once

#include "engine/core/Component.h"
#include "engine/di/MemoryPool.h"

#include <memory>

namespace AppData::Entities {
class Reward;
}
namespace engine::core {
class RectTransform;
}
namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace App {

// One row of the reward-claimed popup: the reward's icon and "+quantity".
class UIRewardClaimedItem final : public engine::core::Component {
public:
    class Pool : public engine::di::MemoryPool<UIRewardClaimedItem, std::shared_ptr<AppData::Entities::Reward>> {
    public:
        using engine::di::MemoryPool<UIRewardClaimedItem, std::shared_ptr<AppData::Entities::Reward>>::MemoryPool;
    };

    // The part of the row that fades and grows in; it carries a canvas group for the fade.
    engine::core::RectTransform* Container = nullptr;
    engine::ui::Image* Icon = nullptr;
    engine::ui::Text* Text = nullptr;

    void Spawn(std::shared_ptr<AppData::Entities::Reward> reward);
    void Despawn();
};

} // namespace App
