#pragma once

#include "game/records/CardSD.h"

#include "engine/time/DateTime.h"

#include <cstdint>
#include <vector>

namespace engine::time {
class IClock;
}

namespace App::Save {

// What spans the stages: gems, daily and offline reward state and the purchased cards.
struct PerksSD {
    std::int32_t Gems = 0;
    std::int32_t ClaimedDailyRewards = 0;
    std::int32_t OfflineIncomePerHour = 0;
    engine::time::DateTime LastDailyRewardDate;
    engine::time::DateTime LastOfflineRewardDate;
    std::vector<CardSD> Cards;

    // Both dates are "now" on the system clock.
    PerksSD();
    // Both dates are "now" on the given clock, read once for each.
    explicit PerksSD(const engine::time::IClock& clock);

    bool operator==(const PerksSD&) const = default;
};

} // namespace App::Save
