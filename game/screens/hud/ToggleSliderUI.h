#pragma once

#include "engine/di/Inject.h"
#include "engine/ui/Button.h"

#include <functional>

namespace engine::core {
class RectTransform;
}
namespace engine::tween {
class TweenManager;
}

namespace App {

// An on/off switch: a tap flips it and slides its knob (the button's target graphic) to the right
// when on or back to the left when off. The knob shows the button's normal colour when off and its
// pressed colour when on.
class ToggleSliderUI final : public engine::ui::Button {
public:
    static constexpr float SlideSeconds = 0.1f;

    bool IsEnabled = false;
    // Told the new state after every tap; may be empty.
    std::function<void(bool)> OnEnabledChanged;

    using InitInject = engine::di::Inject<engine::tween::TweenManager&>;
    // Runs before the owner's set-up, which then places the switch with InitSlider.
    void Init(engine::tween::TweenManager& tweens);

    // Sets the state and places the knob and its colour at once.
    void InitSlider(bool enabled);
    void UpdateSlider(bool enabled, float seconds);

    // The knob's anchored x when on: half the switch's width.
    float EnabledTogglePosition() const { return _enabledTogglePosition; }

protected:
    void OnDestroy() override;

private:
    float _enabledTogglePosition = 0.0f;
    engine::core::RectTransform* _rectTransform = nullptr;
    engine::core::RectTransform* _rectTransformTarget = nullptr;
    engine::tween::TweenManager* _tweens = nullptr;
    // The owner may place the switch before the switch's own set-up has run.
    bool _placed = false;
};

} // namespace App
