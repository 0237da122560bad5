#pragma once

#include "engine/core/Component.h"
#include "engine/di/Inject.h"

namespace engine::tween {
class TweenManager;
}
namespace engine::ui {
class Image;
}

namespace App {

// A coloured bar for a statistic's share: red below a quarter under zero, orange around zero and green
// above; the fill eases to the value (clamped to 0..1) over a second.
class StatisticProgressBarUI final : public engine::core::Component {
public:
    static constexpr float AnimationSeconds = 1.0f;

    engine::ui::Image* Progress = nullptr; // its fill amount shows the value
    engine::ui::Image* Fill = nullptr;     // takes the colour

    using InitInject = engine::di::Inject<engine::tween::TweenManager&>;
    void Init(engine::tween::TweenManager& tweens);

    void SetStatProgress(float progress);

protected:
    void OnDestroy() override;

private:
    void AnimateLevelProgress(float progress);

    engine::tween::TweenManager* _tweens = nullptr;
};

} // namespace App
