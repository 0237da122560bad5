#pragma once

#include <cstdint>
#include <memory>

namespace AppData::Entities {
class JunkVehicle;
}

namespace App::World {

// Asks the truck agent whose truck has ParentId to show the vehicle on the truck.
struct SpawnAndParentJunkVehicle {
    std::int64_t ParentId = 0;
    std::shared_ptr<AppData::Entities::JunkVehicle> JunkVehicle;
};

} // namespace App::World
