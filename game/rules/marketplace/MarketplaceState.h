#pragma once

#include "game/model/bots/IMarketplaceVehicles.h"

#include "engine/di/Inject.h"
#include "engine/rx/ReactiveCollection.h"

#include <memory>
#include <vector>

namespace AppData::Entities {
class JunkVehicle;
class TowTruckJob;
} // namespace AppData::Entities

namespace App::Marketplace {

// The road of a bought vehicle: offered, picked up by a tow truck, waiting for a yard spot.
class MarketplaceState final : public AppData::Bots::IMarketplaceVehicles {
public:
    using VehicleList = engine::rx::ReactiveCollection<std::shared_ptr<AppData::Entities::JunkVehicle>>;
    using PickupList = engine::rx::ReactiveCollection<std::shared_ptr<AppData::Entities::TowTruckJob>>;

    using Inject = engine::di::Inject<>;
    MarketplaceState() = default;
    MarketplaceState(const MarketplaceState&) = delete;
    MarketplaceState& operator=(const MarketplaceState&) = delete;

    // The current offers, in the order they were drawn; dropped at every refresh and never saved.
    VehicleList JunkBuyList;
    // Bought vehicles whose tow truck is on its way; saved with the stage.
    PickupList JunkPickupList;
    // Delivered and paid for, waiting to be put into a yard spot; the yard removes them when dropped.
    VehicleList JunkPickedUp;

    // Every paid vehicle that is not in the yard yet, as the pickup queue must be written so none of
    // them is lost at a restart: the pickups under way first, then the delivered ones.
    std::vector<std::shared_ptr<AppData::Entities::JunkVehicle>> VehiclesAwaitingYard() const;

    // IMarketplaceVehicles
    const VehicleList& OfferedVehicles() const override { return JunkBuyList; }
    int JunkPickupCount() const override { return JunkPickupList.Count(); }
    const engine::rx::IObservable<int>& JunkPickupCountChanged() const override {
        return JunkPickupList.ObserveCountChanged();
    }
    int JunkPickedUpCount() const override { return JunkPickedUp.Count(); }
    const engine::rx::IObservable<int>& JunkPickedUpCountChanged() const override {
        return JunkPickedUp.ObserveCountChanged();
    }
};

} // namespace App::Marketplace
