/*
 * Drives a pooled scrap truck from a road end to the pickup point and back home. Spawn resets the
 * trip and starts the first drive, Tick advances it, and changes of the path finder's completed
 * flag reach OnTravelCompleted. Collecting the scrap starts the return, and the arrival at home
 * marks the truck for despawn. The flags _collected and _drivingHome tell the two arrivals apart.
 */
#include "game/world/traffic/ScrapVehicleBehavior.h"

#include "game/model/layout/SceneComponentSettings.h"
#include "game/model/layout/SceneMarkers.h"
#include "game/model/places/ScrapVehicle.h"
#include "game/rules/GameSubjects.h"
#include "game/rules/customers/ScrapVehicleWaitingHandler.h"
#include "game/shared/IFeatureLogger.h"
#include "game/world/agents/AgentWiring.h"
#include "game/world/agents/VehiclePathFinderComponent.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/mediator/Mediator.h"
#include "engine/random/IRandom.h"

#include <utility>

namespace App {

ScrapVehicleBehavior::ScrapVehicleBehavior() = default;
ScrapVehicleBehavior::~ScrapVehicleBehavior() = default;

void ScrapVehicleBehavior::Init(engine::mediator::Mediator& mediator, GameSubjects& gameSubjects,
                                SceneComponentSettings& sceneComponents, SettingsState& settings,
                                IIdGenerator<std::int64_t>& ids, engine::nav::IWaypointGraphs* graphs,
                                engine::random::IRandom& random, Quillaret::Common::IFeatureLogger& logger) {
    InitBehaviorEntity(settings);
    _mediator = &mediator;
    _random = &random;
    _logger = &logger;
    PathFinder = &OwnPathFinder<VehiclePathFinderComponent>(*this, GraphTag, ids, settings, graphs);
    if (sceneComponents.ScrapPickupComponent != nullptr) {
        _pickupPoint = sceneComponents.ScrapPickupComponent->GetTransform().Position();
    } else {
        logger.Warning(NoPickup);
        _pickupPoint = _transform->Position();
    }
    // Keeps a pointer to the published list, not a copy, so the list must stay alive while trucks
    // can spawn. PlaceAtStart reads it at each spawn.
    _subscriptions.Add(gameSubjects.TrafficSpawns().Subscribe(
        [this](const std::vector<glm::vec3>* const& points) { _spawnPoints = points; }));
    _subscriptions.Add(
        gameSubjects.ScrapCollected().Subscribe([this](AppData::Entities::IScrapVehicleView* const& truck) {
            // The event carries an interface pointer, so this object is compared as the same
            // interface. The _spawned test keeps a pooled, inactive truck from setting off.
            if (truck == static_cast<AppData::Entities::IScrapVehicleView*>(this) && _spawned) {
                PathFinder->TravelTo(Home);
            }
        }));
    _subscriptions.Add(PathFinder->TravelCompleted().Subscribe(
        [this](const bool& completed) { OnTravelCompleted(completed); }));
}

// A false value means a drive has begun, a true value that it has ended. _drivingHome is set when
// false arrives with _collected already true, so collection has to be recorded before the return
// drive starts.
void ScrapVehicleBehavior::OnTravelCompleted(bool completed) {
    if (!_spawned) {
        return;
    }
    if (!completed) {
        // A drive that begins after the load was collected is the one home.
        if (_collected) {
            _drivingHome = true;
        }
        return;
    }
    // Only the arrival at the pickup is a wait; the other changes of the flag (setting off, coming
    // home) would leave entries behind in the waiting list.
    if (!_collected) {
        _mediator->Send(Customers::Commands::ScrapVehicleWaitingCommand(this));
    }
}

void ScrapVehicleBehavior::Spawn(std::shared_ptr<AppData::Entities::ScrapVehicle> vehicle) {
    Vehicle = std::move(vehicle);
    Id = Vehicle != nullptr ? Vehicle->Id : 0;
    MarkedForDespawn = false;
    _collected = false;
    _drivingHome = false;
    PlaceAtStart();
    // Set before TravelTo because OnTravelCompleted ignores changes while the truck is not
    // spawned; an arrival reported at once would otherwise be lost. The truck is placed first, so
    // its route begins at the chosen road end.
    _spawned = true;
    PathFinder->TravelTo(_pickupPoint);
    Object().SetActive(true);
}

void ScrapVehicleBehavior::PlaceAtStart() {
    const std::size_t points = _spawnPoints != nullptr ? _spawnPoints->size() : 0;
    if (points == 0) {
        _logger->Warning(NoSpawnPoint);
        // Without spawn points the truck is not moved: it starts from where it stands and returns
        // there after the pickup.
        Home = _transform->Position();
        return;
    }
    std::size_t index = 0;
    // The minimum of two keeps both possible picks, 0 and 1, inside the list. With five points,
    // those at 2 to 4 are not used; with one point, index 0 is taken without a draw.
    if (points >= 2) {
        // Trucks come only from the first two road ends.
        index = static_cast<std::size_t>(_random->Range(0, 2));
    } else {
        _logger->Warning(OneSpawnPoint);
    }
    Home = (*_spawnPoints)[index];
    _transform->SetPosition(Home);
}

void ScrapVehicleBehavior::Despawn() {
    _spawned = false;
    Object().SetActive(false);
    Vehicle.reset();
}

void ScrapVehicleBehavior::Tick() {
    if (!_spawned) {
        return;
    }
    // Home with the load, whatever it was worth, so the next pile can call the next truck.
    if (_collected && _drivingHome && PathFinder->TravelCompleted().Value()) {
        MarkedForDespawn = true;
    }
    if (!PathFinder->TravelCompleted().Value()) {
        PathFinder->Travel();
    }
}

bool ScrapVehicleBehavior::TravelCompleted() const {
    return PathFinder != nullptr && PathFinder->TravelCompleted().Value();
}

// Writes the same property that OnTravelCompleted listens to, so a change made here is handled
// like one from driving.
void ScrapVehicleBehavior::SetTravelCompleted(bool completed) {
    PathFinder->TravelCompleted().Set(completed);
}

} // namespace App
