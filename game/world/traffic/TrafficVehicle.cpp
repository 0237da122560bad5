#include "game/world/traffic/TrafficVehicle.h"

#include "game/rules/GameSubjects.h"
#include "game/shared/IFeatureLogger.h"
#include "game/shared/IIdGenerator.h"
#include "game/world/agents/AgentWiring.h"
#include "game/world/agents/VehiclePathFinderComponent.h"

#include "engine/bt/BehaviorTreeComponent.h"
#include "engine/bt/TreeRunner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/random/IRandom.h"
#include "engine/render/MeshRenderer.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace App {

namespace {

// Spawn points closer than this are one place: markers may not sit exactly on the same numbers.
constexpr float SamePointSquared = 1e-10f;

bool SamePoint(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 offset = a - b;
    return glm::dot(offset, offset) < SamePointSquared;
}

} // namespace

TrafficVehicle::TrafficVehicle() {
    Tasks.reserve(1);
}

TrafficVehicle::~TrafficVehicle() = default;

void TrafficVehicle::Init(IIdGenerator<std::int64_t>& idGenerator, GameSubjects& gameSubjects,
                          AppData::Entities::NavigateTask::Factory& navigateTaskFactory,
                          SettingsState& settings, engine::nav::IWaypointGraphs* graphs,
                          engine::random::IRandom& random, Quillaret::Common::IFeatureLogger& logger) {
    InitBehaviorEntity(settings);
    _idGenerator = &idGenerator;
    _navigateTasks = &navigateTaskFactory;
    _random = &random;
    _logger = &logger;
    PathFinder = &OwnPathFinder<VehiclePathFinderComponent>(*this, GraphTag, idGenerator, settings, graphs);
    Home = _transform->Position();
    _spawnPointsChanged = gameSubjects.TrafficSpawns().Subscribe(
        [this](const std::vector<glm::vec3>* const& points) { _spawnPoints = points; });

    if (GetComponent<engine::bt::BehaviorTreeComponent>() != nullptr) {
        _behaviourTree = AgentTreeRunner(*this, logger, "TrafficVehicle: its behaviour tree did not load");
    }
    if (_behaviourTree != nullptr) {
        auto& blackboard = _behaviourTree->GetBlackboard();
        blackboard.Bind("Tasks", Tasks);
        blackboard.Bind("PathFinder", PathFinder);
    }
}

void TrafficVehicle::Spawn(glm::vec3 position) {
    Id = _idGenerator->GenerateId();
    _transform->SetPosition(position);
    SetRandomCarModel();
    Object().SetActive(true);

    _destination = position;
    int others = 0;
    if (_spawnPoints != nullptr) {
        for (const glm::vec3& point : *_spawnPoints) {
            others += SamePoint(point, position) ? 0 : 1;
        }
    }
    // One trip task per car, made at its first trip and planned again in place at every later one,
    // so a car that comes back from the pool allocates nothing.
    if (_trip == nullptr) {
        _trip = _navigateTasks->Create(TripName, std::vector<glm::vec3>());
    }
    std::vector<glm::vec3>& route = _trip->Route;
    route.clear();
    if (others > 0) {
        // Drawn by rank among the other points, so every draw names a real destination.
        int pick = _random->Range(0, others);
        for (const glm::vec3& point : *_spawnPoints) {
            if (!SamePoint(point, position) && pick-- == 0) {
                _destination = point;
                break;
            }
        }
        PathFinder->FindRoute(_transform->Position(), _destination, route);
    } else {
        // An empty route ends the trip on the first step, so the manager takes the car back.
        _logger->Warning(NoDestination);
    }
    Tasks.clear();
    Tasks.push_back(_trip);

    // The follower still reports the last trip's arrival; the new trip is under way from now on, and
    // the tree starts over so its first tick drives this trip's task.
    PathFinder->TravelCompleted().Set(false);
    _tripStarted = false;
    if (_behaviourTree != nullptr) {
        _behaviourTree->Restart();
    }
}

void TrafficVehicle::SetRandomCarModel() {
    _renderer = ShowRandomModel(CarModels, *_random, _activeModel);
}

void TrafficVehicle::Despawn() {
    _transform->SetPositionAndRotation(Home, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    Tasks.clear();
    _tripStarted = false;
    Object().SetActive(false);
}

void TrafficVehicle::Tick() {
    if (_behaviourTree != nullptr) {
        _behaviourTree->Tick();
        return;
    }
    DriveWithoutTree();
}

void TrafficVehicle::DriveWithoutTree() {
    if (!_tripStarted) {
        _tripStarted = true;
        auto task = Tasks.empty() ? nullptr
                                  : std::dynamic_pointer_cast<AppData::Entities::NavigateTask>(Tasks.front());
        PathFinder->TravelTo(task != nullptr ? std::shared_ptr<std::vector<glm::vec3>>(task, &task->Route)
                                             : std::shared_ptr<std::vector<glm::vec3>>());
    }
    PathFinder->Travel();
}

bool TrafficVehicle::IsAlive() const {
    return PathFinder != nullptr && !PathFinder->TravelCompleted().Value();
}

} // namespace App
