#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

namespace AppData::Entities {

// A parking place of the service fleet, filled by the stage layout and taken and freed by the fleet rules.
struct ServiceAreaParking {
    bool Empty = true;
    glm::vec3 Forward{0.0f, 0.0f, 1.0f};
    std::int64_t Id = 0;
    std::int32_t Level = 0;
    glm::vec3 Position{0.0f};
};

} // namespace AppData::Entities
