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
    virtual const engine::rx::ReactiveCollection<std::shared_ptr<Entities::JunkVehicle>>&
    JunkVehiclesInYard() const = 0;
    virtual const engine::rx::IReadOnlyReactiveProperty<std::int32_t>& AvailablePartsInYard() const = 0;
};

} // namespace AppData::Bots
