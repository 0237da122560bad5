#include "game/rules/jobs/CancelTowTruckJobHandler.h"

#include "game/model/jobs/TowTruckJob.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/rules/GameState.h"
#include "game/rules/StageState.h"
#include "game/rules/jobs/JobsState.h"
#include "game/rules/jobs/RemoveJobHandler.h"
#include "game/rules/marketplace/MarketplaceState.h"
#include "game/shared/IFeatureLogger.h"

#include "engine/mediator/Mediator.h"
#include "engine/text/Format.h"

#include <string>

namespace App::Jobs::Commands {

namespace {

// Barn finds and reward vehicles came for free, so cancelling them gives nothing back.
bool WasBought(const AppData::Entities::JunkVehicle& vehicle) {
    return vehicle.Category == Save::JunkVehicleCategory::JunkVehicle &&
           dynamic_cast<const AppData::Entities::BarnFindJunkVehicle*>(&vehicle) == nullptr;
}

} // namespace

CancelTowTruckJobHandler::CancelTowTruckJobHandler(Quillaret::Common::IFeatureLogger& logger,
                                                   engine::mediator::Mediator& mediator, GameState& gameState)
    : _logger(logger)
    , _mediator(mediator)
    , _gameState(gameState) {}

bool CancelTowTruckJobHandler::Handle(const CancelTowTruckJobCommand& command) {
    const auto& job = command.TowTruckJob;
    // A pickup under way is delivered, and a closed one is gone: only a waiting pickup can be called off.
    if (job == nullptr || !_gameState.JobsState.TowTruckJobs.Contains(job)) {
        _logger.Warning(engine::text::Format("cannot cancel pickup {0}; it is not waiting for a tow truck",
                                             job != nullptr ? job->Id : 0));
        return false;
    }
    // Closed here rather than as a finished pickup, which would count the vehicle as picked up.
    _mediator.Send(RemoveJobCommand(job->Id));
    _gameState.MarketplaceState.JunkPickupList.Remove(job);

    const auto& vehicle = job->JunkVehicle;
    const float refund = vehicle != nullptr && WasBought(*vehicle) ? vehicle->Cost : 0.0f;
    auto& money = _gameState.StageState.Money;
    const float oldMoney = money.Value();
    money.Set(oldMoney + refund);
    std::string line = "canceled pickup ";
    line += vehicle != nullptr ? vehicle->Name : std::string();
    line += engine::text::Format("refunded={0:N0}", refund);
    line += engine::text::Format("oldMoney={0:N0} newMoney={1:N0}", oldMoney, money.Value());
    _logger.Trace(line);
    return true;
}

} // namespace App::Jobs::Commands
