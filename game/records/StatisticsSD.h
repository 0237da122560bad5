#pragma once

#include <cstdint>

namespace App::Save {

// The running totals of fourteen statistics of a stage.
struct StatisticsSD {
    std::int32_t MoneyTotal = 0;
    std::int32_t VehiclesPurchasedTotal = 0;
    std::int32_t BarnFindsAcceptedTotal = 0;
    std::int32_t VehiclesCrushedTotal = 0;
    std::int32_t ScrapRecycledTotal = 0;
    std::int32_t ToolsPurchasedTotal = 0;
    std::int32_t ToolsRentedTotal = 0;
    std::int32_t ToolsUsedTotal = 0;
    std::int32_t CheckoutPartsSoldTotal = 0;
    std::int32_t PartsShopPartsSoldTotal = 0;
    std::int32_t AllPartsSoldTotal = 0;
    std::int32_t PartsInStorageTotal = 0;
    std::int32_t ToolsInStorageTotal = 0;
    std::int32_t CheckoutCustomersTotal = 0;

    bool operator==(const StatisticsSD&) const = default;

    // A live total as stored: rounded half to even, and saturated so that an idle game's huge money
    // total stays the largest integer instead of wrapping.
    static std::int32_t ToTotal(double valueTotal);
};

} // namespace App::Save
