/*
 * Turns a marketplace offer into a tow truck job and charges for it. All refusals come before the
 * first change, so a refused purchase leaves offers, jobs and money as they were.
 */
#include "game/rules/marketplace/BuyJunkVehicleHandler.h"

#include "game/model/vehicles/JunkVehicle.h"
#include "game/rules/GameState.h"
#include "game/rules/StageState.h"
#include "game/rules/jobs/AddTowTruckJobHandler.h"
#include "game/rules/marketplace/MarketplaceState.h"
#include "game/shared/IFeatureLogger.h"

#include "engine/mediator/Mediator.h"
#include "engine/text/Format.h"

namespace App::Marketplace::Commands {

BuyJunkVehicleHandler::BuyJunkVehicleHandler(Quillaret::Common::IFeatureLogger& logger,
                                             engine::mediator::Mediator& mediator, GameState& gameState)
    : _logger(logger)
    , _mediator(mediator)
    , _gameState(gameState) {}

std::shared_ptr<AppData::Entities::JunkVehicle>
BuyJunkVehicleHandler::Handle(const BuyJunkVehicleCommand& command) {
    const auto& vehicle = command.JunkVehicle;
    auto& offers = _gameState.MarketplaceState.JunkBuyList;
    // The null test comes first, and the warning then shows id 0.
    if (vehicle == nullptr || !offers.Contains(vehicle)) {
        _logger.Warning(engine::text::Format("BuyJunkVehicleHandler: vehicle {0} is not offered",
                                             vehicle != nullptr ? vehicle->Id() : 0));
        return nullptr;
    }
    auto& money = _gameState.StageState.Money;
    // A discount larger than the price must not pay the player for taking a vehicle.
    if (!(vehicle->Cost >= 0.0f)) {
        // The negated comparison also catches NaN, which a plain "less than zero" test would let
        // through.
        _logger.Warning(engine::text::Format("BuyJunkVehicleHandler: vehicle {0} has an invalid cost {1:N0}",
                                             vehicle->Id(), vehicle->Cost));
        return nullptr;
    }
    // A price equal to the balance is accepted: 300 from 300 leaves 0.
    if (vehicle->Cost > money.Value()) {
        _logger.Warning(engine::text::Format(
            "BuyJunkVehicleHandler: not enough money for vehicle {0}; cost={1:N0} money={2:N0}",
            vehicle->Id(), vehicle->Cost, money.Value()));
        return nullptr;
    }

    // Held here: the offer list was its last owner but one.
    const std::shared_ptr<AppData::Entities::JunkVehicle> bought = vehicle;
    // Leaves the offers before the job is sent, so a repeated request for this vehicle fails the
    // Contains test.
    offers.Remove(bought);
    _mediator.Send(Jobs::Commands::AddTowTruckJobCommand(bought));
    // The balance is read again here, so a change made while the job was being added is not
    // overwritten.
    money.Set(money.Value() - bought->Cost);
    return bought;
}

} // namespace App::Marketplace::Commands
