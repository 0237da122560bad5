#pragma once

#include <cstdint>

namespace App::Save {

// The condition of a part. Stored as its number: append new values, never renumber.
enum class ItemConditionType : std::int32_t { Scrap = 0, Poor = 1, Good = 2, Excellent = 3, New = 4 };

constexpr bool IsDefined(ItemConditionType value) {
    return value >= ItemConditionType::Scrap && value <= ItemConditionType::New;
}

} // namespace App::Save
