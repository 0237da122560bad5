#pragma once

#include "engine/core/Component.h"
#include "engine/di/MemoryPool.h"

#include <memory>
#include <string>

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

// One line of the reward-claimed popup: the reward's icon and "+quantity".
class UIRewardClaimedItem final : public engine::core::Component {
public:
    class Pool : public engine::di::MemoryPool<UIRewardClaimedItem, std::shared_ptr<AppData::Entities::Reward>> {
    public:
        using engine::di::MemoryPool<UIRewardClaimedItem, std::shared_ptr<AppData::Entities::Reward>>::MemoryPool;
    };

    // The part that fades and grows in; it carries a canvas group.
    engine::core::RectTransform* Container = nullptr;
    engine::ui::Image* Icon = nullptr;
    engine::ui::Text* Text = nullptr;

    void Spawn(std::shared_ptr<AppData::Entities::Reward> reward);
    void Despawn();

    // "+1,000"; a negative quantity keeps only its own sign ("-5").
    static std::string QuantityText(int quantity);
};

} // namespace App
