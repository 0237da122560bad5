/*
 * Picks the icon for a condition by a linear search through the entries and puts it on the image.
 */
#include "game/screens/widgets/PartConditionUI.h"

#include "engine/core/SceneObject.h"
#include "engine/io/Log.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <string>

namespace App {

void PartConditionUI::SetCondition(AppData::ItemConditionType condition) {
    CurrentCondition = condition;
    const auto found = std::find_if(
        Conditions.begin(), Conditions.end(),
        [condition](const AppData::ItemConditionSO& entry) { return entry.Condition == condition; });
    // CurrentCondition is already set here, so it holds the new value even when no entry matches.
    if (found == Conditions.end()) {
        engine::io::Log::Warning("PartConditionUI.SetCondition: " + Object().Name() +
                                 " has no icon for condition " + std::to_string(static_cast<int>(condition)));
        return;
    }
    // The image is left untouched when it already shows this icon.
    if (ConditionImage != nullptr && ConditionImage->Sprite() != found->Icon) {
        ConditionImage->SetSprite(found->Icon);
    }
}

} // namespace App
