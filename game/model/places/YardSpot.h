#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>

namespace AppData::Entities {

class JunkVehicle;

// A numbered place in the yard a vehicle is dropped into. The stage layout fills it field by field;
// the spot's view writes JunkVehicle.
struct YardSpot {
    glm::vec3 Forward{0.0f, 0.0f, 1.0f};
    std::int64_t Id = 0;
    // The vehicle in the spot; null while it is empty.
    std::shared_ptr<Entities::JunkVehicle> JunkVehicle;
    // The yard upgrade level at which the spot opens.
    std::int32_t Level = 0;
    glm::vec3 Position{0.0f};
};

} // namespace AppData::Entities
