#pragma once

#include "game/frame/TickTimer.h"
#include "game/world/barnfind/BarnFindBehavior.h"

#include "engine/di/Inject.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/MessageBus.h"
#include "engine/rx/Subscription.h"

#include <memory>
#include <vector>

namespace AppData::Configs {
class BarnFindConfig;
}
namespace AppData::Entities {
class BarnFindAD;
}
namespace App::Tutorial {
class TutorialState;
}
namespace engine::mediator {
class Mediator;
}

namespace App::BarnFind {

class BarnFindState;

// Brings barn finds one at a time: a new offer every eagle-eye interval while none is on its way or
// waiting, and a truck in the scene for every offer that exists. Starts once the tutorial is over
// (at once on a stage without one).
class BarnFindManager {
public:
    static constexpr const char* SpawnTimerName = "Barn Find Spawn Timer";
    // How soon a spawn tick that found an open offer tries again.
    static constexpr float RetrySeconds = 1.0f;

    using Inject =
        engine::di::Inject<engine::mediator::Mediator&, BarnFindState&, AppData::Configs::BarnFindConfig&,
                           TickTimer::Pool&, Tutorial::TutorialState&, BarnFindBehavior::Pool&,
                           engine::rx::MessageBus&>;
    BarnFindManager(engine::mediator::Mediator& mediator, BarnFindState& barnFindState,
                    AppData::Configs::BarnFindConfig& barnFindConfig, TickTimer::Pool& tickTimer,
                    Tutorial::TutorialState& tutorialState, BarnFindBehavior::Pool& truckPool,
                    engine::rx::MessageBus& bus);
    ~BarnFindManager();
    BarnFindManager(const BarnFindManager&) = delete;
    BarnFindManager& operator=(const BarnFindManager&) = delete;

    // The running spawn timer; null until the spawner has started.
    const TickTimer* SpawnTimer() const { return _spawnTimer; }
    // The trucks of the offers that exist, in the order they were spawned.
    const std::vector<BarnFindBehavior*>& Trucks() const { return _trucks; }

private:
    void StartBarnFindSpawner();
    void SpawnTick();
    void SpawnTruck(const std::shared_ptr<AppData::Entities::BarnFindAD>& barnFind);
    void ReturnTruck(const std::shared_ptr<AppData::Entities::BarnFindAD>& barnFind);
    void ReturnAllTrucks();
    // The stage is left: the timer and the trucks go back while their scene still stands.
    void LeaveStage();

    engine::mediator::Mediator& _mediator;
    TickTimer::Pool& _tickTimer;
    BarnFindState& _barnFindState;
    AppData::Configs::BarnFindConfig& _barnFindConfig;
    BarnFindBehavior::Pool& _truckPool;
    TickTimer* _spawnTimer = nullptr;
    float _barnFindSpawnTimer = 0.0f;
    std::vector<BarnFindBehavior*> _trucks;
    bool _stageLeft = false;
    engine::rx::Subscription _sceneLoad;
    // Last, so the watches end before what they touch.
    engine::rx::CompositeDisposable _subscriptions;
};

} // namespace App::BarnFind
