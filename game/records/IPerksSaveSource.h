#pragma once

#include "game/records/CardSD.h"

#include <cstdint>
#include <vector>

namespace App::Save {

// What the saver stores of the rewards, the cards and the long-term income.
class IPerksSaveSource {
public:
    virtual ~IPerksSaveSource() = default;
    virtual std::int32_t Gems() const = 0;
    // The number of daily rewards claimed.
    virtual std::int32_t ClaimedDailyRewards() const = 0;
    virtual std::int32_t OfflineIncomePerHour() const = 0;
    // One record per card whose upgrade is purchased, in the cards' order.
    virtual std::vector<CardSD> PurchasedCards() const = 0;
};

} // namespace App::Save
