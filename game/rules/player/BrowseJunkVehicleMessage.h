#pragma once

#include <memory>
#include <utility>

namespace AppData::Entities {
class JunkVehicle;
}

namespace App {

// Published on the message bus when the player picks a yard vehicle; the vehicle-detail screen
// shows it.
struct BrowseJunkVehicleMessage {
    explicit BrowseJunkVehicleMessage(std::shared_ptr<AppData::Entities::JunkVehicle> vehicle)
        : Vehicle(std::move(vehicle)) {}
    std::shared_ptr<AppData::Entities::JunkVehicle> Vehicle;
};

} // namespace App
