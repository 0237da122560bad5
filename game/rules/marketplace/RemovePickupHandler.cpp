/*
 * Closes a tow truck pickup: its job is removed, and its vehicle moves from the pickups under way
 * to the delivered ones.
 */
#include "game/rules/marketplace/RemovePickupHandler.h"

#include "game/model/jobs/TowTruckJob.h"
#include "game/rules/GameState.h"
#include "game/rules/jobs/RemoveJobHandler.h"
#include "game/rules/marketplace/MarketplaceState.h"

#include "engine/mediator/Mediator.h"

#include <memory>

namespace App::Marketplace::Commands {

RemovePickupHandler::RemovePickupHandler(engine::mediator::Mediator& mediator, GameState& gameState)
    : _mediator(mediator)
    , _gameState(gameState) {}

bool RemovePickupHandler::Handle(const RemovePickupCommand& command) {
    // An own copy keeps the job alive after the pickup list lets go of it, as its vehicle is still
    // read afterwards.
    const std::shared_ptr<AppData::Entities::TowTruckJob> job = command.Job;
    if (job == nullptr) {
        // Nothing to close counts as success.
        return true;
    }
    _mediator.Send(Jobs::Commands::RemoveJobCommand(job->Id));
    auto& marketplace = _gameState.MarketplaceState;
    // Only a pickup still under way hands its vehicle on: a second close would list it twice.
    if (marketplace.JunkPickupList.Remove(job) && job->JunkVehicle != nullptr) {
        marketplace.JunkPickedUp.Add(job->JunkVehicle);
    }
    return true;
}

} // namespace App::Marketplace::Commands
