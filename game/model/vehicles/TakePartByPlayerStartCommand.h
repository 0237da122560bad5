#pragma once

#include <memory>
#include <utility>

namespace AppData::Entities {
class VehiclePart;
}

namespace App::PartsShop::Commands {

// Puts a part reserved by the player or the department's manager into the picking queue. The reply is
// true when the part was queued.
struct TakePartByPlayerStartCommand {
    using Reply = bool;
    explicit TakePartByPlayerStartCommand(std::shared_ptr<AppData::Entities::VehiclePart> part)
        : Part(std::move(part)) {}
    const std::shared_ptr<AppData::Entities::VehiclePart> Part;
};

} // namespace App::PartsShop::Commands
