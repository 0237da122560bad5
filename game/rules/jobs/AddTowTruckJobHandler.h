/*
 * Declares the command that asks for a vehicle to be fetched, and the handler that turns it into a
 * tow truck job. The command carries the vehicle, an injected factory makes the job, and two
 * shared state objects receive it.
 */
#pragma once

#include "engine/di/Factory.h"
#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

#include <memory>
#include <utility>

namespace AppData::Entities {
class JunkVehicle;
class TowTruckJob;
} // namespace AppData::Entities
namespace App::Marketplace {
class MarketplaceState;
}
namespace App::Jobs {
class JobsState;
}

namespace App::Jobs::Commands {

struct AddTowTruckJobCommand {
    using Reply = bool;
    explicit AddTowTruckJobCommand(std::shared_ptr<AppData::Entities::JunkVehicle> junkVehicle)
        : JunkVehicle(std::move(junkVehicle)) {}
    // The pointer is const but the vehicle behind it is not, so the job made from it can still
    // change the vehicle.
    const std::shared_ptr<AppData::Entities::JunkVehicle> JunkVehicle;
};

// Opens the pickup of a bought or rewarded vehicle: listed on the marketplace screen and queued for a
// tow truck. Never refuses.
class AddTowTruckJobHandler final
    : public engine::mediator::IRequestHandler<Commands::AddTowTruckJobCommand> {
public:
    using AddTowTruckJobCommand = Commands::AddTowTruckJobCommand;
    using TowTruckJobFactory =
        engine::di::Factory<AppData::Entities::TowTruckJob, std::shared_ptr<AppData::Entities::JunkVehicle>>;
    using Inject = engine::di::Inject<JobsState&, Marketplace::MarketplaceState&, TowTruckJobFactory&>;
    // Takes the same types in the same order as Inject above; change the two together.
    AddTowTruckJobHandler(JobsState& jobsState, Marketplace::MarketplaceState& marketplaceState,
                          TowTruckJobFactory& towTruckJobFactory);

    bool Handle(const AddTowTruckJobCommand& command) override;

private:
    // The handler owns none of these three, so each must outlive it.
    JobsState& _jobsState;
    Marketplace::MarketplaceState& _marketplaceState;
    TowTruckJobFactory& _towTruckJobFactory;
};

} // namespace App::Jobs::Commands
