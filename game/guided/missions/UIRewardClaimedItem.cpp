/*
 * Fills one pooled reward row with its icon, tint and quantity and switches it on, and switches it
 * off again when it is returned.
 */
#include "game/guided/missions/UIRewardClaimedItem.h"

#include "game/model/progress/Reward.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace App {

// Zero counts as a gain and reads "+0".
std::string UIRewardClaimedItem::QuantityText(int quantity) {
    return engine::text::Format(quantity < 0 ? "{0:N0}" : "+{0:N0}", quantity);
}

void UIRewardClaimedItem::Spawn(std::shared_ptr<AppData::Entities::Reward> reward) {
    // Searches only the container's direct children, and the last one named "Icon" wins. The image
    // found is kept, so later spawns skip the search.
    if (Icon == nullptr && Container != nullptr) {
        for (engine::core::Transform* child : Container->Object().GetTransform().Children()) {
            if (child->Object().Name() == "Icon") {
                Icon = child->Object().GetComponent<engine::ui::Image>();
            }
        }
    }
    // A null reward still shows the row, with whatever icon and text it had before.
    if (reward != nullptr) {
        if (Icon != nullptr) {
            Icon->SetSprite(reward->Icon);
            Icon->SetColor(reward->IconColor);
        }
        if (Text != nullptr) {
            Text->SetText(QuantityText(reward->Quantity));
        }
    }
    Object().SetActive(true);
}

void UIRewardClaimedItem::Despawn() {
    Object().SetActive(false);
}

} // namespace App
