#pragma once

#include <cstdint>

namespace AppData {

// The condition of a part or tool; stored as an integer.
enum class ItemConditionType : std::int32_t { Scrap = 0, Poor = 1, Good = 2, Excellent = 3, New = 4 };

} // namespace AppData
