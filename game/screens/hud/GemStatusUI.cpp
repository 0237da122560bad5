/*
 * Puts the current gem number on the label without a count, then passes later changes to CountTo,
 * converted to float.
 */
#include "game/screens/hud/GemStatusUI.h"

#include "game/rules/rewards/RewardsState.h"

namespace App {

void GemStatusUI::Init(Rewards::RewardsState& rewardsState, engine::tween::TweenManager& tweens) {
    _label.Init(GemText, tweens, static_cast<float>(rewardsState.Gems.Value()));
    _gemsChanged = rewardsState.Gems.Subscribe(
        [this](const std::int32_t& gems) { _label.CountTo(static_cast<float>(gems)); });
}

} // namespace App
