#pragma once

#include "game/frame/TickTimer.h"
#include "game/model/places/IScrapVehicleView.h"
#include "game/world/forklift/ForkliftBehavior.h"
#include "game/world/managers/SpawnedViews.h"
#include "game/world/managers/StageExit.h"
#include "game/world/towtruck/TowTruckBehavior.h"
#include "game/world/yard/CashierComponent.h"

#include "engine/di/Inject.h"
#include "engine/rx/CompositeDisposable.h"

#include <cstdint>
#include <vector>

namespace AppData::Configs {
class CheckoutConfig;
}
namespace engine::mediator {
class Mediator;
}

namespace App {
class GameState;
class ScrapVehicleBehavior;
struct SceneComponentSettings;
template <typename T>
class IIdGenerator;
} // namespace App
namespace App::Customers {
class ScrapVehicleState;
}

namespace App::Managers {

// The yard's machines and desks in the scene, and its scrap trucks: a view for every tow truck,
// forklift and checkout cashier (those of the save and each one hired later), the checkout dressed
// for its level, a scrap truck called when the pickup pile holds cubes, and finished trucks sent
// away. The main loop ticks it once a step.
class JunkyardManager final {
public:
    static constexpr const char* ScrapPickupTimerName = "Junkyard Scrap Pickup Timer";
    static constexpr float ScrapPickupSeconds = 60.0f;

    using Inject =
        engine::di::Inject<engine::mediator::Mediator&, GameState&, AppData::Configs::CheckoutConfig&,
                           SceneComponentSettings&, IIdGenerator<std::int64_t>&, TickTimer::Pool&,
                           CashierComponent::CheckoutPool&, ForkliftBehavior::Pool&, TowTruckBehavior::Pool&,
                           engine::rx::MessageBus&>;
    JunkyardManager(engine::mediator::Mediator& mediator, GameState& gameState,
                    AppData::Configs::CheckoutConfig& checkoutConfig, SceneComponentSettings& sceneComponents,
                    IIdGenerator<std::int64_t>& idGenerator, TickTimer::Pool& tickTimer,
                    CashierComponent::CheckoutPool& cashierPool, ForkliftBehavior::Pool& forkliftPool,
                    TowTruckBehavior::Pool& towTruckPool, engine::rx::MessageBus& bus);
    ~JunkyardManager();
    JunkyardManager(const JunkyardManager&) = delete;
    JunkyardManager& operator=(const JunkyardManager&) = delete;

    // One step: every scrap truck drives on, then the trucks marked for removal leave, in list order.
    void Tick();

    const std::vector<TowTruckBehavior*>& TowTrucks() const { return _towTrucks.Views(); }
    const std::vector<ForkliftBehavior*>& Forklifts() const { return _forklifts.Views(); }
    const std::vector<CashierComponent*>& Cashiers() const { return _cashiers.Views(); }
    // Null once the stage is left.
    const TickTimer* ScrapPickupTimer() const { return _scrapPickupTimer; }

private:
    void ScrapPickupTick();
    void LeaveStage();

    engine::mediator::Mediator& _mediator;
    SceneComponentSettings& _sceneComponents;
    Customers::ScrapVehicleState& _scrapVehicleState;
    GameState& _gameState;
    IIdGenerator<std::int64_t>& _idGenerator;
    TickTimer::Pool& _tickTimer;
    SpawnedViews<TowTruckBehavior::Pool, TowTruckBehavior> _towTrucks;
    SpawnedViews<ForkliftBehavior::Pool, ForkliftBehavior> _forklifts;
    SpawnedViews<CashierComponent::CheckoutPool, CashierComponent> _cashiers;
    TickTimer* _scrapPickupTimer = nullptr;
    // Reused each step so a despawn pass allocates nothing.
    std::vector<AppData::Entities::IScrapVehicleView*> _finished;
    StageExit _stageExit;
    // Last, so the watches end before what they touch.
    engine::rx::CompositeDisposable _subscriptions;
};

} // namespace App::Managers
