#pragma once

#include <cstdint>

namespace AppData {

// The condition of a part or tool. Stored as its number: append new values, never renumber.
enum class ItemConditionType : std::int32_t { Scrap = 0, Poor = 1, Good = 2, Excellent = 3, New = 4 };

constexpr bool IsDefined(ItemConditionType value) {
    return value >= ItemConditionType::Scrap && value <= ItemConditionType::New;
}

} // namespace AppData

namespace App::Save {

// The save records store the model's part condition.
using AppData::IsDefined;
using AppData::ItemConditionType;

} // namespace App::Save
