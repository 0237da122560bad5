/*
 * Merges the two stages between purchase and yard into one list of vehicles, without changing
 * either stage.
 */
#include "game/rules/marketplace/MarketplaceState.h"

#include "game/model/jobs/TowTruckJob.h"
#include "game/model/vehicles/JunkVehicle.h"

namespace App::Marketplace {

std::vector<std::shared_ptr<AppData::Entities::JunkVehicle>> MarketplaceState::VehiclesAwaitingYard() const {
    std::vector<std::shared_ptr<AppData::Entities::JunkVehicle>> vehicles;
    // An upper bound, as incomplete entries are skipped: 3 jobs, one without a vehicle, and 2
    // delivered vehicles reserve 5 places and return 4.
    vehicles.reserve(static_cast<std::size_t>(JunkPickupList.Count() + JunkPickedUp.Count()));
    for (const auto& job : JunkPickupList) {
        if (job != nullptr && job->JunkVehicle != nullptr) {
            vehicles.push_back(job->JunkVehicle);
        }
    }
    for (const auto& vehicle : JunkPickedUp) {
        if (vehicle != nullptr) {
            vehicles.push_back(vehicle);
        }
    }
    return vehicles;
}

} // namespace App::Marketplace
