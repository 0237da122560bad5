/*
 * Turns a repeating timer into requests for barn finds, and changes in the barn find collection
 * into trucks. The timer only sends AddBarnFindCommand; trucks follow from the collection's add,
 * remove, replace and reset events, so the two halves meet in BarnFindState. The spawner starts
 * when the tutorial flag is false. LeaveStage undoes all of it once, on a scene load or in the
 * destructor.
 */
#include "game/world/managers/BarnFindManager.h"

#include "game/model/configs/BarnFindConfig.h"
#include "game/model/places/BarnFindAD.h"
#include "game/rules/barnfind/AddBarnFindHandler.h"
#include "game/rules/barnfind/BarnFindState.h"
#include "game/rules/tutorial/TutorialState.h"
#include "game/shared/SceneLoadMessage.h"

#include "engine/mediator/Mediator.h"

#include <algorithm>

namespace App::BarnFind {

BarnFindManager::BarnFindManager(engine::mediator::Mediator& mediator, BarnFindState& barnFindState,
                                 AppData::Configs::BarnFindConfig& barnFindConfig, TickTimer::Pool& tickTimer,
                                 Tutorial::TutorialState& tutorialState, BarnFindBehavior::Pool& truckPool,
                                 engine::rx::MessageBus& bus)
    : _mediator(mediator)
    , _tickTimer(tickTimer)
    , _barnFindState(barnFindState)
    , _barnFindConfig(barnFindConfig)
    , _truckPool(truckPool) {
    _trucks.reserve(4);
    _sceneLoad = bus.Receive<Quillaret::Common::SceneLoadMessage>().Subscribe(
        [this](const Quillaret::Common::SceneLoadMessage&) { LeaveStage(); });
    auto& barnFinds = _barnFindState.BarnFinds;
    _subscriptions.Add(
        barnFinds.ObserveAdd().Subscribe([this](const auto& added) { SpawnTruck(added.Value); }));
    _subscriptions.Add(
        barnFinds.ObserveRemove().Subscribe([this](const auto& removed) { ReturnTruck(removed.Value); }));
    _subscriptions.Add(barnFinds.ObserveReplace().Subscribe([this](const auto& replaced) {
        ReturnTruck(replaced.OldValue);
        SpawnTruck(replaced.NewValue);
    }));
    _subscriptions.Add(barnFinds.ObserveReset().Subscribe([this](const auto&) { ReturnAllTrucks(); }));
    // Subscribed after the collection watches, so the offer requested by StartBarnFindSpawner
    // finds SpawnTruck already listening.
    _subscriptions.Add(tutorialState.TutorialEnabled.Subscribe([this](bool enabled) {
        if (!enabled) {
            StartBarnFindSpawner();
        }
    }));
}

BarnFindManager::~BarnFindManager() {
    LeaveStage();
}

void BarnFindManager::LeaveStage() {
    if (_stageLeft) {
        return;
    }
    // Set before the teardown, so a second call, such as the destructor's after a scene load, does
    // nothing.
    _stageLeft = true;
    _sceneLoad.Dispose();
    _subscriptions.Dispose();
    // The timer's action and the trucks point at this manager's stage; neither may outlive it.
    if (_spawnTimer != nullptr && _tickTimer.IsActive(*_spawnTimer)) {
        _tickTimer.Despawn(*_spawnTimer);
    }
    _spawnTimer = nullptr;
    ReturnAllTrucks();
}

void BarnFindManager::StartBarnFindSpawner() {
    // The tutorial flag may turn false more than once; a second timer would double the finds.
    if (_spawnTimer != nullptr) {
        return;
    }
    const auto& interval = _barnFindConfig.EagleEyeProperty;
    // Kept apart from the timer's own interval, because SpawnTick shortens that one while it
    // retries.
    _barnFindSpawnTimer = interval.Value();
    TickTimer& timer = _tickTimer.Spawn(SpawnTimerName, _barnFindSpawnTimer);
    timer.SetLoop(true).SetOnTimer([this] { SpawnTick(); });
    _spawnTimer = &timer;
    // The first offer is requested now; the timer would bring it only after a whole interval.
    _mediator.Send(Commands::AddBarnFindCommand{});
    _subscriptions.Add(interval.Subscribe([this](float seconds) {
        _barnFindSpawnTimer = seconds;
        if (_spawnTimer != nullptr) {
            _spawnTimer->SetIntervalSeconds(seconds);
        }
    }));
}

void BarnFindManager::SpawnTick() {
    // LeaveStage clears _spawnTimer, so a tick arriving after that requests nothing.
    if (_spawnTimer == nullptr) {
        return;
    }
    // With an interval of 60, a tick that meets an open offer retries every second. The first tick
    // that finds none puts the 60 back and sends the command.
    if (_barnFindState.HasOpenBarnFind()) {
        _spawnTimer->SetIntervalSeconds(RetrySeconds);
        return;
    }
    _spawnTimer->SetIntervalSeconds(_barnFindSpawnTimer);
    _mediator.Send(Commands::AddBarnFindCommand{});
}

void BarnFindManager::SpawnTruck(const std::shared_ptr<AppData::Entities::BarnFindAD>& barnFind) {
    if (barnFind == nullptr) {
        return;
    }
    _trucks.push_back(&_truckPool.Spawn(barnFind));
}

void BarnFindManager::ReturnTruck(const std::shared_ptr<AppData::Entities::BarnFindAD>& barnFind) {
    // Trucks are matched by the offer's pointer, so an equal but separate offer object finds no
    // truck.
    const auto found = std::find_if(_trucks.begin(), _trucks.end(), [&](const BarnFindBehavior* truck) {
        return truck->BarnFind == barnFind;
    });
    if (found == _trucks.end()) {
        return;
    }
    BarnFindBehavior* truck = *found;
    // Forgotten before it goes back, so a truck handed out again is never returned for an old offer.
    _trucks.erase(found);
    _truckPool.Despawn(*truck);
}

void BarnFindManager::ReturnAllTrucks() {
    // Each truck leaves the list before it is despawned, and the list is checked afresh every
    // turn.
    while (!_trucks.empty()) {
        BarnFindBehavior* truck = _trucks.back();
        _trucks.pop_back();
        _truckPool.Despawn(*truck);
    }
}

} // namespace App::BarnFind
