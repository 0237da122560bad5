/*
 * Subscribes to the stage's progress and star count and passes them to the slider and the star
 * images.
 */
#include "game/screens/hud/StageProgressUI.h"

#include "game/model/upgrades/UpgradeState.h"

#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace App {

namespace {

constexpr engine::math::Color EarnedStar{1.0f, 0.92f, 0.016f, 1.0f};
constexpr engine::math::Color OpenStar{0.5f, 0.5f, 0.5f, 1.0f};

} // namespace

void StageProgressUI::Init(Upgrades::UpgradeState& upgradeState) {
    _progressChanged = upgradeState.StageProgressRx.Subscribe([this](const float& progress) {
        if (ProgressSlider != nullptr) {
            ProgressSlider->SetValue(progress);
        }
    });
    _starsChanged =
        upgradeState.StageStarsRx.Subscribe([this](const std::int32_t& stars) { SetStars(stars); });
}

// An index below the count is earned: with 2 stars, slots 0 and 1 turn yellow. A count beyond the
// row lights the whole row, and a null slot still keeps its place.
void StageProgressUI::SetStars(int stars) {
    for (std::size_t i = 0; i < Stars.size(); ++i) {
        if (Stars[i] != nullptr) {
            Stars[i]->SetColor(static_cast<int>(i) < stars ? EarnedStar : OpenStar);
        }
    }
}

} // namespace App
