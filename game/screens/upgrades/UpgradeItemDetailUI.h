#pragma once

#include "game/model/assets/FeatureAssetFields.h"
#include "game/screens/upgrades/UpgradeItemUI.h"
#include "game/screens/upgrades/UpgradePropertyUI.h"

#include "engine/core/Component.h"
#include "engine/di/Inject.h"
#include "engine/di/MemoryPool.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/IReadOnlyReactiveProperty.h"
#include "engine/rx/Subscription.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace AppData::Upgrades {
class EntityUpgrade;
}
namespace App::Missions {
class StatisticsState;
}
namespace App::Upgrades {
class UpgradeState;
}
namespace engine::core {
class RectTransform;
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

class DoubleProgressBar;
class IInterfaceSounds;

// The upgrade panel of one area: its upgrades' tiles, the selected upgrade's detail and its buy button.
// The button is usable only while the money covers the price: the rules take the price without
// asking, so this is where the player is kept from buying on credit.
class UpgradeItemDetailUI : public engine::core::Component {
public:
    class Pool : public engine::di::MemoryPool<UpgradeItemDetailUI, const AppData::UpgradeList&> {
    public:
        using engine::di::MemoryPool<UpgradeItemDetailUI, const AppData::UpgradeList&>::MemoryPool;
    };

    static constexpr std::string_view BuyLabel = "BUY";
    static constexpr std::string_view UpgradeLabel = "UPGRADE";

    engine::ui::Text* UpgradeButtonLabel = nullptr;
    engine::ui::Text* UpgradeButtonCost = nullptr;
    engine::ui::Text* UpgradeTitle = nullptr;
    engine::ui::Text* UpgradeDescription = nullptr;
    engine::ui::Text* CurrentLevelText = nullptr;
    engine::ui::Image* UpgradeIcon = nullptr;
    engine::ui::Button* UpgradeButton = nullptr;
    DoubleProgressBar* LevelProgressBar = nullptr;
    engine::core::RectTransform* ItemContainer = nullptr;
    engine::core::RectTransform* PropertyContainer = nullptr;

    using InitInject =
        engine::di::Inject<Upgrades::UpgradeState&, Missions::StatisticsState&, UpgradePropertyUI::Pool&,
                           IInterfaceSounds&, UpgradeItemUI::Pool&, engine::tween::TweenManager&>;
    void Init(Upgrades::UpgradeState& upgradeState, Missions::StatisticsState& statistics,
              UpgradePropertyUI::Pool& propertyPool, IInterfaceSounds& sounds, UpgradeItemUI::Pool& itemPool,
              engine::tween::TweenManager& tweens);
    // The same with the money the prices are tested against given directly.
    void Init(Upgrades::UpgradeState& upgradeState, const engine::rx::IReadOnlyReactiveProperty<float>& money,
              UpgradePropertyUI::Pool& propertyPool, IInterfaceSounds& sounds, UpgradeItemUI::Pool& itemPool,
              engine::tween::TweenManager& tweens);

    // Moves the panel into `container` and stretches it over it, everything inside keeping its place.
    void PlaceIn(engine::core::RectTransform& container);

    // Fills the panel with these upgrades and shows it.
    void Spawn(const AppData::UpgradeList& upgrades);
    // Hides the panel; its tiles, lines and selection stay.
    void Despawn();

    const AppData::UpgradeList& UpgradeGroup() const { return _upgradeGroup; }
    AppData::Upgrades::EntityUpgrade* SelectedItem() const { return _selectedItem; }
    // The tile of the upgrade with this name; null when the panel has none.
    UpgradeItemUI* Item(std::string_view name) const;
    const std::vector<UpgradePropertyUI*>& PropertyItems() const { return _propertyItems; }

protected:
    void OnDestroy() override;

private:
    void Clear();
    void SpawnUpgradeItem(const std::string& name);
    void SelectUpgradeIfAvailable(AppData::Upgrades::EntityUpgrade& upgrade);
    void OnSelectItem(AppData::Upgrades::EntityUpgrade& upgrade);
    void InitSelectedUpgrade(AppData::Upgrades::EntityUpgrade& upgrade);
    void UpdateStaticData(AppData::Upgrades::EntityUpgrade& upgrade);
    void OnUpdated(AppData::Upgrades::EntityUpgrade& upgrade);
    void AnimateLevelProgress(float newValue);
    void SetLevelProgress(float value);
    void OnMoney(float money);
    void OnUpgradeButton();

    std::unordered_map<std::string, UpgradeItemUI*> _items;
    std::vector<UpgradeItemUI*> _itemOrder;
    float _money = 0.0f;
    std::vector<UpgradePropertyUI*> _propertyItems;
    UpgradePropertyUI::Pool* _propertyPool = nullptr;
    AppData::Upgrades::EntityUpgrade* _selectedItem = nullptr;
    IInterfaceSounds* _soundPool = nullptr;
    AppData::UpgradeList _upgradeGroup;
    UpgradeItemUI::Pool* _upgradeItemPool = nullptr;
    Upgrades::UpgradeState* _upgradeState = nullptr;
    engine::tween::TweenManager* _tweens = nullptr;
    engine::rx::Subscription _moneySub;
    engine::rx::CompositeDisposable _upgradeSubs;
    bool _buttonWired = false;
};

} // namespace App
