#include "game/rules/partsshop/TakePartByPlayerCompletedHandler.h"

#include "game/model/vehicles/JunkVehicle.h"
#include "game/model/vehicles/VehiclePart.h"
#include "game/rules/jobs/AddForkliftJobHandler.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/junkyard/YardPartsUpdatedHandler.h"
#include "game/rules/partsshop/PartsShopState.h"
#include "game/shared/IFeatureLogger.h"

#include "engine/mediator/Mediator.h"

#include <memory>
#include <string>

namespace App::PartsShop::Commands {

TakePartByPlayerCompletedHandler::Reply
TakePartByPlayerCompletedHandler::Handle(const TakePartByPlayerCompletedCommand& command) {
    const auto& part = command.Part;
    if (part == nullptr) {
        _logger.Warning("Player tried to take no part");
        return nullptr;
    }
    std::shared_ptr<AppData::Entities::JunkVehicle> vehicle;
    for (const auto& candidate : _junkyardState.JunkVehiclesInYard) {
        if (candidate->Id() == part->VehicleId) {
            vehicle = candidate;
            break;
        }
    }
    if (vehicle == nullptr) {
        _logger.Error("Player tried to take part " + part->Name + " from vehicle " + part->VehicleName +
                      ".  This vehicle does not exist in yard.");
        return nullptr;
    }
    // A part already taken off (a second completion, or the overlay stripping a vehicle whose parts
    // are queued) must not reach the storage twice; its stale queue row can never finish, so it goes.
    const auto* onVehicle = vehicle->Parts.Find(part->Name);
    if (onVehicle == nullptr || *onVehicle != part) {
        _logger.Warning("Player tried to take part " + part->Name + " from vehicle " + part->VehicleName +
                        " that no longer has it");
        _partsShopState.PickingParts.Remove(part);
        return nullptr;
    }

    vehicle->RemovePart(*part);
    _partsShopState.PickingParts.Remove(part);
    _partsShopState.PartStorage().AddItem(part);
    if (!vehicle->HasPartsRemaining()) {
        // The job finds the emptied vehicle in the yard, so it is made before the vehicle leaves.
        if (std::shared_ptr<AppData::Entities::IJob> job = _scrapJobFactory.Create()) {
            _mediator.Send(Jobs::Commands::AddForkliftJobHandler::AddForkliftJobCommand(std::move(job)));
        }
        _junkyardState.JunkVehiclesInYard.Remove(vehicle);
    }
    _mediator.Send(Junkyard::Commands::YardPartsUpdatedHandler::Command);
    return part;
}

} // namespace App::PartsShop::Commands
