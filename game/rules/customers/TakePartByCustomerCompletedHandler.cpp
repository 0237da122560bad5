/*
 * Takes a part off its vehicle for a customer and hands the same part back to the caller. The
 * vehicle is looked up in the shared yard list by the part's VehicleId. If the part was the last
 * one, a forklift job is posted for the emptied vehicle, the vehicle leaves the list, and a yard
 * update is sent, in that order.
 */
#include "game/rules/customers/TakePartByCustomerCompletedHandler.h"

#include "game/model/vehicles/JunkVehicle.h"
#include "game/model/vehicles/VehiclePart.h"
#include "game/rules/jobs/AddForkliftJobHandler.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/junkyard/YardPartsUpdatedHandler.h"
#include "game/shared/IFeatureLogger.h"

#include "engine/mediator/Mediator.h"

namespace App::Customers::Commands {

TakePartByCustomerCompletedHandler::TakePartByCustomerCompletedHandler(
    Quillaret::Common::IFeatureLogger& logger, engine::mediator::Mediator& mediator,
    Junkyard::JunkyardState& junkyardState,
    AppData::Entities::ForkLiftScrapVehicleJob::Factory& scrapVehicleJobFactory)
    : _logger(logger)
    , _mediator(mediator)
    , _junkyardState(junkyardState)
    , _scrapVehicleJobFactory(scrapVehicleJobFactory) {}

std::shared_ptr<AppData::Entities::VehiclePart>
TakePartByCustomerCompletedHandler::Handle(const TakePartByCustomerCompletedCommand& command) {
    const auto& part = command.Part;
    if (part == nullptr) {
        return nullptr;
    }
    std::shared_ptr<AppData::Entities::JunkVehicle> vehicle;
    for (const auto& inYard : _junkyardState.JunkVehiclesInYard) {
        if (inYard != nullptr && inYard->Id() == part->VehicleId) {
            // Copies the shared pointer, so the vehicle stays alive after it is removed from the
            // list further down.
            vehicle = inYard;
            break;
        }
    }
    // Returns before anything has changed, so the part is neither removed nor handed out.
    if (vehicle == nullptr) {
        _logger.Error("Customer tried to take part " + part->Name + " from vehicle " + part->VehicleName +
                      ".  This vehicle does not exist in yard.");
        return nullptr;
    }
    vehicle->RemovePart(*part);
    if (!vehicle->HasPartsRemaining()) {
        _logger.Trace("Customer took last part.  Adding forklift job");
        // Made while the vehicle is still listed: the job looks the emptied vehicle up in the yard.
        // The factory logs why when it cannot make one.
        if (std::shared_ptr<AppData::Entities::IJob> job = _scrapVehicleJobFactory.Create()) {
            _mediator.Send(Jobs::Commands::AddForkliftJobCommand(std::move(job)));
        }
        // Runs whether or not a job could be made, so an emptied vehicle does not stay listed.
        _junkyardState.JunkVehiclesInYard.Remove(vehicle);
        // Sent after the removal, so a handler that reads the yard list no longer finds this
        // vehicle.
        _mediator.Send(Junkyard::Commands::YardPartsUpdatedHandler::Command);
    }
    return part;
}

} // namespace App::Customers::Commands
