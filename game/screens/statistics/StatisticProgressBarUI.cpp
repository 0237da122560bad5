/*
 * Shows a statistic's share as a bar: SetStatProgress picks the colour at once from the unclamped
 * value, then eases the fill to the clamped one. Tweens are tagged with this object, which is how
 * OnDestroy finds and stops them.
 */
#include "game/screens/statistics/StatisticProgressBarUI.h"

#include "game/shared/Consts.h"

#include "engine/core/SceneObject.h"
#include "engine/text/Rounding.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace App {

void StatisticProgressBarUI::Init(engine::tween::TweenManager& tweens) {
    _tweens = &tweens;
}

void StatisticProgressBarUI::OnDestroy() {
    if (_tweens != nullptr) {
        _tweens->Kill(&Object());
    }
}

void StatisticProgressBarUI::SetStatProgress(float progress) {
    // Rounds to the nearest quarter, halves to even: 0.125 gives 0.5, so 0 and orange, while 0.2
    // gives 0.8, so 1 and green.
    const int quarters = engine::text::RoundToEven(static_cast<double>(progress) * 4.0);
    if (Fill != nullptr) {
        Fill->SetColor(quarters == -1   ? Consts::Colors::DarkRed
                       : quarters == 0 ? Consts::Colors::DarkOrange
                                       : Consts::Colors::DarkGreen);
    }
    AnimateLevelProgress(std::clamp(progress, 0.0f, 1.0f));
}

void StatisticProgressBarUI::AnimateLevelProgress(float progress) {
    if (Progress == nullptr) {
        return;
    }
    if (_tweens == nullptr) {
        Progress->SetFillAmount(progress);
        return;
    }
    // Stops the previous ease so that two do not drive one image; the new one starts from the fill
    // reached so far.
    _tweens->Kill(&Object());
    engine::ui::Image* image = Progress;
    _tweens->Value(image->FillAmount(), progress, AnimationSeconds, [image](float fill) { image->SetFillAmount(fill); })
        .SetEase(engine::tween::Ease::InOutQuad)
        .SetTarget(&Object());
}

} // namespace App
