#pragma once

#include <cstdint>

namespace AppData {

// The shape of a cost or property curve between its start and end values (stored as integers).
enum class UpgradeCurveType : std::int32_t { Linear = 0, EaseInCubic = 1, EaseInOutSine = 2, Custom = 3 };

// The feature an upgrade belongs to; its name is part of the upgrade's localisation keys.
enum class UpgradeCategoryType : std::int32_t {
    None = 0,
    BarnFind = 1,
    Cards = 2,
    Advertising = 3,
    Checkout = 4,
    Marketplace = 5,
    Parking = 6,
    ServiceArea = 7,
    PartsShop = 8,
    ToolRental = 9,
    Yard = 10,
};

// How a property value is shown.
enum class DisplayValueFormat : std::int32_t {
    Percent = 0,
    Currency = 1,
    Number = 2,
    Seconds = 3,
    PerMinute = 4,
    InverseSeconds = 5,
};

// "Yard", "PartsShop"...; "Unknown" for a value outside the enumeration.
const char* ToString(UpgradeCategoryType category);

} // namespace AppData
