#pragma once

#include "game/model/places/IScrapVehicleView.h"

#include "engine/di/Inject.h"
#include "engine/rx/ReactiveCollection.h"
#include "engine/rx/Subscription.h"

namespace AppData::Entities {
struct ScrapVehicle;
}
namespace engine::rx {
class MessageBus;
}

namespace App::Customers {

// The scrap trucks in the scene; nothing here is saved.
class ScrapVehicleState {
public:
    using TruckList = engine::rx::ReactiveCollection<AppData::Entities::IScrapVehicleView*>;

    using Inject = engine::di::Inject<AppData::Entities::IScrapVehicleViews&, engine::rx::MessageBus&>;
    ScrapVehicleState(AppData::Entities::IScrapVehicleViews& scrapVehiclePool, engine::rx::MessageBus& bus);
    ~ScrapVehicleState();
    ScrapVehicleState(const ScrapVehicleState&) = delete;
    ScrapVehicleState& operator=(const ScrapVehicleState&) = delete;

    // Every truck in the scene, in the order they came; the junkyard manager ticks them.
    TruckList ScrapTrucks;
    // Trucks standing at the pickup, not yet collected: each at most once.
    TruckList ScrapTrucksWaiting;

    // Spawns a truck for that load record and lists it.
    AppData::Entities::IScrapVehicleView& AddScrapVehicle(AppData::Entities::ScrapVehicle vehicle);
    // Returns a listed truck to its pool; a truck that is not listed is left alone.
    void DeleteScrapVehicle(AppData::Entities::IScrapVehicleView& vehicle);

private:
    // The stage is left: the trucks go back while their scene still stands.
    void LeaveStage();

    AppData::Entities::IScrapVehicleViews& _scrapVehiclePool;
    bool _stageLeft = false;
    engine::rx::Subscription _sceneLoad;
};

} // namespace App::Customers
