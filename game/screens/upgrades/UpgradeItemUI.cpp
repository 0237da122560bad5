/*
 * Binds one pooled tile to an upgrade and keeps its picture in step with it. Spawn paints the tile
 * once, then subscribes to the upgrade's updates, which repaint it, and to its selection flag,
 * which starts or stops the pulse. A tap only sets that flag, so the visual change comes back
 * through the subscription. The pulse runs only while the tile is active in the hierarchy, with
 * OnEnable and OnDisable restarting and stopping it. Despawn undoes what Spawn set up.
 */
#include "game/screens/upgrades/UpgradeItemUI.h"

#include "game/model/upgrades/EntityUpgrade.h"
#include "game/screens/CountNotifyUI.h"
#include "game/screens/effects/MyOutline.h"
#include "game/shared/Consts.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace App {

namespace {
// The rise takes 0.5 s and the fall another 0.5 s, so one full pulse lasts 1 s.
constexpr float PulseHalfSeconds = 0.5f;
} // namespace

// Asking for the key here caches it early, while the selection image is still alive.
void UpgradeItemUI::Init(engine::tween::TweenManager& tweens) {
    _tweens = &tweens;
    PulseKey();
}

void UpgradeItemUI::Spawn(AppData::Upgrades::EntityUpgrade& upgrade) {
    Data = &upgrade;
    OnUpgradesUpdated();
    _updatedSub = upgrade.OnUpdated().Subscribe([this](AppData::Upgrades::EntityUpgrade*) { OnUpgradesUpdated(); });
    _selectedSub = upgrade.IsSelected.Subscribe([this](bool selected) { OnSelectedChanged(selected); });
    // The flag keeps a repeated Spawn from adding a second listener to the same button.
    if (SelectItemButton != nullptr && !_listening) {
        _tapListener = SelectItemButton->OnClick.AddListener([this] {
            if (Data != nullptr) {
                // Sets the flag and never toggles it, so tapping the selected tile does not
                // deselect it.
                Data->IsSelected.Set(true);
            }
        });
        _listening = true;
    }
    // Activated after the upgrade is bound, so OnEnable can read its selection flag and start the
    // pulse.
    Object().SetActive(true);
}

void UpgradeItemUI::Despawn() {
    if (SelectItemButton != nullptr && _listening) {
        SelectItemButton->OnClick.RemoveListener(_tapListener);
        _listening = false;
    }
    // A tile given back lets go of its upgrade, so a later spawn for another upgrade starts clean.
    _updatedSub.Dispose();
    _selectedSub.Dispose();
    // Must run while the tile still has its selection image, so the next upgrade does not inherit
    // a half-faded highlight.
    DestroySelectedTween();
    Data = nullptr;
    Object().SetActive(false);
}

// A dependency error outranks availability: an upgrade that reports one is red even if
// IsUpgradeAvailable returns true.
engine::math::Color UpgradeItemUI::CalculateIconColor(const AppData::Upgrades::EntityUpgrade& upgrade) {
    if (!upgrade.DependencyError().empty()) {
        return Consts::Colors::DisabledRed;
    }
    return upgrade.IsUpgradeAvailable() ? Consts::Colors::OffWhite : Consts::Colors::Gray;
}

engine::math::Color UpgradeItemUI::CalculateButtonColor(const AppData::Upgrades::EntityUpgrade& upgrade) {
    if (!upgrade.DependencyError().empty()) {
        return Consts::Colors::DisabledDeepRed;
    }
    return upgrade.IsUpgradeAvailable() ? Consts::Colors::LightBlue : Consts::Colors::DarkBlue;
}

bool UpgradeItemUI::IsPulsing() const {
    return _tweens != nullptr && PulseKey() != nullptr && _tweens->IsTweening(PulseKey());
}

// Picks up the pulse that CreateSelectedTween held back when the upgrade was selected on a hidden
// tile.
void UpgradeItemUI::OnEnable() {
    if (Data != nullptr && Data->IsSelected.Value() && !IsPulsing()) {
        CreateSelectedTween();
    }
}

void UpgradeItemUI::OnDisable() {
    // Only a selected tile pulses; its upgrade is not asked, since the stage may be gone already when
    // the UI scene is taken down.
    if (IsPulsing()) {
        DestroySelectedTween();
    }
}

void UpgradeItemUI::OnDestroy() {
    // Reads the cached field instead of calling PulseKey, so the selection image is not touched
    // during teardown. The tweens capture this tile and must not outlive it.
    if (_tweens != nullptr && _pulseKey != nullptr) {
        _tweens->Kill(_pulseKey);
    }
}

void UpgradeItemUI::OnUpgradesUpdated() {
    if (Data == nullptr) {
        return;
    }
    if (ItemIcon != nullptr) {
        ItemIcon->SetSprite(Data->Icon);
        ItemIcon->SetColor(CalculateIconColor(*Data));
    }
    if (LevelCount != nullptr) {
        LevelCount->SetNumberOutOfMax(Data->CurrentLevel().Value(), Data->Levels);
    }
    if (LockedText != nullptr) {
        LockedText->SetText(Data->DependencyError());
    }
    if (UpgradeAvailableIcon != nullptr) {
        UpgradeAvailableIcon->SetActive(Data->IsUpgradeAvailable());
    }
    if (SelectItemButtonImage != nullptr) {
        SelectItemButtonImage->SetColor(CalculateButtonColor(*Data));
    }
}

// The button tint is recomputed as well, since it depends on the upgrade's state and not on the
// highlight.
void UpgradeItemUI::OnSelectedChanged(bool selected) {
    if (selected) {
        CreateSelectedTween();
    } else {
        DestroySelectedTween();
    }
    if (SelectItemButtonImage != nullptr && Data != nullptr) {
        SelectItemButtonImage->SetColor(CalculateButtonColor(*Data));
    }
}

const void* UpgradeItemUI::PulseKey() const {
    // Kept from the first ask, so the tile can stop its pulse while its children are being destroyed.
    if (_pulseKey == nullptr && SelectedImage != nullptr) {
        _pulseKey = &SelectedImage->Object();
    }
    return _pulseKey;
}

void UpgradeItemUI::CreateSelectedTween() {
    if (SelectedImage == nullptr || IsPulsing()) {
        return;
    }
    SelectedImage->Object().SetActive(true);
    // A hidden tile does not pulse; it starts again when it is shown.
    if (Object().ActiveInHierarchy()) {
        LoopSelectedTween();
    }
}

// Queues both halves at once. The rise fills 0 to 0.5 s, the fall waits out that delay and fills
// 0.5 to 1 s, and its completion calls this method again. Both carry the same target, so a single
// Kill on the key stops the whole pulse.
void UpgradeItemUI::LoopSelectedTween() {
    if (_tweens == nullptr || SelectedImage == nullptr) {
        return;
    }
    const void* key = PulseKey();
    _tweens->Value(0.0f, 1.0f, PulseHalfSeconds, [this](float alpha) { ApplySelectColor(alpha); })
        .SetEase(engine::tween::Ease::Linear)
        .SetTarget(key);
    _tweens->Value(1.0f, 0.0f, PulseHalfSeconds, [this](float alpha) { ApplySelectColor(alpha); })
        .SetEase(engine::tween::Ease::InOutQuad)
        .SetDelay(PulseHalfSeconds)
        .SetTarget(key)
        .OnComplete([this] { LoopSelectedTween(); });
}

void UpgradeItemUI::DestroySelectedTween() {
    if (SelectedImage == nullptr) {
        return;
    }
    SelectedImage->Object().SetActive(false);
    if (_tweens != nullptr) {
        _tweens->Kill(PulseKey());
    }
    // Killing leaves the alpha wherever the pulse had reached, so the outline and image are faded
    // out explicitly.
    ApplySelectColor(0.0f);
}

// Changes alpha only; the red, green and blue set on the outline and image are kept.
void UpgradeItemUI::ApplySelectColor(float alpha) {
    if (ButtonOutline != nullptr) {
        ButtonOutline->effectColor(ButtonOutline->effectColor().WithAlpha(alpha));
    }
    if (SelectedImage != nullptr) {
        SelectedImage->SetColor(SelectedImage->Color().WithAlpha(alpha));
    }
}

} // namespace App
