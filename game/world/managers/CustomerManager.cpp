/*
 * Requests customers on a timer of random interval and mirrors the customer collection as pooled
 * views. SpawnTick checks the yard, the lot and the cap, then only sends AddCustomerCommand; a
 * view appears when the collection reports the addition. The cap is recomputed from the three
 * advertising channels whenever one changes. Views are kept by customer id, one for each id.
 * LeaveStage stops the watches and the timer before it returns the views, and runs its teardown
 * once.
 */
#include "game/world/managers/CustomerManager.h"

#include "game/model/configs/AdvertisingConfig.h"
#include "game/model/places/Customer.h"
#include "game/rules/GameState.h"
#include "game/rules/customers/AddCustomerHandler.h"
#include "game/rules/customers/CustomerState.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/shared/SceneLoadMessage.h"

#include "engine/mediator/Mediator.h"
#include "engine/random/IRandom.h"
#include "engine/rx/MessageBus.h"
#include "engine/rx/Operators.h"
#include "engine/text/Rounding.h"

#include <algorithm>

namespace App::Customers {

CustomerManager::CustomerManager(engine::mediator::Mediator& mediator, GameState& gameState,
                                 AppData::Configs::AdvertisingConfig& advertisingConfig,
                                 TickTimer::Pool& tickTimer, CustomerComponent::Pool& customerPool,
                                 engine::random::IRandom& random, engine::rx::MessageBus& bus)
    : _mediator(mediator)
    , _gameState(gameState)
    , _tickTimer(tickTimer)
    , _customerPool(customerPool)
    , _random(random) {
    _customers.reserve(32);
    _sceneLoad = bus.Receive<Quillaret::Common::SceneLoadMessage>().Subscribe(
        [this](const Quillaret::Common::SceneLoadMessage&) { LeaveStage(); });

    auto& customers = _gameState.CustomerState.Customers;
    // Customers already listed get their views here; the watches below deal with later changes.
    for (const auto& customer : customers) {
        SpawnView(customer);
    }
    _subscriptions.Add(
        customers.ObserveAdd().Subscribe([this](const auto& added) { SpawnView(added.Value); }));
    _subscriptions.Add(
        customers.ObserveRemove().Subscribe([this](const auto& removed) { ReturnView(removed.Value); }));
    _subscriptions.Add(customers.ObserveReplace().Subscribe([this](const auto& replaced) {
        // The old view goes back first. If both customers carry the same id, SpawnView would
        // otherwise find the old entry and skip the new customer.
        ReturnView(replaced.OldValue);
        SpawnView(replaced.NewValue);
    }));
    _subscriptions.Add(customers.ObserveReset().Subscribe([this](const auto&) { ReturnAllViews(); }));

    _subscriptions.Add(engine::rx::CombineLatest(advertisingConfig.NewspaperProperty,
                                                 advertisingConfig.TVProperty,
                                                 advertisingConfig.InternetProperty,
                                                 [](float newspaper, float tv, float internet) {
                                                     // The sum is rounded once, after adding: three
                                                     // channels at 0.4 make 1.2 and allow 1 customer,
                                                     // while rounding each first would allow none.
                                                     return engine::text::RoundToEven(
                                                         static_cast<double>(newspaper) + tv + internet);
                                                 })
                           .Subscribe([this](int total) { _totalCustomers = total; }));

    // The first interval is drawn at random too, so the first request waits for it rather than
    // going out at once.
    TickTimer& timer = _tickTimer.Spawn(SpawnTimerName, DrawInterval());
    timer.SetLoop(true).SetOnTimer([this] { SpawnTick(); });
    _customerSpawnTimer = &timer;
}

CustomerManager::~CustomerManager() {
    // Does nothing if a scene load has already run LeaveStage.
    LeaveStage();
}

CustomerComponent* CustomerManager::ViewOf(std::int64_t customerId) const {
    // A plain scan by id; an id without a view falls through to null.
    for (const auto& [id, view] : _customers) {
        if (id == customerId) {
            return view;
        }
    }
    return nullptr;
}

std::vector<std::pair<std::int64_t, CustomerComponent*>>::iterator
CustomerManager::FindView(std::int64_t customerId) {
    return std::find_if(_customers.begin(), _customers.end(),
                        [customerId](const auto& entry) { return entry.first == customerId; });
}

float CustomerManager::DrawInterval() {
    return _random.Range(MinSpawnSeconds, MaxSpawnSeconds);
}

void CustomerManager::SpawnTick() {
    // LeaveStage clears the pointer, so a tick arriving after that does nothing.
    if (_customerSpawnTimer == nullptr) {
        return;
    }
    const auto& yard = _gameState.JunkyardState;
    // Nobody comes to an empty yard or a full lot; the interval waits unchanged for the next try.
    if (yard.FreeParkingSpots.Empty() || yard.JunkVehiclesInYard.Empty()) {
        return;
    }
    // With a total of 5 and 5 customers present nothing is sent, yet a new interval is still drawn
    // below. Customers above a lowered total stay; only new requests stop.
    if (_gameState.CustomerState.Customers.Count() < _totalCustomers) {
        _mediator.Send(Commands::AddCustomerCommand{});
    }
    // The send may have left the stage.
    if (_customerSpawnTimer != nullptr) {
        _customerSpawnTimer->SetIntervalSeconds(DrawInterval());
    }
}

void CustomerManager::SpawnView(const std::shared_ptr<AppData::Entities::Customer>& customer) {
    // A view spawned after LeaveStage would have nobody to return it, so the flag refuses it.
    if (customer == nullptr || _stageLeft) {
        return;
    }
    // A customer listed twice keeps the one view it has.
    if (FindView(customer->Id) != _customers.end()) {
        return;
    }
    _customers.emplace_back(customer->Id, &_customerPool.Spawn(customer));
}

void CustomerManager::ReturnView(const std::shared_ptr<AppData::Entities::Customer>& customer) {
    if (customer == nullptr) {
        return;
    }
    // Looked up by id, so any customer object with that id returns the view; an unknown id is
    // ignored.
    const auto found = FindView(customer->Id);
    if (found == _customers.end()) {
        return;
    }
    CustomerComponent* view = found->second;
    // Forgotten before it goes back, so a view handed out again is never returned for an old customer.
    _customers.erase(found);
    _customerPool.Despawn(*view);
}

void CustomerManager::ReturnAllViews() {
    // Taken from the back, with the list checked afresh each turn, so no iterator is held across a
    // despawn.
    while (!_customers.empty()) {
        CustomerComponent* view = _customers.back().second;
        _customers.pop_back();
        _customerPool.Despawn(*view);
    }
}

void CustomerManager::LeaveStage() {
    if (_stageLeft) {
        return;
    }
    // Set before the teardown, so that SpawnView refuses new views and a nested call returns at
    // once.
    _stageLeft = true;
    _sceneLoad.Dispose();
    // Ended before the views go back, so a collection change during the teardown reaches no
    // handler here.
    _subscriptions.Dispose();
    // The timer's action and the views point at this manager's stage; neither may outlive it.
    if (_customerSpawnTimer != nullptr && _tickTimer.IsActive(*_customerSpawnTimer)) {
        _tickTimer.Despawn(*_customerSpawnTimer);
    }
    _customerSpawnTimer = nullptr;
    ReturnAllViews();
}

} // namespace App::Customers
