#pragma once

#include "engine/rx/IObservable.h"
#include "engine/rx/ReactiveCollection.h"

#include <memory>

namespace AppData::Entities {
class JunkVehicle;
}

namespace AppData::Bots {

// What the yard manager bot reads of the marketplace's state: the offers, and the sizes of the two
// collections a bought vehicle passes through before it stands in the yard (pickups under way, and
// vehicles picked up that wait for a spot). The marketplace state implements it.
class IMarketplaceVehicles {
public:
    virtual ~IMarketplaceVehicles() = default;
    // The offers (the state's JunkBuyList).
    virtual const engine::rx::ReactiveCollection<std::shared_ptr<Entities::JunkVehicle>>&
    OfferedVehicles() const = 0;
    virtual int JunkPickupCount() const = 0;
    virtual const engine::rx::IObservable<int>& JunkPickupCountChanged() const = 0;
    virtual int JunkPickedUpCount() const = 0;
    virtual const engine::rx::IObservable<int>& JunkPickedUpCountChanged() const = 0;
};

} // namespace AppData::Bots
