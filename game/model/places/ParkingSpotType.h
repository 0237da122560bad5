#pragma once

#include <cstdint>

namespace AppData::Entities {

// Which lot a parking spot belongs to. Compared as its number.
enum class ParkingSpotType : std::int32_t { Core = 0, PartsShop = 1 };

} // namespace AppData::Entities
