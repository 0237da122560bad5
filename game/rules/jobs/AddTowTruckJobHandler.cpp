/*
 * Has the factory make a tow truck job for the given vehicle, then files that one job in both the
 * marketplace pickup list and the tow truck job list.
 */
#include "game/rules/jobs/AddTowTruckJobHandler.h"

#include "game/model/jobs/TowTruckJob.h"
#include "game/rules/jobs/JobsState.h"
#include "game/rules/marketplace/MarketplaceState.h"

namespace App::Jobs::Commands {

AddTowTruckJobHandler::AddTowTruckJobHandler(JobsState& jobsState,
                                             Marketplace::MarketplaceState& marketplaceState,
                                             TowTruckJobFactory& towTruckJobFactory)
    : _jobsState(jobsState)
    , _marketplaceState(marketplaceState)
    , _towTruckJobFactory(towTruckJobFactory) {}

bool AddTowTruckJobHandler::Handle(const AddTowTruckJobCommand& command) {
    std::shared_ptr<AppData::Entities::TowTruckJob> job = _towTruckJobFactory.Create(command.JunkVehicle);
    // Must come before the next line, which moves the pointer away and leaves job null.
    _marketplaceState.JunkPickupList.Add(job);
    _jobsState.TowTruckJobs.Add(std::move(job));
    return true;
}

} // namespace App::Jobs::Commands
