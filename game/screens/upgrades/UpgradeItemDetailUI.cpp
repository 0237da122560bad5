/*
 * Shows a group of upgrades as tiles, with the details of the selected one and a button that buys
 * its next level. Spawn makes the tiles and selects the first upgrade that can be had; from then
 * on each upgrade's IsSelected drives OnSelectItem, and its OnUpdated stream refreshes the
 * details. Changes in money only affect whether the button can be pressed. Tiles and property
 * lines come from pools and go back to them in Clear. Init must run before Spawn, since without
 * the state and the pools no tile can be made.
 */
#include "game/screens/upgrades/UpgradeItemDetailUI.h"

#include "game/frame/IInterfaceSounds.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/UpgradeSO.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/rules/missions/StatisticsState.h"
#include "game/screens/widgets/DoubleProgressBar.h"
#include "game/shared/Consts.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Log.h"
#include "engine/rx/Operators.h"
#include "engine/text/Format.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace App {

using AppData::Upgrades::EntityUpgrade;

namespace {

// Times for the two fills of the level bar: Progress1 jumps ahead in the fast one and Progress2
// catches up in the slow one.
constexpr float FastFillSeconds = 0.25f;
constexpr float SlowFillSeconds = 1.0f;

void Write(engine::ui::Text* text, std::string value) {
    if (text != nullptr) {
        text->SetText(std::move(value));
    }
}

engine::core::Transform* TransformOf(engine::core::RectTransform* rect) {
    return rect != nullptr ? &rect->Object().GetTransform() : nullptr;
}

} // namespace

// Takes the income statistic's value as the money; the overload below accepts any float property
// in that role.
void UpgradeItemDetailUI::Init(Upgrades::UpgradeState& upgradeState, Missions::StatisticsState& statistics,
                               UpgradePropertyUI::Pool& propertyPool, IInterfaceSounds& sounds,
                               UpgradeItemUI::Pool& itemPool, engine::tween::TweenManager& tweens) {
    Init(upgradeState, statistics.Income.Value, propertyPool, sounds, itemPool, tweens);
}

void UpgradeItemDetailUI::Init(Upgrades::UpgradeState& upgradeState,
                               const engine::rx::IReadOnlyReactiveProperty<float>& money,
                               UpgradePropertyUI::Pool& propertyPool, IInterfaceSounds& sounds,
                               UpgradeItemUI::Pool& itemPool, engine::tween::TweenManager& tweens) {
    _upgradeState = &upgradeState;
    _propertyPool = &propertyPool;
    _soundPool = &sounds;
    _upgradeItemPool = &itemPool;
    _tweens = &tweens;
    _items.clear();
    _itemOrder.clear();
    _propertyItems.clear();
    _selectedItem = nullptr;
    // Subscribed after the selection is reset, because OnMoney reads _selectedItem and may be
    // called during the subscription itself.
    _moneySub = money.Subscribe([this](float value) { OnMoney(value); });
    // The listener is added once even if Init runs again; a second one would make a single click
    // attempt two purchases.
    if (UpgradeButton != nullptr && !_buttonWired) {
        UpgradeButton->OnClick.AddListener([this] { OnUpgradeButton(); });
        _buttonWired = true;
    }
}

void UpgradeItemDetailUI::Spawn(const AppData::UpgradeList& upgrades) {
    // A panel is filled once for its area; one taken again from the pool starts over.
    Clear();
    _upgradeGroup = upgrades;
    for (const auto& upgrade : _upgradeGroup) {
        if (upgrade != nullptr) {
            SpawnUpgradeItem(upgrade->Name);
        }
    }
    // An empty group hides the whole tile area.
    if (ItemContainer != nullptr) {
        ItemContainer->Object().SetActive(!_items.empty());
    }
    Object().SetActive(true);
}

void UpgradeItemDetailUI::PlaceIn(engine::core::RectTransform& container) {
    auto* rect = Object().GetComponent<engine::core::RectTransform>();
    if (rect != nullptr) {
        // A rectangle's children are laid out again only when its own anchors or size change, not when
        // it moves to another parent: take the container's size first, then move in and fill it.
        rect->SetAnchorMin({0.5f, 0.5f});
        rect->SetAnchorMax({0.5f, 0.5f});
        // With both anchors on the same point, the size delta is the size itself: a container of
        // 400 by 300 makes this rectangle 400 by 300.
        rect->SetSizeDelta(container.Size());
    }
    Object().GetTransform().SetParent(&container.Object().GetTransform(), false);
    if (rect != nullptr) {
        rect->StretchToFill();
    }
}

// Only hides the panel. Tiles, selection and subscriptions stay until the next Spawn clears them.
void UpgradeItemDetailUI::Despawn() {
    Object().SetActive(false);
}

// Looks up by the upgrade's Name, not its display name; null when the panel has no tile for it.
UpgradeItemUI* UpgradeItemDetailUI::Item(std::string_view name) const {
    const auto found = _items.find(std::string(name));
    return found != _items.end() ? found->second : nullptr;
}

// The tweens write to the bar's images through raw pointers, so they must be stopped before those
// images go away with the panel.
void UpgradeItemDetailUI::OnDestroy() {
    _moneySub.Dispose();
    _upgradeSubs.Dispose();
    if (_tweens != nullptr) {
        _tweens->Kill(&Object());
    }
}

void UpgradeItemDetailUI::Clear() {
    // Clear rather than Dispose, as SpawnUpgradeItem adds to the same collection again. It goes
    // first so that deselecting below no longer calls back into this panel.
    _upgradeSubs.Clear();
    if (_selectedItem != nullptr) {
        _selectedItem->IsSelected.Set(false);
        _selectedItem = nullptr;
    }
    if (_propertyPool != nullptr) {
        for (UpgradePropertyUI* line : _propertyItems) {
            _propertyPool->Despawn(*line);
        }
    }
    _propertyItems.clear();
    if (_upgradeItemPool != nullptr) {
        for (UpgradeItemUI* tile : _itemOrder) {
            _upgradeItemPool->Despawn(*tile);
        }
    }
    _itemOrder.clear();
    _items.clear();
    // With nothing selected, this turns the button off while keeping the last known money.
    OnMoney(_money);
}

void UpgradeItemDetailUI::SpawnUpgradeItem(const std::string& name) {
    EntityUpgrade* upgrade = _upgradeState != nullptr ? _upgradeState->Find(name) : nullptr;
    if (upgrade == nullptr || _upgradeItemPool == nullptr) {
        engine::io::Log::Warning("UpgradeItemDetailUI: the stage has no upgrade named " + name);
        return;
    }
    // _items has room for one tile per name. A second tile would be in _itemOrder but could not be
    // found through Item.
    if (_items.contains(upgrade->Name)) {
        engine::io::Log::Warning("UpgradeItemDetailUI: the upgrade " + name + " is listed twice");
        return;
    }
    UpgradeItemUI& tile = _upgradeItemPool->Spawn(*upgrade);
    _items.emplace(upgrade->Name, &tile);
    _itemOrder.push_back(&tile);
    if (auto* container = TransformOf(ItemContainer)) {
        tile.Object().GetTransform().SetParent(container, false);
        tile.Object().GetTransform().SetAsLastSibling();
    }
    // Tried for each new tile until one is accepted, so the first available upgrade in list order
    // ends up selected. This happens before the subscriptions below.
    if (_selectedItem == nullptr) {
        SelectUpgradeIfAvailable(*upgrade);
    }
    // A reactive property hands its current value to a new subscriber. That first value is
    // skipped, so only later selections reach OnSelectItem and not the state the upgrade already
    // had.
    _upgradeSubs.Add(engine::rx::Skip(upgrade->IsSelected, 1).Subscribe([this, upgrade](bool selected) {
        if (selected) {
            OnSelectItem(*upgrade);
        }
    }));
    _upgradeSubs.Add(upgrade->OnUpdated().Subscribe([this, upgrade](EntityUpgrade*) {
        // Tiles for other upgrades may change too, but the details and the bar belong to the
        // selected one.
        if (_selectedItem == upgrade) {
            OnUpdated(*upgrade);
        }
    }));
}

void UpgradeItemDetailUI::SelectUpgradeIfAvailable(EntityUpgrade& upgrade) {
    if (upgrade.IsUpgradeAvailable() && upgrade.DependencyError().empty()) {
        OnSelectItem(upgrade);
    }
}

// Moves the selection to another upgrade, keeping at most one of the panel's upgrades selected,
// then shows its details and sets the bar at once without animation.
void UpgradeItemDetailUI::OnSelectItem(EntityUpgrade& upgrade) {
    if (_selectedItem == &upgrade) {
        return;
    }
    EntityUpgrade* previous = _selectedItem;
    // Set before IsSelected is touched: turning the flag on calls this method again through the
    // subscription, and the check at the top then ends that second call.
    _selectedItem = &upgrade;
    if (previous != nullptr) {
        previous->IsSelected.Set(false);
    }
    upgrade.IsSelected.Set(true);
    InitSelectedUpgrade(upgrade);
    if (_tweens != nullptr) {
        _tweens->Kill(&Object());
    }
    SetLevelProgress(upgrade.LevelProgress());
}

void UpgradeItemDetailUI::InitSelectedUpgrade(EntityUpgrade& upgrade) {
    // A fill still running for the previous upgrade would keep writing its level over the new
    // one's.
    if (_tweens != nullptr) {
        _tweens->Kill(&Object());
    }
    Write(UpgradeTitle, upgrade.DisplayName);
    Write(UpgradeDescription, upgrade.DisplayDescription);
    if (UpgradeIcon != nullptr) {
        UpgradeIcon->SetSprite(upgrade.Icon);
        UpgradeIcon->Object().SetActive(true);
    }
    if (_propertyPool != nullptr) {
        // The lines describe the previous upgrade's properties, so they are all given back and
        // made anew in the new upgrade's order.
        for (UpgradePropertyUI* line : _propertyItems) {
            _propertyPool->Despawn(*line);
        }
        _propertyItems.clear();
        for (const auto& property : upgrade.Properties()) {
            UpgradePropertyUI& line = _propertyPool->Spawn(*property);
            if (auto* container = TransformOf(PropertyContainer)) {
                line.Object().GetTransform().SetParent(container, false);
                line.Object().GetTransform().SetAsLastSibling();
            }
            _propertyItems.push_back(&line);
        }
    }
    UpdateStaticData(upgrade);
}

// Refreshes what a purchase can change, on selection and on each update. An upgrade at level 2 of
// 5 reads "2/5".
void UpgradeItemDetailUI::UpdateStaticData(EntityUpgrade& upgrade) {
    Write(CurrentLevelText, engine::text::Format("{0}/{1}", upgrade.CurrentLevel().Value(), upgrade.Levels));
    Write(UpgradeButtonCost, engine::text::Format("{0}{1:N0}", Consts::TextSprites::MONEY, upgrade.UpgradeCost()));
    Write(UpgradeButtonLabel, std::string(upgrade.IsPurchased() ? UpgradeLabel : BuyLabel));
    if (UpgradeButton != nullptr) {
        // Money equal to the cost is enough, the same rule as in OnMoney.
        UpgradeButton->SetInteractable(upgrade.UpgradeCost() <= _money);
        // The button disappears, rather than being greyed out, when a dependency is unmet or no
        // level is left to buy.
        UpgradeButton->Object().SetActive(upgrade.DependencyError().empty() && !upgrade.IsPurchasedMaxLevels());
    }
}

void UpgradeItemDetailUI::OnUpdated(EntityUpgrade& upgrade) {
    AnimateLevelProgress(upgrade.LevelProgress());
    UpdateStaticData(upgrade);
}

// Moves both fills to the new level at different speeds: from 0.25 to 0.5, Progress1 arrives after
// 0.25 seconds and Progress2 after 1 second, so the gain stays visible between them. Without a
// tween manager the bar is set directly.
void UpgradeItemDetailUI::AnimateLevelProgress(float newValue) {
    if (_tweens == nullptr) {
        SetLevelProgress(newValue);
        return;
    }
    // Both tweens carry this object as their target, so one call stops the pair. The new ones
    // start from the present fill, and a quick second purchase continues without a jump.
    _tweens->Kill(&Object());
    if (LevelProgressBar == nullptr) {
        return;
    }
    if (engine::ui::Image* slow = LevelProgressBar->Progress2) {
        _tweens->Value(slow->FillAmount(), newValue, SlowFillSeconds, [slow](float v) { slow->SetFillAmount(v); })
            .SetEase(engine::tween::Ease::InOutQuad)
            .SetTarget(&Object());
    }
    if (engine::ui::Image* fast = LevelProgressBar->Progress1) {
        _tweens->Value(fast->FillAmount(), newValue, FastFillSeconds, [fast](float v) { fast->SetFillAmount(v); })
            .SetEase(engine::tween::Ease::InOutQuad)
            .SetTarget(&Object());
    }
}

void UpgradeItemDetailUI::SetLevelProgress(float value) {
    if (LevelProgressBar == nullptr) {
        return;
    }
    if (LevelProgressBar->Progress1 != nullptr) {
        LevelProgressBar->Progress1->SetFillAmount(value);
    }
    if (LevelProgressBar->Progress2 != nullptr) {
        LevelProgressBar->Progress2->SetFillAmount(value);
    }
}

// Keeps the amount for UpdateStaticData, which needs it when the selection or a level changes
// while the money does not.
void UpgradeItemDetailUI::OnMoney(float money) {
    _money = money;
    if (UpgradeButton != nullptr) {
        UpgradeButton->SetInteractable(_selectedItem != nullptr && money >= _selectedItem->UpgradeCost());
    }
}

// Nothing is redrawn here: the texts and the bar follow from the upgrade's OnUpdated stream, and
// the button's state also from the money.
void UpgradeItemDetailUI::OnUpgradeButton() {
    if (_selectedItem == nullptr || _soundPool == nullptr) {
        return;
    }
    // Only a purchase the rules carried out sounds like one; a refused one leaves the panel as it was.
    const bool bought = _selectedItem->Upgrade();
    _soundPool->PlayInterfaceSound(bought ? GameSoundType::BuyUpgrade : GameSoundType::ButtonTap, 1.0f);
}

} // namespace App
