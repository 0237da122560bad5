#include "game/rules/customers/ScrapVehicleState.h"

#include "game/shared/SceneLoadMessage.h"
#include "game/model/places/ScrapVehicle.h"

#include "engine/rx/MessageBus.h"

#include <memory>

namespace App::Customers {

ScrapVehicleState::ScrapVehicleState(ScrapVehicleBehavior::Pool& scrapVehiclePool,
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

ScrapVehicleBehavior& ScrapVehicleState::AddScrapVehicle(AppData::Entities::ScrapVehicle vehicle) {
    ScrapVehicleBehavior& truck =
        _scrapVehiclePool.Spawn(std::make_shared<AppData::Entities::ScrapVehicle>(vehicle));
    ScrapTrucks.Add(&truck);
    return truck;
}

void ScrapVehicleState::DeleteScrapVehicle(ScrapVehicleBehavior& vehicle) {
    if (!ScrapTrucks.Remove(&vehicle)) {
        return;
    }
    // A truck handed out again must not show up as already waiting.
    ScrapTrucksWaiting.Remove(&vehicle);
    _scrapVehiclePool.Despawn(vehicle);
}

void ScrapVehicleState::LeaveStage() {
    if (_stageLeft) {
        return;
    }
    _stageLeft = true;
    _sceneLoad.Dispose();
    ScrapTrucksWaiting.Clear();
    while (!ScrapTrucks.Empty()) {
        ScrapVehicleBehavior* truck = ScrapTrucks[ScrapTrucks.Count() - 1];
        ScrapTrucks.RemoveAt(ScrapTrucks.Count() - 1);
        _scrapVehiclePool.Despawn(*truck);
    }
}

} // namespace App::Customers
