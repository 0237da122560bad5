#pragma once

#include "game/frame/GameUserInterfaceType.h"

#include "engine/core/Component.h"
#include "engine/di/Inject.h"

namespace engine::core {
class RectTransform;
}
namespace engine::tween {
class TweenManager;
}
namespace engine::ui {
class Button;
class CanvasGroup;
} // namespace engine::ui

namespace App {

struct CameraTarget;
class IInterfaceSounds;
class UIState;

// A full-screen panel of the UI scene. Hidden, it waits inactive one screen height below its place;
// shown, it slides up into place over half a second while its backdrop fades in. Showing or hiding
// acts only on a change; the stage's UI state names the panel on screen, and the world area of the
// panel's type is outlined while it is open. The close button closes it and zooms the camera out.
class ManageUI : public engine::core::Component {
public:
    static constexpr float SlideSeconds = 0.5f;
    static constexpr float BackdropAlpha = 0.95f;
    static constexpr float FocusVolume = 0.75f;
    static constexpr int CloseZoom = 35;

    // Optional full-screen backdrop, faded through a canvas group of its own.
    engine::core::RectTransform* Background = nullptr;
    GameUserInterfaceType Type = GameUserInterfaceType::None;
    engine::ui::Button* CloseButton = nullptr;

    using InitInject = engine::di::Inject<UIState&, CameraTarget&, IInterfaceSounds&, engine::tween::TweenManager&>;
    void Init(UIState& uiState, CameraTarget& camera, IInterfaceSounds& sounds, engine::tween::TweenManager& tweens);

    // A panel is shown while its object is active.
    bool IsShown() const;
    void Show(bool show);

protected:
    engine::core::RectTransform* _rectTransform = nullptr;
    IInterfaceSounds* _soundPool = nullptr;
    CameraTarget* _cameraControl = nullptr;
    UIState* _uiState = nullptr;

private:
    // The screen height in canvas units: how far below its place a hidden panel waits.
    float ScreenHeight() const;
    void HideNow();
    void SetOutline(bool on);

    engine::ui::CanvasGroup* _backdrop = nullptr;
    engine::tween::TweenManager* _tweens = nullptr;
};

// A heads-up button of the UI scene, known to the stage by its type, so that the tutorial, the
// reward animations and other screens can find, hide and show it.
class TargetItemUI : public engine::core::Component {
public:
    GameUserInterfaceType Type = GameUserInterfaceType::None;
    engine::ui::Button* SelectButton = nullptr;

    // Without a select button of its own naming, the button is the one on the same object.
    void Init();
    // Brings the button back after something hid it.
    virtual void UpdateActive();
};

} // namespace App
