#pragma once

#include "game/frame/TickTimer.h"
#include "game/world/CustomerComponent.h"

#include "engine/di/Inject.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/Subscription.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace AppData::Configs {
class AdvertisingConfig;
}
namespace AppData::Entities {
class Customer;
}
namespace App {
class GameState;
}
namespace engine::mediator {
class Mediator;
}
namespace engine::random {
class IRandom;
}
namespace engine::rx {
class MessageBus;
}

namespace App::Customers {

// Brings the customers: one every 1 to 2 simulated seconds while the yard has a vehicle and the lot a
// free spot, up to the advertising channels' total, and a view in the scene for every customer.
class CustomerManager {
public:
    static constexpr const char* SpawnTimerName = "Customer Spawn Timer";
    static constexpr float MinSpawnSeconds = 1.0f;
    static constexpr float MaxSpawnSeconds = 2.0f;

    using Inject =
        engine::di::Inject<engine::mediator::Mediator&, GameState&, AppData::Configs::AdvertisingConfig&,
                           TickTimer::Pool&, CustomerComponent::Pool&, engine::random::IRandom&,
                           engine::rx::MessageBus&>;
    CustomerManager(engine::mediator::Mediator& mediator, GameState& gameState,
                    AppData::Configs::AdvertisingConfig& advertisingConfig, TickTimer::Pool& tickTimer,
                    CustomerComponent::Pool& customerPool, engine::random::IRandom& random,
                    engine::rx::MessageBus& bus);
    ~CustomerManager();
    CustomerManager(const CustomerManager&) = delete;
    CustomerManager& operator=(const CustomerManager&) = delete;

    // The most customers allowed at once.
    int TotalCustomers() const { return _totalCustomers; }
    // The running spawn timer; null once the stage is left.
    const TickTimer* SpawnTimer() const { return _customerSpawnTimer; }
    // The view of a customer on the stage, or null.
    CustomerComponent* ViewOf(std::int64_t customerId) const;

private:
    void SpawnTick();
    void SpawnView(const std::shared_ptr<AppData::Entities::Customer>& customer);
    void ReturnView(const std::shared_ptr<AppData::Entities::Customer>& customer);
    void ReturnAllViews();
    std::vector<std::pair<std::int64_t, CustomerComponent*>>::iterator FindView(std::int64_t customerId);
    float DrawInterval();
    // The stage is left: the timer and the views go back while their scene still stands.
    void LeaveStage();

    engine::mediator::Mediator& _mediator;
    GameState& _gameState;
    TickTimer::Pool& _tickTimer;
    CustomerComponent::Pool& _customerPool;
    engine::random::IRandom& _random;
    TickTimer* _customerSpawnTimer = nullptr;
    // Customer id -> view; a few dozen at most, kept flat so a visit allocates nothing.
    std::vector<std::pair<std::int64_t, CustomerComponent*>> _customers;
    int _totalCustomers = 0;
    bool _stageLeft = false;
    engine::rx::Subscription _sceneLoad;
    // Last, so the watches end before what they touch.
    engine::rx::CompositeDisposable _subscriptions;
};

} // namespace App::Customers
