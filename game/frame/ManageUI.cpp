/*
 * Slides management panels in and out and keeps the UI state in step with them. `Init` comes
 * first: it stores the services, finds the rect and the backdrop, then parks the panel below the
 * screen. After that `Show` opens and closes it, playing the sound, starting the tweens, updating
 * `CurrentManageUI` and switching the outline of the matching click area. Whether a panel is shown
 * is read from its object's active flag, with no separate field to keep in sync.
 */
#include "game/frame/ManageUI.h"

#include "game/frame/CameraTarget.h"
#include "game/frame/IInterfaceSounds.h"
#include "game/frame/ManagementClickAreaBehavior.h"
#include "game/frame/UIState.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Outline.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace App {

// Call once, since each call adds another close listener. It ends in `HideNow` rather than
// `Show(false)`, so neither the UI state nor an outline is touched.
void ManageUI::Init(UIState& uiState, CameraTarget& camera, IInterfaceSounds& sounds,
                    engine::tween::TweenManager& tweens) {
    _uiState = &uiState;
    _cameraControl = &camera;
    _soundPool = &sounds;
    _tweens = &tweens;
    _rectTransform = Object().GetComponent<engine::core::RectTransform>();
    if (Background != nullptr) {
        _backdrop = Background->Object().GetComponent<engine::ui::CanvasGroup>();
        if (_backdrop == nullptr) {
            _backdrop = &Background->Object().AddComponent<engine::ui::CanvasGroup>();
        }
    }
    if (CloseButton != nullptr) {
        CloseButton->OnClick.AddListener([this] {
            _cameraControl->CameraZoom.Set(CloseZoom);
            _soundPool->PlayInterfaceSound(GameSoundType::ButtonTap, 1.0f);
            Show(false);
        });
    }
    // Placed below the screen whether or not the panel starts active.
    HideNow();
}

bool ManageUI::IsShown() const {
    return Object().ActiveSelf();
}

float ManageUI::ScreenHeight() const {
    const auto* canvas = engine::ui::Canvas::RootCanvasOf(Object());
    if (canvas == nullptr) {
        return 0.0f;
    }
    const auto* rect = canvas->Object().GetComponent<engine::core::RectTransform>();
    // Canvas units, not pixels: without a rect, a screen 1920 pixels high at scale factor 2 gives
    // 960.
    return rect != nullptr ? rect->Height() : canvas->ScreenSize().y / canvas->ScaleFactor();
}

void ManageUI::HideNow() {
    // A slide or fade still running would carry on from wherever it is; the panel waits exactly one
    // screen below its place, however often it was hidden.
    if (_rectTransform != nullptr) {
        if (_tweens != nullptr) {
            _tweens->Kill(_rectTransform);
        }
        _rectTransform->SetAnchoredPosition({_rectTransform->AnchoredPosition().x, -ScreenHeight()});
    }
    if (_backdrop != nullptr) {
        if (_tweens != nullptr) {
            _tweens->Kill(_backdrop);
        }
        _backdrop->SetAlpha(0.0f);
        _backdrop->Object().SetActive(false);
    }
    Object().SetActive(false);
}

void ManageUI::Show(bool show) {
    if (show == IsShown()) {
        return;
    }
    if (show) {
        if (_soundPool != nullptr) {
            _soundPool->PlayInterfaceSound(GameSoundType::Focus, FocusVolume);
        }
        Object().SetActive(true);
        if (_rectTransform != nullptr && _tweens != nullptr) {
            _tweens->Kill(_rectTransform);
            // Only y is animated, from where `HideNow` left it up to 0; x stays as it was.
            _tweens->AnchorMove(*_rectTransform, {_rectTransform->AnchoredPosition().x, 0.0f}, SlideSeconds)
                .SetEase(engine::tween::Ease::OutQuad);
        }
        if (_backdrop != nullptr && _tweens != nullptr) {
            _backdrop->Object().SetActive(true);
            _tweens->Kill(_backdrop);
            _tweens->Alpha(_backdrop, [backdrop = _backdrop] { return backdrop->Alpha(); },
                           [backdrop = _backdrop](float alpha) { backdrop->SetAlpha(alpha); }, BackdropAlpha,
                           SlideSeconds);
        }
    } else {
        // Closing is immediate, with no slide or fade.
        HideNow();
    }
    if (_uiState != nullptr) {
        // Closing clears the value only while this panel is still the current one: if Yard opens
        // before Office closes, it stays Yard.
        if (show) {
            _uiState->CurrentManageUI.Set(Type);
        } else if (_uiState->CurrentManageUI.Value() == Type) {
            _uiState->CurrentManageUI.Set(GameUserInterfaceType::None);
        }
    }
    SetOutline(show);
}

void ManageUI::SetOutline(bool on) {
    if (_uiState == nullptr) {
        return;
    }
    // `find` adds no entry for a type that has no click area.
    const auto area = _uiState->ManageClickAreas.find(Type);
    if (area != _uiState->ManageClickAreas.end() && area->second != nullptr && area->second->Outline != nullptr) {
        area->second->Outline->SetHighlighted(on);
    }
}

// A button that is already assigned is kept; only an unset one is looked up on this object.
void TargetItemUI::Init() {
    if (SelectButton == nullptr) {
        SelectButton = Object().GetComponent<engine::ui::Button>();
    }
}

void TargetItemUI::UpdateActive() {
    if (SelectButton != nullptr) {
        SelectButton->Object().SetActive(true);
    }
}

} // namespace App
