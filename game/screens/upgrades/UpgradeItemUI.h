/*
 * Declares a tile that is reused for one upgrade after another, so its state falls into two
 * groups. The widget pointers, tween manager and pulse key stay with the tile for its life, while
 * Data, the two subscriptions and the tap listener belong to the current upgrade and are released
 * in Despawn. The code checks each widget pointer before use, so a tile may leave parts out.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/di/Inject.h"
#include "engine/di/MemoryPool.h"
#include "engine/math/Color.h"
#include "engine/rx/Subscription.h"
#include "engine/ui/UiEvent.h"

namespace AppData::Upgrades {
class EntityUpgrade;
}
namespace engine::core {
class SceneObject;
}
namespace engine::tween {
class TweenManager;
}
namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui

namespace App {

class CountNotifyUI;
class MyOutline;

// One tile of an upgrade panel: the upgrade's icon and level, tinted by its state, pulsing while it
// is the selected one. A tap selects its upgrade; the panel follows the upgrade's selection flag.
class UpgradeItemUI final : public engine::core::Component {
public:
    class Pool : public engine::di::MemoryPool<UpgradeItemUI, AppData::Upgrades::EntityUpgrade&> {
    public:
        using engine::di::MemoryPool<UpgradeItemUI, AppData::Upgrades::EntityUpgrade&>::MemoryPool;
    };

    engine::ui::Button* SelectItemButton = nullptr;
    engine::ui::Image* SelectItemButtonImage = nullptr;
    MyOutline* ButtonOutline = nullptr;
    // Its scene object doubles as the tween key, so a tile without this image never pulses.
    engine::ui::Image* SelectedImage = nullptr;
    CountNotifyUI* LevelCount = nullptr;
    engine::ui::Image* ItemIcon = nullptr;
    engine::core::SceneObject* UpgradeAvailableIcon = nullptr;
    engine::ui::Text* LockedText = nullptr;
    // Null from Despawn until the next Spawn. The tile does not own the upgrade.
    AppData::Upgrades::EntityUpgrade* Data = nullptr;

    using InitInject = engine::di::Inject<engine::tween::TweenManager&>;
    void Init(engine::tween::TweenManager& tweens);

    void Spawn(AppData::Upgrades::EntityUpgrade& upgrade);
    void Despawn();

    static engine::math::Color CalculateIconColor(const AppData::Upgrades::EntityUpgrade& upgrade);
    static engine::math::Color CalculateButtonColor(const AppData::Upgrades::EntityUpgrade& upgrade);

    // True only while tweens are running under this tile's key; a selected but hidden tile returns
    // false.
    bool IsPulsing() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnUpgradesUpdated();
    void OnSelectedChanged(bool selected);
    void CreateSelectedTween();
    void LoopSelectedTween();
    void DestroySelectedTween();
    void ApplySelectColor(float alpha);
    const void* PulseKey() const;

    engine::tween::TweenManager* _tweens = nullptr;
    // Used only as an identity and never dereferenced. Mutable because the const PulseKey fills it
    // on first use.
    mutable const void* _pulseKey = nullptr;
    engine::rx::Subscription _updatedSub;
    engine::rx::Subscription _selectedSub;
    // Meaningful only while _listening is true.
    engine::ui::UiEvent<>::ListenerId _tapListener = 0;
    bool _listening = false;
};

} // namespace App
