#pragma once

#include <cstdint>

namespace AppData {

// What a reward pays. Stored as its number in content: append new values, never renumber.
enum class RewardType : std::int32_t {
    Money = 0,
    Gem = 1,
    Card = 2,
    BarnFind = 3,
    Crate = 4,
    Container = 5,
    OfflineMoney = 6,
};

constexpr bool IsDefined(RewardType value) {
    return value >= RewardType::Money && value <= RewardType::OfflineMoney;
}

} // namespace AppData
