#pragma once

#include <cstdint>

namespace AppData {

// What a mission goal watches. Stored as its number in content: append new values, never renumber.
enum class MissionGoalType : std::int32_t {
    Upgrade = 0,
    Money = 1,
    MoneyTotal = 2,
    Customers = 3,
    StageProgress = 4,
    ParkingLotSpacesTaken = 5,
    BarnFindsAcceptedTotal = 6,
    VehiclesInYard = 7,
    VehiclesPurchasedTotal = 8,
    VehiclesCrushedTotal = 9,
    ScrapRecycledTotal = 10,
    ToolsRentedTotal = 11,
    // Kept so the numbers after it stay; no goal may use it.
    DONTUSETHIS = 12,
    CheckoutPartsSoldTotal = 13,
    PartsShopPartsSoldTotal = 14,
    AllPartsSoldTotal = 15,
    ToolsPurchasedTotal = 16,
    CustomersTotal = 17,
    CustomersPerMinute = 18,
    ToolsRentedPerMinute = 19,
    ToolsReturnedPerMinute = 20,
    PartsShopPartsSoldPerMinute = 21,
    CheckoutPartsSoldPerMinute = 22,
    AllPartsSoldPerMinute = 23,
    VehiclesPerMinute = 24,
    IncomePerMinute = 25,
    ParkingSpacesTakenPerMinute = 26,
    ToolsInStorageTotal = 27,
    PartsInStorageTotal = 28,
    ToolsInStorage = 29,
    PartsInStorage = 30,
    ToolsInStoragePerMinute = 31,
    PartsInStoragePerMinute = 32,
    ToolsUsedTotal = 33,
    ToolsUsedPerMinute = 34,
    Card = 35,
    CardsTotal = 36,
};

constexpr bool IsDefined(MissionGoalType value) {
    return value >= MissionGoalType::Upgrade && value <= MissionGoalType::CardsTotal;
}

} // namespace AppData
