/*
 * Gives a forklift the checks and actions its behaviour tree works with: finding and taking jobs,
 * moving body and forks, and reporting finished tasks. Init sets the pointers the other methods
 * use, so it comes before Spawn, which supplies the ForkLift record. Jobs are taken and completed
 * by commands through the mediator, and the job each returns is stored on the record. Moves only
 * start a tween and return; their end is told through OnForkMoveCompleted and
 * OnForkliftCompletedMove. When the stage goes, the running tweens are stopped.
 */
#include "game/world/forklift/ForkliftBehavior.h"

#include "game/model/jobs/BaseTask.h"
#include "game/model/jobs/Crusher.h"
#include "game/model/jobs/ForkLift.h"
#include "game/model/jobs/ForkLiftJobs.h"
#include "game/model/layout/SceneMarkers.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/rules/jobs/ForkLiftTaskCompletedHandler.h"
#include "game/rules/jobs/JobsState.h"
#include "game/rules/jobs/TakeForkliftJobHandler.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/servicearea/ServiceAreaState.h"
#include "game/shared/Consts.h"
#include "game/shared/IFeatureLogger.h"
#include "game/shared/SceneLoadMessage.h"
#include "game/world/agents/AgentWiring.h"
#include "game/world/agents/VehiclePathFinderComponent.h"
#include "game/world/messages/ParentObjectByIds.h"

#include "engine/bt/TreeRunner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/mediator/Mediator.h"
#include "engine/rx/MessageBus.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <string>
#include <utility>

namespace App {

namespace {

using JobTexts = Consts::Jobs;

bool HoldsJobOfType(const ForkliftBehavior::JobList& jobs, std::string_view type) {
    return std::any_of(jobs.begin(), jobs.end(),
                       [type](const auto& job) { return job != nullptr && job->JobType() == type; });
}

// Calls a completion hook through a copy: the hook may clear or replace itself while it runs.
void Invoke(const std::function<void()>& hook) {
    if (hook) {
        std::function<void()> call = hook;
        call();
    }
}

} // namespace

ForkliftBehavior::ForkliftBehavior() = default;

ForkliftBehavior::~ForkliftBehavior() = default;

void ForkliftBehavior::Init(engine::mediator::Mediator& mediator,
                            Quillaret::Common::IFeatureLogger& featureLogger,
                            Upgrades::UpgradeState& upgradeState, UIState& uiState,
                            Jobs::JobsState& jobsState, Junkyard::JunkyardState& junkyardState,
                            ServiceArea::ServiceAreaState& serviceAreaState,
                            GameSoundBehavior::Pool& gameSoundPool, TimeStepLoop::Pool& loopPool,
                            engine::rx::MessageBus& bus, engine::tween::TweenManager& tweens,
                            SettingsState& settings, IIdGenerator<std::int64_t>& ids,
                            engine::nav::IWaypointGraphs* graphs) {
    InitBehaviorEntity(settings);
    _featureLogger = &featureLogger;
    _gameSoundPool = &gameSoundPool;
    _mediator = &mediator;
    _bus = &bus;
    _tweens = &tweens;
    // The order matters: ForksPosition falls back to Forks, which must be settled first. With
    // neither set, both are the forklift's own transform, so a fork move moves the whole forklift.
    if (Forks == nullptr) {
        Forks = _transform;
    }
    if (ForksPosition == nullptr) {
        ForksPosition = Forks;
    }
    PathFinder = &OwnPathFinder<VehiclePathFinderComponent>(*this, GraphTag, ids, settings, graphs);
    // The forklift's tasks read the agent itself; its tree has no variables to bind.
    _behaviourTree =
        AgentTreeRunner(*this, featureLogger, "Forklift: no behaviour tree; the forklift takes no jobs");

    // These are addresses of the shared lists, not copies, so each check sees the present state.
    // The three state objects must outlive the forklift's use of them.
    _availableJobs = &jobsState.ForkliftJobs;
    _takenJobs = &jobsState.TakenForkliftJobs;
    _yardSpots = &junkyardState.YardAvailableSpots;
    _crushers = &serviceAreaState.CrushersRx;

    if (_behaviourTree != nullptr) {
        TickTreeEachStep(loopPool, Object().Name(), *_behaviourTree, [this] { return _spawned; });
    }

    auto isCarrier = [this](std::int64_t parentId) { return IsCarrier(parentId); };
    // Both lambdas read their values when called: the carrier test fails until Spawn has set
    // ForkLift.
    _sceneDisposables.Add(World::ReceiveAsCarrier(bus, isCarrier, [this] { return ForksPosition; }));
    WatchServiceAreaOutline(_sceneDisposables, uiState, upgradeState, Outline, ForkLift);
    _sceneDisposables.Add(bus.Receive<Quillaret::Common::SceneLoadMessage>().Subscribe(
        [this](const Quillaret::Common::SceneLoadMessage&) { OnSceneLoad(); }));
}

void ForkliftBehavior::Spawn(std::shared_ptr<AppData::Entities::ForkLift> forkLift) {
    ForkLift = std::move(forkLift);
    Id = ForkLift->Id;
    _speedLink = ForkLift->TravelSpeed.Subscribe(
        [this](const float& speed) { PathFinder->TravelSpeed().OnNext(speed); });
    // The spot is the forklift's for the whole stage, so a second spawn keeps it.
    if (!_parkingTaken) {
        // Set whatever the outcome: if no spot was free, a later spawn neither tries again nor
        // repeats the warning.
        _parkingTaken = true;
        _serviceParkingSpot =
            TakeServiceParkingSpot(*this, *_mediator, *_featureLogger,
                                   "Forklift: no service parking spot free; the forklift stays where it is");
    }
    _spawned = true;
    Object().SetActive(true);
}

// Only the spawned flag and the object change; the record, its job and the parking spot are kept.
void ForkliftBehavior::Despawn() {
    _spawned = false;
    Object().SetActive(false);
}

bool ForkliftBehavior::IsCarrier(std::int64_t parentId) const {
    return ForkLift != nullptr && parentId == ForkLift->Id;
}

bool ForkliftBehavior::IsHome() const {
    return glm::distance(_transform->Position(), Home) < HomeDistance;
}

bool ForkliftBehavior::AnyJobIsAvailable() const {
    return !_availableJobs->Empty();
}

// False when there are no crushers; null entries are skipped.
bool ForkliftBehavior::CrusherIsIdle() const {
    return std::any_of(_crushers->begin(), _crushers->end(),
                       [](const auto& crusher) { return crusher != nullptr && crusher->IsIdle(); });
}

bool ForkliftBehavior::YardSpotAvailable() const {
    return !_yardSpots->Empty();
}

// Every type needs an idle forklift and a matching job on the board, and three types ask for more.
// For example, with one scrap-vehicle job open and another of that type already taken, the answer
// is false even for an idle forklift, so crusher loads go one at a time. A type not listed here
// needs only the common condition.
bool ForkliftBehavior::IsJobAvailable(std::string_view type) const {
    const bool open = ForkLift != nullptr && ForkLift->IsIdle && HoldsJobOfType(*_availableJobs, type);
    if (type == JobTexts::FORKLIFT_MOVE_VEHICLE_FROM_TOW_TRUCK_INTO_YARD_JOB) {
        return open && YardSpotAvailable();
    }
    if (type == JobTexts::FORKLIFT_MOVE_SCRAP_VEHICLE_INTO_CRUSHER_JOB) {
        return open && !HoldsJobOfType(*_takenJobs, type);
    }
    if (type == JobTexts::FORKLIFT_MOVE_SCRAP_FROM_CRUSHER_INTO_SCRAP_PILE_JOB) {
        return CrusherIsIdle() && open && !HoldsJobOfType(*_takenJobs, type);
    }
    return open;
}

std::shared_ptr<AppData::Entities::IJob> ForkliftBehavior::GetJob(std::string_view type) {
    if (!IsJobAvailable(type)) {
        _featureLogger->Warning("Forklift attempt to get job failed");
        return nullptr;
    }
    // Stored at once, so the forklift is busy before any other forklift looks at the board.
    ForkLift->Job.Set(_mediator->Send(Jobs::Commands::TakeForkliftJobCommand(std::string(type))));
    // The command can still come back without a job after the check has passed; then no start
    // sound plays and the caller gets null.
    if (ForkLift->Job.Value() != nullptr) {
        PlaySound(GameSoundType::ForkliftStart);
    }
    return ForkLift->Job.Value();
}

// A broad test over the whole board that asks for a free yard spot whatever the job type. True
// does not promise a particular job: IsJobAvailable may still refuse the type, for instance
// because one like it is already taken.
bool ForkliftBehavior::IsAnyJobAvailable() const {
    return ForkLift != nullptr && ForkLift->IsIdle && YardSpotAvailable() && AnyJobIsAvailable();
}

// Reports the first task in the job's list, so tasks finish in list order. With no job, no tasks,
// or a first task that is not a forklift task, it warns and leaves the job unchanged.
void ForkliftBehavior::CompleteTask() {
    std::shared_ptr<AppData::Entities::IJob> job = ForkLift != nullptr ? ForkLift->Job.Value() : nullptr;
    if (job == nullptr) {
        _featureLogger->Warning("forklift tried to complete a task when no job");
        return;
    }
    // Held here: the board takes the task off the job while it applies it.
    std::shared_ptr<AppData::Entities::BaseTask> task = job->Tasks().empty() ? nullptr : job->Tasks().front();
    const auto* forkLiftTask = dynamic_cast<const AppData::Entities::ForkLiftTask*>(task.get());
    if (forkLiftTask == nullptr) {
        _featureLogger->Warning("no forklift tasks remaining");
        return;
    }
    switch (forkLiftTask->TaskType) {
    case AppData::Entities::ForkLiftTaskType::DropVehicleInYard:
    case AppData::Entities::ForkLiftTaskType::DropVehicleInCrusher:
        PlaySound(GameSoundType::VehicleDropOff);
        break;
    case AppData::Entities::ForkLiftTaskType::DropScrapInPile:
        PlaySound(GameSoundType::ScrapDropped);
        break;
    default:
        break;
    }
    // The returned job replaces the current one, null included, so the next call reads the first
    // task of whatever came back.
    ForkLift->Job.Set(_mediator->Send(Jobs::Commands::ForkLiftTaskCompletedCommand(job, task, *this)));
}

void ForkliftBehavior::LiftForks() {
    MoveForks(LiftedForksHeight);
}

void ForkliftBehavior::LowerForks() {
    MoveForks(LoweredForksHeight);
}

void ForkliftBehavior::MoveForks(float height) {
    // One fork move at a time: a new one replaces the one running, and its sound.
    _tweens->Kill(Forks);
    // Killing the tween skips its completion, which would have returned the old sound. Without
    // this call the pointer would be overwritten below and the old loop would play on with nobody
    // to stop it. The replaced move's hook is not called either.
    ReturnHydraulicSound();
    _hydraulicSound = &_gameSoundPool->Spawn(GameSoundType::HydraulicWhirl, _transform->Position())
                           .Set3D(SoundSpatialBlend)
                           .SetVolume(SoundVolume)
                           .SetLoop(true)
                           .Play();
    // AnimationSpeed is used as a duration in seconds, so a larger value means a slower move.
    _tweens->LocalMoveY(*Forks, height, ForkLift->AnimationSpeed)
        .SetEase(engine::tween::Ease::Linear)
        .SetUpdate(true)
        .OnComplete([this] {
            // The sound goes back before the hook runs: the hook may start another fork move, and
            // returning the sound afterwards would cut off that new move's sound.
            ReturnHydraulicSound();
            Invoke(OnForkMoveCompleted);
        });
}

void ForkliftBehavior::MoveTowardsPickupPoint() {
    // A cast from null gives null, so a missing record, no job and a job of another kind all end
    // in the warning branch below, as do a missing vehicle and a vehicle without a transform.
    const auto* job = dynamic_cast<const AppData::Entities::ForkLiftJunkVehicleJob*>(
        ForkLift != nullptr ? ForkLift->Job.Value().get() : nullptr);
    const engine::core::Transform* vehicle =
        job != nullptr && job->JunkVehicle != nullptr ? job->JunkVehicle->BehaviorTransform : nullptr;
    if (vehicle == nullptr) {
        // Nothing to drive up to: the manoeuvre is over before it began, so the tree goes on.
        _featureLogger->Warning("Forklift: no yard-job vehicle to move to; the forklift stays where it is");
        Invoke(OnForkliftCompletedMove);
        return;
    }
    // The body is sent to where the forks' point will meet the vehicle, by adding the vehicle's
    // distance from the forks to the body's position. With the vehicle at x 10, the forks at 4 and
    // the body at 3, the body goes to 10 - 4 + 3 = 9, keeping the forks 1 ahead at 10. The offset
    // is measured once, before the turn starts, and the height is always 0.
    const glm::vec3 v = vehicle->Position();
    const glm::vec3 f = ForksPosition->Position();
    const glm::vec3 p = _transform->Position();
    const float seconds = ForkLift->AnimationSpeed;
    // Turn and drive run side by side for the same time; only the drive carries the completion, so
    // the hook is called once.
    _tweens->LocalRotate(*_transform, engine::core::EulerRotation({0.0f, 180.0f, 0.0f}), seconds)
        .SetEase(engine::tween::Ease::Linear)
        .SetUpdate(true);
    _tweens->Move(*_transform, {v.x - f.x + p.x, 0.0f, v.z - f.z + p.z}, seconds)
        .SetEase(engine::tween::Ease::Linear)
        .SetUpdate(true)
        .OnComplete([this] { Invoke(OnForkliftCompletedMove); });
}

void ForkliftBehavior::MoveBackAwayFromPickup() {
    // The direction is read once at the start, so the path is a straight line. If BackUpDistance
    // were 2, a forklift at z 5 facing +z would end at z 3.
    const glm::vec3 target = _transform->Position() - BackUpDistance * _transform->Forward();
    _tweens->Move(*_transform, target, ForkLift->AnimationSpeed)
        .SetEase(engine::tween::Ease::Linear)
        .SetUpdate(true)
        .OnComplete([this] { Invoke(OnForkliftCompletedMove); });
}

// Sends the parent's id first, then the child's. Id was copied from the record in Spawn, so it is
// the same id that IsCarrier compares with.
void ForkliftBehavior::ParentObjectById(std::int64_t childId) {
    _bus->Publish(World::ParentObjectByIds(Id, childId));
}

void ForkliftBehavior::PlaySound(GameSoundType type) {
    _gameSoundPool->Spawn(type, _transform->Position())
        .Set3D(SoundSpatialBlend)
        .SetVolume(SoundVolume)
        .Play();
}

void ForkliftBehavior::ReturnHydraulicSound() {
    // The pointer is cleared before anything else, so a second call does nothing. The activity
    // check avoids giving back a sound the pool already holds.
    GameSoundBehavior* sound = std::exchange(_hydraulicSound, nullptr);
    if (sound != nullptr && _gameSoundPool->IsActive(*sound)) {
        _gameSoundPool->Despawn(*sound);
    }
}

void ForkliftBehavior::OnSceneLoad() {
    // This also ends the subscription that called this method, since Init put it in the same
    // collection.
    _sceneDisposables.Dispose();
    // Their callbacks never run: a fork or manoeuvre task in progress stays unfinished.
    _tweens->Kill(_transform);
    _tweens->Kill(Forks);
    // The fork sound loops until its owner gives it back, and the stage is going.
    ReturnHydraulicSound();
}

void ForkliftBehavior::OnDestroy() {
    // The scene may go before the tween manager: stop the tweens that write into this object.
    if (_tweens != nullptr && _transform != nullptr) {
        _tweens->Kill(_transform);
        _tweens->Kill(Forks);
    }
    // The sound is only forgotten here, not returned, so this step does not depend on the pool
    // still being there.
    _hydraulicSound = nullptr;
}

} // namespace App
