#pragma once

#include "engine/di/Factory.h"
#include "engine/di/Inject.h"

#include <cstdint>
#include <glm/vec3.hpp>

namespace AppData::Entities {

// Where a tow truck stops with a vehicle and a forklift stands to lift it off.
class UnloadingArea {
public:
    using Inject = engine::di::Inject<>;
    using Factory = engine::di::Factory<UnloadingArea, glm::vec3, glm::vec3, std::int32_t>;

    // The id is the area's place in the scene, counted from 1.
    UnloadingArea(glm::vec3 towTruckPosition, glm::vec3 stagingPosition, std::int32_t id)
        : Id(id)
        , ForkLiftPosition(stagingPosition)
        , TowTruckPosition(towTruckPosition) {}

    const std::int64_t Id;
    const glm::vec3 ForkLiftPosition;
    const glm::vec3 TowTruckPosition;
};

} // namespace AppData::Entities
