/*
 * Connects a pooled tow-truck object to the truck data it shows, and feeds jobs to its behaviour
 * tree. Init makes the wiring that outlasts a single spawn, while Spawn links one truck's speed,
 * distance and job. Update copies movement into the data and asks for a job when the truck is
 * idle; FollowJob then copies the tasks into the list bound to the tree. Init must come before
 * Spawn, which uses the path finder.
 */
#include "game/world/towtruck/TowTruckBehavior.h"

#include "game/model/jobs/TowTruck.h"
#include "game/model/jobs/TowTruckJob.h"
#include "game/model/layout/SceneMarkers.h"
#include "game/rules/jobs/JobsState.h"
#include "game/rules/jobs/TakeTowTruckJobHandler.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/shared/IFeatureLogger.h"
#include "game/shared/SceneLoadMessage.h"
#include "game/world/agents/AgentWiring.h"
#include "game/world/agents/VehiclePathFinderComponent.h"
#include "game/frame/GameSoundType.h"
#include "game/world/messages/ParentObjectByIds.h"
#include "game/world/messages/SpawnAndParentJunkVehicle.h"

#include "engine/bt/TreeRunner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/mediator/Mediator.h"
#include "engine/rx/MessageBus.h"

#include <utility>

namespace App {

namespace {
constexpr float StartSoundSpatialBlend = 0.25f;
} // namespace

TowTruckBehavior::TowTruckBehavior() {
    SetWantsUpdate(true);
    _treeTasks.reserve(AppData::Entities::TowTruckJob::TASK_COUNT);
}

TowTruckBehavior::~TowTruckBehavior() = default;

// Reads the job's own list rather than the tree's copy. With no truck or job it falls back to the
// member list, because a reference must refer to a vector that outlives the call.
const TowTruckBehavior::TaskList& TowTruckBehavior::Tasks() const {
    if (TowTruckMB == nullptr || TowTruckMB->Job == nullptr) {
        return _treeTasks;
    }
    return TowTruckMB->Job->Tasks();
}

void TowTruckBehavior::Init(engine::mediator::Mediator& mediator, Upgrades::UpgradeState& upgradeState,
                            Junkyard::JunkyardState& junkyardState, Jobs::JobsState& jobsState,
                            UIState& uiState, GameSoundBehavior::Pool& soundPool,
                            JunkVehicleBehavior::Pool* junkVehiclePool, TimeStepLoop::Pool& loopPool,
                            engine::rx::MessageBus& bus, SettingsState& settings,
                            IIdGenerator<std::int64_t>& ids, engine::nav::IWaypointGraphs* graphs,
                            Quillaret::Common::IFeatureLogger& logger) {
    InitBehaviorEntity(settings);
    _mediator = &mediator;
    _junkyardState = &junkyardState;
    _jobsState = &jobsState;
    _soundPool = &soundPool;
    _junkVehiclePool = junkVehiclePool;
    _logger = &logger;
    if (FlatbedPosition == nullptr) {
        FlatbedPosition = _transform;
    }

    _parkingSpot = TakeServiceParkingSpot(
        *this, mediator, logger, "TowTruck: no service parking spot free; the truck stays where it is");
    PathFinder = &OwnPathFinder<VehiclePathFinderComponent>(*this, RoadGraphTag, ids, settings, graphs);
    MakeTree();
    // The starting position is recorded after parking, so the move to the spot is not mistaken for
    // driving in the first Update.
    _lastPosition = _transform->Position();

    if (_behaviourTree != nullptr) {
        TickTreeEachStep(loopPool, Object().Name(), *_behaviourTree);
    }
    WatchServiceAreaOutline(_sceneDisposables, uiState, upgradeState, Outline, TowTruckMB);
    // Both receivers take copies of these lambdas, which read Id and FlatbedPosition at delivery.
    // Subscribing once therefore serves later trucks spawned into this object too.
    auto isCarrier = [this](std::int64_t parentId) { return IsCarrier(parentId); };
    auto flatbed = [this] { return FlatbedPosition; };
    _sceneDisposables.Add(World::ReceiveAsCarrier(bus, isCarrier, flatbed));
    if (_junkVehiclePool != nullptr) {
        _sceneDisposables.Add(World::ReceiveSpawnAndParent(bus, isCarrier, flatbed, *_junkVehiclePool));
    } else {
        logger.Warning("TowTruck: no junk-vehicle pool; vehicles picked up are not shown");
    }
    // A scene load ends the subscriptions collected here, this one included. The speed, distance
    // and job links are kept outside the collection because they belong to the current truck and
    // change with it.
    _sceneDisposables.Add(bus.Receive<Quillaret::Common::SceneLoadMessage>().Subscribe(
        [this](const Quillaret::Common::SceneLoadMessage&) { _sceneDisposables.Dispose(); }));
}

// Runs after PathFinder is assigned, since that pointer is handed to the blackboard here. The tree
// gets _treeTasks instead of the job's list, because jobs come and go while this member stays in
// place.
void TowTruckBehavior::MakeTree() {
    _behaviourTree = AgentTreeRunner(*this, *_logger, "TowTruck: no behaviour tree; the truck takes no jobs");
    if (_behaviourTree == nullptr) {
        return;
    }
    auto& blackboard = _behaviourTree->GetBlackboard();
    blackboard.Bind("Tasks", _treeTasks);
    blackboard.Bind("PathFinder", PathFinder);
    blackboard.Bind("Home", Home);
}

// Id and Name are read before the pointer is moved, as towTruck is null afterwards. _spawned is
// set once the data and links are in place, because IsIdle and IsCarrier rely on it.
void TowTruckBehavior::Spawn(std::shared_ptr<AppData::Entities::TowTruck> towTruck) {
    Id = towTruck->Id;
    Name = towTruck->Name;
    TowTruckMB = std::move(towTruck);
    TowTruckMB->Position = Home;
    TowTruckMB->PathFinder = PathFinder;
    // Speed flows from the truck data to the road follower, and distance flows back from the
    // follower to the data.
    _speedLink = TowTruckMB->TravelSpeed.Subscribe(
        [this](const float& speed) { PathFinder->TravelSpeed().OnNext(speed); });
    _distanceLink = PathFinder->DistanceTraveled().Subscribe(
        [truck = TowTruckMB.get()](const float& distance) { truck->DistanceTraveled.OnNext(distance); });
    // A truck can arrive with an unfinished job, whose tasks must reach the tree just like those
    // of a newly taken one.
    FollowJob();
    _spawned = true;
    Object().SetActive(true);
}

void TowTruckBehavior::Despawn() {
    _spawned = false;
    Object().SetActive(false);
}

void TowTruckBehavior::Update(const engine::core::FrameTime&) {
    WatchPosition();
    // IsIdle comes first because its _spawned test guards the access to the truck data. With a job
    // on the board but no free yard spot, no command is sent and the same test runs again next
    // frame; a free unloading area is required in the same way.
    if (_behaviourTree != nullptr && IsIdle() && IsJobAvailable() && IsYardSpotAvailable() &&
        IsUnloadingAreaAvailable()) {
        TakeJob();
    }
}

void TowTruckBehavior::WatchPosition() {
    const glm::vec3& position = _transform->Position();
    if (position == _lastPosition) {
        return;
    }
    _lastPosition = position;
    if (TowTruckMB != nullptr) {
        TowTruckMB->Position = position;
    }
}

bool TowTruckBehavior::IsIdle() const {
    return _spawned && TowTruckMB->IsIdle();
}

bool TowTruckBehavior::IsJobAvailable() const {
    return !_jobsState->TowTruckJobs.Empty();
}

bool TowTruckBehavior::IsYardSpotAvailable() const {
    return !_junkyardState->YardAvailableSpots.Empty();
}

bool TowTruckBehavior::IsUnloadingAreaAvailable() const {
    return !_junkyardState->AvailableUnloadingAreas.Empty();
}

void TowTruckBehavior::TakeJob() {
    auto job = _mediator->Send(Jobs::Commands::TakeTowTruckJobHandler::TakeTowTruckJobCommand{*TowTruckMB});
    // No job was handed out, so the truck keeps its state, plays no sound and can ask again on a
    // later Update.
    if (job == nullptr) {
        return;
    }
    TowTruckMB->Job = std::move(job);
    FollowJob();
    _soundPool->Spawn(GameSoundType::TowTruckStart, _transform->Position())
        .Set3D(StartSoundSpatialBlend)
        .SetVolume(1.0f)
        .Play();
}

void TowTruckBehavior::FollowJob() {
    // The old job's subscription is dropped before the list is refilled, so its completion cannot
    // clear the new job's tasks. A missing or completed job leaves the list empty.
    _jobCompleted = {};
    _treeTasks.clear();
    const auto& job = TowTruckMB->Job;
    if (job == nullptr || job->Completed().Value()) {
        return;
    }
    _treeTasks.assign(job->Tasks().begin(), job->Tasks().end());
    // The job lets go of its tasks when the last one completes; the tree's list follows.
    _jobCompleted = job->Completed().Subscribe([this](const bool& completed) {
        if (completed) {
            _treeTasks.clear();
        }
    });
}

bool TowTruckBehavior::IsCarrier(std::int64_t parentId) const {
    return _spawned && parentId == Id;
}

} // namespace App
