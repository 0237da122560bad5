#pragma once

#include "game/records/ItemConditionType.h"

#include <string>

namespace AppData {

// The icon shown for a part condition.
struct ItemConditionSO {
    std::string Icon;
    ItemConditionType Condition = ItemConditionType::Scrap;
};

} // namespace AppData
