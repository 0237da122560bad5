#pragma once

#include "game/frame/TickTimer.h"
#include "game/world/managers/StageExit.h"

#include "engine/di/Inject.h"
#include "engine/rx/CompositeDisposable.h"

#include <vector>

namespace AppData::Entities {
class ITrafficVehicleView;
}
namespace engine::mediator {
class Mediator;
}
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App {
class GameSubjects;
} // namespace App

namespace App::Managers {

// The ambient traffic: one more car every few seconds of simulated time, however many are driving,
// and each car leaves once its drive is over. The main loop ticks it once a step.
class TrafficManager final {
public:
    static constexpr const char* SpawnTimerName = "Traffic Spawn Timer";
    static constexpr float SpawnSeconds = 4.0f;
    static constexpr const char* NoRoad = "traffic needs at least 2 spawn points, no traffic on this stage";

    using Inject = engine::di::Inject<engine::mediator::Mediator&, GameSubjects&, TickTimer::Pool&,
                                      Quillaret::Common::IFeatureLogger&, engine::rx::MessageBus&>;
    TrafficManager(engine::mediator::Mediator& mediator, GameSubjects& gameSubjects,
                   TickTimer::Pool& tickTimer, Quillaret::Common::IFeatureLogger& logger,
                   engine::rx::MessageBus& bus);
    ~TrafficManager();
    TrafficManager(const TrafficManager&) = delete;
    TrafficManager& operator=(const TrafficManager&) = delete;

    // One step: every car drives on, then the cars whose drive is over leave, in list order.
    void Tick();

    // The running spawn timer; null on a stage without a road, and once the stage is left.
    const TickTimer* SpawnTimer() const { return _spawnTimer; }

private:
    void LeaveStage();

    engine::mediator::Mediator& _mediator;
    TickTimer::Pool& _tickTimer;
    std::vector<AppData::Entities::ITrafficVehicleView*>* _trafficVehicles = nullptr;
    TickTimer* _spawnTimer = nullptr;
    // Reused each step so a despawn pass allocates nothing.
    std::vector<AppData::Entities::ITrafficVehicleView*> _finished;
    StageExit _stageExit;
    // Last, so the watches end before what they touch.
    engine::rx::CompositeDisposable _subscriptions;
};

} // namespace App::Managers
