#pragma once

#include "game/model/assets/ItemConditionSO.h"
#include "game/records/ItemConditionType.h"

#include "engine/core/Component.h"

#include <vector>

namespace engine::ui {
class Image;
}

namespace App {

// The condition icon of a part. Conditions holds one icon per condition; the content check makes
// sure every condition a part can have is there.
class PartConditionUI final : public engine::core::Component {
public:
    std::vector<AppData::ItemConditionSO> Conditions;
    AppData::ItemConditionType CurrentCondition = AppData::ItemConditionType::Scrap;
    engine::ui::Image* ConditionImage = nullptr;

    // Shows the icon of the first entry for the condition; without one the image keeps its icon.
    void SetCondition(AppData::ItemConditionType condition);
};

} // namespace App
