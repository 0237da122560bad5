#pragma once

#include "game/model/places/ParkingSpotType.h"

#include "engine/di/Factory.h"
#include "engine/di/Inject.h"

#include <cstdint>
#include <glm/vec3.hpp>

namespace App {
template <typename T>
class IIdGenerator;
}

namespace AppData::Entities {

// A customer car's parking place on the customers' lot or the parts-department lot.
class ParkingSpot {
public:
    using Inject = engine::di::Inject<App::IIdGenerator<std::int64_t>&>;
    using Factory = engine::di::Factory<ParkingSpot, ParkingSpotType, std::int32_t, glm::vec3>;

    ParkingSpot(ParkingSpotType type, std::int32_t level, glm::vec3 position,
                App::IIdGenerator<std::int64_t>& idGenerator);

    const std::int64_t Id;
    const ParkingSpotType Type;
    // The upgrade level at which the spot opens.
    const std::int32_t Level;
    const glm::vec3 Position;
};

} // namespace AppData::Entities
