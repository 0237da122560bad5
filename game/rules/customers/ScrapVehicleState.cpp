/*
 * Keeps the truck views borrowed from the pool, listed in ScrapTrucks from spawn until just before
 * despawn. ScrapTrucksWaiting is filled from outside, so both ways of removing a truck clear it
 * there before the view goes back. The scene load message and the destructor both lead to
 * LeaveStage, which does its work once.
 */
#include "game/rules/customers/ScrapVehicleState.h"

#include "game/model/places/ScrapVehicle.h"
#include "game/shared/SceneLoadMessage.h"

#include "engine/rx/MessageBus.h"

#include <memory>

namespace App::Customers {

ScrapVehicleState::ScrapVehicleState(AppData::Entities::IScrapVehicleViews& scrapVehiclePool,
                                     engine::rx::MessageBus& bus)
    : _scrapVehiclePool(scrapVehiclePool) {
    // One truck at a time is the rule; a little room keeps a late one from allocating.
    ScrapTrucks.Reserve(4);
    ScrapTrucksWaiting.Reserve(4);
    _sceneLoad = bus.Receive<Quillaret::Common::SceneLoadMessage>().Subscribe(
        [this](const Quillaret::Common::SceneLoadMessage&) { LeaveStage(); });
}

ScrapVehicleState::~ScrapVehicleState() {
    LeaveStage();
}

AppData::Entities::IScrapVehicleView&
ScrapVehicleState::AddScrapVehicle(AppData::Entities::ScrapVehicle vehicle) {
    AppData::Entities::IScrapVehicleView& truck =
        _scrapVehiclePool.SpawnView(std::make_shared<AppData::Entities::ScrapVehicle>(vehicle));
    ScrapTrucks.Add(&truck);
    return truck;
}

void ScrapVehicleState::DeleteScrapVehicle(AppData::Entities::IScrapVehicleView& vehicle) {
    // Stops a second delete of the same truck from despawning its view twice.
    if (!ScrapTrucks.Remove(&vehicle)) {
        return;
    }
    // A truck handed out again must not show up as already waiting.
    ScrapTrucksWaiting.Remove(&vehicle);
    _scrapVehiclePool.DespawnView(vehicle);
}

void ScrapVehicleState::LeaveStage() {
    if (_stageLeft) {
        return;
    }
    // Set before the lists change, so a nested call returns at once.
    _stageLeft = true;
    _sceneLoad.Dispose();
    ScrapTrucksWaiting.Clear();
    // Each truck leaves the list before its view is despawned, so the list never holds a returned
    // one. With A and B listed, B goes first.
    while (!ScrapTrucks.Empty()) {
        AppData::Entities::IScrapVehicleView* truck = ScrapTrucks[ScrapTrucks.Count() - 1];
        ScrapTrucks.RemoveAt(ScrapTrucks.Count() - 1);
        _scrapVehiclePool.DespawnView(*truck);
    }
}

} // namespace App::Customers
