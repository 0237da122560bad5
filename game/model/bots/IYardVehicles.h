#pragma once

#include "engine/rx/IReadOnlyReactiveProperty.h"
#include "engine/rx/ReactiveCollection.h"

#include <cstdint>
#include <memory>

namespace AppData::Entities {
class JunkVehicle;
}

namespace AppData::Bots {

// What the manager bots read of the yard's state: the vehicles standing in yard spots, in yard order,
// and how many of their parts are still free to sell. The junkyard state implements it.
class IYardVehicles {
public:
    virtual ~IYardVehicles() = default;
    // Named apart from the state's own fields, which the state exposes under the plain names.
    virtual const engine::rx::ReactiveCollection<std::shared_ptr<Entities::JunkVehicle>>&
    VehiclesInYard() const = 0;
    virtual const engine::rx::IReadOnlyReactiveProperty<std::int32_t>& PartsAvailableInYard() const = 0;
};

} // namespace AppData::Bots
