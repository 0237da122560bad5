/*
 * Fills a pooled popup row with a reward's icon and amount when it spawns and hides it when it
 * despawns.
 */
#include "game/guided/rewards/UIRewardClaimedItem.h"

#include "game/model/progress/Reward.h"

#include "engine/core/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace App {

void UIRewardClaimedItem::Spawn(std::shared_ptr<AppData::Entities::Reward> reward) {
    // With a null reward the row is still activated, but its icon and text stay as they were.
    if (reward != nullptr) {
        if (Icon != nullptr) {
            Icon->SetSprite(reward->Icon);
            Icon->SetColor(reward->IconColor);
        }
        if (Text != nullptr) {
            Text->SetText(engine::text::Format("+{0:N0}", reward->Quantity));
        }
    }
    Object().SetActive(true);
}

void UIRewardClaimedItem::Despawn() {
    Object().SetActive(false);
}

} // namespace App
