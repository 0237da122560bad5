#pragma once

#include "engine/core/Component.h"
#include "engine/di/MemoryPool.h"
#include "engine/rx/Subscription.h"

namespace AppData::Upgrades {
class EntityProperty;
}
namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace App {

// One property line of the selected upgrade: its icon and its display text, which follows the
// property by itself after every purchase.
class UpgradePropertyUI final : public engine::core::Component {
public:
    class Pool : public engine::di::MemoryPool<UpgradePropertyUI, AppData::Upgrades::EntityProperty&> {
    public:
        using engine::di::MemoryPool<UpgradePropertyUI, AppData::Upgrades::EntityProperty&>::MemoryPool;
    };

    engine::ui::Image* Icon = nullptr;
    engine::ui::Text* PropertyText = nullptr;

    void Init() {}
    void Spawn(AppData::Upgrades::EntityProperty& property);
    void Despawn();

private:
    engine::rx::Subscription _valueSub;
};

} // namespace App
