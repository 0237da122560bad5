/*
 * Turns game state into scene views and mediator commands. The constructor takes views from the
 * pools, follows the state for later additions and starts a looping timer that asks for a scrap
 * truck. Tick then drives the trucks listed in the scrap vehicle state and asks for the finished
 * ones to be deleted; the list is changed here only through commands. LeaveStage undoes the
 * constructor's work, and from then on Tick does nothing.
 */
#include "game/world/managers/JunkyardManager.h"

#include "game/model/configs/CheckoutConfig.h"
#include "game/model/jobs/ForkLift.h"
#include "game/model/jobs/TowTruck.h"
#include "game/model/layout/SceneComponentSettings.h"
#include "game/model/places/Cashier.h"
#include "game/model/places/ScrapVehicle.h"
#include "game/rules/GameState.h"
#include "game/rules/customers/AddScrapVehicleHandler.h"
#include "game/rules/customers/DeleteScrapVehicleHandler.h"
#include "game/rules/customers/ScrapVehicleState.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/servicearea/ServiceAreaState.h"
#include "game/shared/IIdGenerator.h"
#include "game/world/managers/SceneVariants.h"
#include "game/world/traffic/ScrapVehicleBehavior.h"

#include "engine/mediator/Mediator.h"

namespace App::Managers {

// What starts here is undone in LeaveStage, so a further view set, watch or timer needs its
// counterpart there.
JunkyardManager::JunkyardManager(engine::mediator::Mediator& mediator, GameState& gameState,
                                 AppData::Configs::CheckoutConfig& checkoutConfig,
                                 SceneComponentSettings& sceneComponents,
                                 IIdGenerator<std::int64_t>& idGenerator, TickTimer::Pool& tickTimer,
                                 CashierComponent::CheckoutPool& cashierPool,
                                 ForkliftBehavior::Pool& forkliftPool, TowTruckBehavior::Pool& towTruckPool,
                                 engine::rx::MessageBus& bus)
    : _mediator(mediator)
    , _sceneComponents(sceneComponents)
    , _scrapVehicleState(gameState.ScrapVehicleState)
    , _gameState(gameState)
    , _idGenerator(idGenerator)
    , _tickTimer(tickTimer)
    , _towTrucks(towTruckPool)
    , _forklifts(forkliftPool)
    , _cashiers(cashierPool)
    , _stageExit(bus, [this] { LeaveStage(); }) {
    // At most one truck drives at a time, and its removal pass needs no room beyond that.
    _finished.reserve(4);
    auto& serviceArea = gameState.ServiceAreaState;
    _towTrucks.SpawnForEach(serviceArea.TowTrucks, _subscriptions);
    _forklifts.SpawnForEach(serviceArea.ForkLifts, _subscriptions);
    // A scene without checkout dressing has nothing to follow.
    if (_sceneComponents.Checkout.has_value()) {
        _subscriptions.Add(checkoutConfig.CheckoutLevel.Subscribe([this](std::int32_t level) {
            if (_sceneComponents.Checkout.has_value()) {
                ApplyLevel(*_sceneComponents.Checkout, level);
            }
        }));
    }
    _cashiers.SpawnForEach(gameState.JunkyardState.Cashiers, _subscriptions);

    // The pointer is kept so LeaveStage can hand the timer back to its pool.
    TickTimer& timer = _tickTimer.Spawn(ScrapPickupTimerName, ScrapPickupSeconds);
    timer.SetLoop(true).SetOnTimer([this] { ScrapPickupTick(); });
    _scrapPickupTimer = &timer;
}

JunkyardManager::~JunkyardManager() {
    // LeaveStage uses the members, so it has to run here, before they are destroyed; after a scene
    // load this call does nothing.
    _stageExit.Leave();
}

void JunkyardManager::LeaveStage() {
    // The watches end before the views go back, so a machine or cashier added meanwhile cannot
    // spawn a new view.
    _subscriptions.Dispose();
    if (_scrapPickupTimer != nullptr && _tickTimer.IsActive(*_scrapPickupTimer)) {
        _tickTimer.Despawn(*_scrapPickupTimer);
    }
    _scrapPickupTimer = nullptr;
    _towTrucks.ReturnAll();
    _forklifts.ReturnAll();
    _cashiers.ReturnAll();
}

// A pile is looked at only when the timer fires: with rounds at 60 and 120 seconds, cubes that
// arrive at 70 get their truck at 120, provided none is out by then.
void JunkyardManager::ScrapPickupTick() {
    // One truck at a time: a pile that fills while a truck is out waits for the next round.
    if (_gameState.JunkyardState.ScrapCubesInPickupPile.Empty() || !_scrapVehicleState.ScrapTrucks.Empty()) {
        return;
    }
    AppData::Entities::ScrapVehicle offer;
    offer.Id = _idGenerator.GenerateId();
    _mediator.Send(Customers::Commands::AddScrapVehicleCommand(offer));
}

void JunkyardManager::Tick() {
    if (_stageExit.Left()) {
        return;
    }
    const auto& trucks = _scrapVehicleState.ScrapTrucks;
    // The count is read again on each pass, so a truck appended while another drives still gets
    // its tick in this step.
    for (int i = 0; i < trucks.Count(); ++i) {
        trucks[i]->Tick();
    }
    // A snapshot, since each delete removes the truck from the list being walked.
    _finished.clear();
    for (AppData::Entities::IScrapVehicleView* truck : trucks) {
        if (truck->Finished()) {
            _finished.push_back(truck);
        }
    }
    // If the first and third of three trucks are finished, their deletes go out in that order and
    // the second stays.
    for (AppData::Entities::IScrapVehicleView* truck : _finished) {
        _mediator.Send(Customers::Commands::DeleteScrapVehicleCommand(truck));
    }
    // Keeps no pointer to a deleted truck between steps, while the vector holds on to its
    // capacity.
    _finished.clear();
}

} // namespace App::Managers
