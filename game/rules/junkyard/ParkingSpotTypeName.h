#pragma once

#include "game/model/places/ParkingSpotType.h"

#include <string>

namespace App::Junkyard {

// The lot's name as the parking log lines show it; the number for a type without a name.
inline std::string ParkingSpotTypeName(AppData::Entities::ParkingSpotType type) {
    switch (type) {
    case AppData::Entities::ParkingSpotType::Core:
        return "Core";
    case AppData::Entities::ParkingSpotType::PartsShop:
        return "PartsShop";
    }
    return std::to_string(static_cast<int>(type));
}

} // namespace App::Junkyard
