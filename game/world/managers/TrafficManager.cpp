/*
 * Asks for cars on a looping timer, drives those in a shared list and asks for the removal of
 * those no longer alive. The list comes from the game subjects and is only borrowed, so spawning
 * and despawning go through mediator commands.
 */
#include "game/world/managers/TrafficManager.h"

#include "game/rules/GameSubjects.h"
#include "game/rules/traffic/DespawnTrafficHandler.h"
#include "game/rules/traffic/SpawnTrafficHandler.h"
#include "game/shared/IFeatureLogger.h"
#include "game/world/traffic/TrafficVehicle.h"

#include "engine/mediator/Mediator.h"

namespace App::Managers {

namespace {
// Room set aside up front, not a limit: the vector grows if more cars finish in one step.
constexpr std::size_t ExpectedTraffic = 32;
}

TrafficManager::TrafficManager(engine::mediator::Mediator& mediator, GameSubjects& gameSubjects,
                               TickTimer::Pool& tickTimer, Quillaret::Common::IFeatureLogger& logger,
                               engine::rx::MessageBus& bus)
    : _mediator(mediator)
    , _tickTimer(tickTimer)
    , _stageExit(bus, [this] { LeaveStage(); }) {
    _finished.reserve(ExpectedTraffic);
    _subscriptions.Add(gameSubjects.TrafficVehicles().Subscribe(
        [this](std::vector<AppData::Entities::ITrafficVehicleView*>* vehicles) {
            _trafficVehicles = vehicles;
        }));
    // A car needs a point to enter at and another to drive to.
    const std::vector<glm::vec3>* spawns = gameSubjects.TrafficSpawns().Value();
    // With no list or a single point the timer never starts and _spawnTimer stays null, yet Tick
    // still drives any cars in the list.
    if (spawns == nullptr || spawns->size() < 2) {
        logger.Warning(NoRoad);
        return;
    }
    TickTimer& timer = _tickTimer.Spawn(SpawnTimerName, SpawnSeconds);
    timer.SetLoop(true).SetOnTimer([this] { _mediator.Send(Traffic::Commands::SpawnTrafficCommand{}); });
    _spawnTimer = &timer;
}

TrafficManager::~TrafficManager() {
    _stageExit.Leave();
}

void TrafficManager::LeaveStage() {
    // Must come before the list pointer is cleared, or a newly published list could set it again.
    _subscriptions.Dispose();
    if (_spawnTimer != nullptr && _tickTimer.IsActive(*_spawnTimer)) {
        _tickTimer.Despawn(*_spawnTimer);
    }
    _spawnTimer = nullptr;
    // The cars are the traffic state's; they go back with the scene.
    _trafficVehicles = nullptr;
}

void TrafficManager::Tick() {
    // Null until a list is published and again after LeaveStage, so this one test also stops ticks
    // on a stage already left.
    if (_trafficVehicles == nullptr) {
        return;
    }
    auto& vehicles = *_trafficVehicles;
    // Walks by index because a car appended during a tick may move the vector's storage, which
    // would break an iterator.
    for (std::size_t i = 0; i < vehicles.size(); ++i) {
        vehicles[i]->Tick();
    }
    // A snapshot, since each despawn removes the car from the list being walked.
    _finished.clear();
    for (AppData::Entities::ITrafficVehicleView* vehicle : vehicles) {
        if (!vehicle->IsAlive()) {
            _finished.push_back(vehicle);
        }
    }
    for (AppData::Entities::ITrafficVehicleView* vehicle : _finished) {
        _mediator.Send(Traffic::Commands::DespawnTrafficCommand(vehicle));
    }
    _finished.clear();
}

} // namespace App::Managers
