/*
 * Carries a pooled truck through repeated visits. Init wires what lasts for the whole scene, while
 * Spawn and Despawn bracket a visit and own the subscriptions, the tree run and the step loop that
 * belong to it. The loop ticks the tree, whose tasks call back into the public methods here; those
 * send commands through the mediator instead of setting the offer's state directly. The junk
 * vehicle travels by message: Spawn publishes a request, and the receiver made in Init hands over
 * the resulting view when the parent id matches.
 */
#include "game/world/barnfind/BarnFindBehavior.h"

#include "game/frame/UIState.h"
#include "game/model/places/BarnFindAD.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/rules/GameSubjects.h"
#include "game/rules/barnfind/DeleteBarnFindHandler.h"
#include "game/rules/barnfind/UpdateBarnFindHandler.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/tutorial/TutorialState.h"
#include "game/shared/IFeatureLogger.h"
#include "game/shared/SceneLoadMessage.h"
#include "game/world/agents/AgentWiring.h"
#include "game/world/agents/VehiclePathFinderComponent.h"
#include "game/frame/GameSoundType.h"
#include "game/world/messages/SpawnAndParentJunkVehicle.h"

#include "engine/bt/TreeRunner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneObjectUtility.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/mediator/Mediator.h"
#include "engine/random/IRandom.h"
#include "engine/render/Outline.h"
#include "engine/rx/MessageBus.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"

#include <string_view>
#include <utility>

namespace App {

namespace {

using AppData::Entities::BarnFindType;
using UpdateBarnFindCommand = App::BarnFind::Commands::UpdateBarnFindCommand;
using DeleteBarnFindCommand = App::BarnFind::Commands::DeleteBarnFindCommand;

// Text for the trace log only. The switch has no default, so a compiler can warn when a new state
// is left out; a value outside the enum ends as "Unknown".
std::string_view StateName(BarnFindType state) {
    switch (state) {
    case BarnFindType::Enroute:
        return "Enroute";
    case BarnFindType::Available:
        return "Available";
    case BarnFindType::Accepted:
        return "Accepted";
    case BarnFindType::Declined:
        return "Declined";
    case BarnFindType::Expired:
        return "Expired";
    }
    return "Unknown";
}

} // namespace

BarnFindBehavior::BarnFindBehavior() = default;

BarnFindBehavior::~BarnFindBehavior() = default;

void BarnFindBehavior::Init(Quillaret::Common::IFeatureLogger& featureLogger,
                            engine::mediator::Mediator& mediator, GameSubjects& gameSubjects,
                            Upgrades::UpgradeState& upgradeState, UIState& uiState,
                            Junkyard::JunkyardState& junkyardState, Tutorial::TutorialState& tutorialState,
                            GameSoundBehavior::Pool& soundPool,
                            App::JunkVehicleBehavior::Pool& junkVehiclePool, TimeStepLoop::Pool& timeStepPool,
                            EntityNotification::Pool& entityNotification, engine::rx::MessageBus& bus,
                            engine::text::Localization& localization, engine::random::IRandom& random,
                            SettingsState& settings, IIdGenerator<std::int64_t>& ids,
                            engine::nav::IWaypointGraphs* graphs) {
    InitBehaviorEntity(settings);
    _logger = &featureLogger;
    _mediator = &mediator;
    _tutorialState = &tutorialState;
    _soundPool = &soundPool;
    _junkVehiclePool = &junkVehiclePool;
    _timeStepPool = &timeStepPool;
    _notificationPool = &entityNotification;
    _bus = &bus;
    _localization = &localization;
    _random = &random;
    // Overwrites whatever was set before Init, so a wait limit has to be assigned after it.
    Timeout = -1.0f;
    _tutorialSpawn = TutorialSpawn;
    if (FlatbedPosition == nullptr) {
        FlatbedPosition = _transform;
    }
    PathFinder = &OwnPathFinder<VehiclePathFinderComponent>(*this, GraphTag, ids, settings, graphs);
    _behaviourTree =
        AgentTreeRunner(*this, featureLogger, "BarnFind: no behaviour tree; the truck stays put");

    auto& freeSpots = junkyardState.YardAvailableSpots;
    // Seeded from the current count so that the flag is right before the first change arrives.
    YardSpotAvailable = freeSpots.Count() > 0;
    _yardSpotsChanged = freeSpots.ObserveCountChanged().Subscribe(
        [this](const int& count) { YardSpotAvailable = count > 0; });

    Destination = gameSubjects.BarnFindSpot().Value();
    _spawnPoints = gameSubjects.TrafficSpawns().Value();

    // Made once and answered only while spawned, so a warm spawn makes no new handler.
    _sceneDisposables.Add(World::ReceiveSpawnAndParent(
        bus, [this](std::int64_t parentId) { return _spawned && parentId == Id; },
        [this] { return FlatbedPosition; }, junkVehiclePool,
        [this](App::JunkVehicleBehavior& view) { OnJunkVehicleSpawned(view); }));
    _sceneDisposables.Add(uiState.CurrentManageUI.Subscribe([this](const GameUserInterfaceType& current) {
        // Read when the event arrives, not at subscription, so an outline assigned after Init is
        // still picked up.
        if (Outline != nullptr) {
            Outline->SetHighlighted(current == GameUserInterfaceType::BarnFind);
        }
    }));
    _sceneDisposables.Add(
        upgradeState.UpgradePurchased.Subscribe([this](AppData::Upgrades::EntityUpgrade* const& upgrade) {
            if (Outline != nullptr && upgrade != nullptr &&
                upgrade->Category == AppData::UpgradeCategoryType::BarnFind) {
                Outline->HitFlash();
            }
        }));
    _sceneDisposables.Add(bus.Receive<Quillaret::Common::SceneLoadMessage>().Subscribe(
        [this](const Quillaret::Common::SceneLoadMessage&) { DisposeScene(); }));
}

// Ends the scene-long subscriptions, including the one whose handler calls this. The visit's own
// subscriptions and the step loop are left to Despawn.
void BarnFindBehavior::DisposeScene() {
    _sceneDisposables.Dispose();
}

// The order matters: the id, the offer and the spawned flag must stand before the vehicle is
// requested, because the receiver made in Init drops a record unless the truck is spawned and its
// id equals the parent id.
void BarnFindBehavior::Spawn(std::shared_ptr<AppData::Entities::BarnFindAD> barnFind) {
    _visitDisposables.Clear();
    // Read before the move below, which leaves the parameter null.
    Id = barnFind->Id;
    BarnFind = std::move(barnFind);
    _spawned = true;

    SetRandomSpawn();

    _visitDisposables.Add(BarnFind->State.Subscribe([this](const BarnFindType& state) {
        _logger->Trace(engine::text::Format("{0}: state changed to {1}", Id, StateName(state)));
        if (state == BarnFindType::Accepted) {
            // The yard spot has taken the view off the flatbed by now: it is no longer the truck's.
            CleanupJunkVehicle();
        }
    }));
    // The helping-hand upgrade sets the offer's speed; the truck drives at it, also when it changes.
    _visitDisposables.Add(BarnFind->TravelSpeed.Subscribe(
        [this](const float& speed) { PathFinder->TravelSpeed().OnNext(speed); }));

    if (_behaviourTree != nullptr) {
        // Each visit runs the tree from its first step.
        _behaviourTree->Restart();
        _timeStepLoop = &_timeStepPool->Spawn(LoopName);
        _timeStepLoop->SetOnTimer([this](float) { _behaviourTree->Tick(); });
    }

    SpawnJunkVehicle();
    Object().SetActive(true);
}

// Undoes Spawn, and can run in the middle of a tree tick, since the last task's Complete leads
// here. The view must go back to its pool before CleanupJunkVehicle drops the pointer to it, and
// that call needs the offer, so the offer is released after it.
void BarnFindBehavior::Despawn() {
    _spawned = false;
    if (_timeStepLoop != nullptr) {
        // The member is cleared before the loop is handed back, so nothing reached from the pool
        // call can find it and return it twice.
        TimeStepLoop* loop = _timeStepLoop;
        _timeStepLoop = nullptr;
        _timeStepPool->Despawn(*loop);
    }
    if (_behaviourTree != nullptr) {
        _behaviourTree->Stop();
    }
    // An accepted vehicle has already been forgotten by the state subscription, so its view is
    // left alone here. The active check covers a view that went back to the pool by another way.
    if (JunkVehicleBehavior != nullptr && _junkVehiclePool->IsActive(*JunkVehicleBehavior)) {
        _junkVehiclePool->Despawn(*JunkVehicleBehavior);
    }
    CleanupJunkVehicle();
    _visitDisposables.Clear();
    // A pooled truck carries no offer, so a tap on it can never open one.
    BarnFind.reset();
    Object().SetActive(false);
}

// Picks the start of the visit and places the truck there. The tutorial's fixed point wins over
// the random choice. Home keeps the chosen point because the drive back at the end of the visit
// uses it as its target.
void BarnFindBehavior::SetRandomSpawn() {
    if (_tutorialState->TutorialEnabled.Value()) {
        Home = _tutorialSpawn;
    } else if (_spawnPoints != nullptr && !_spawnPoints->empty()) {
        // The index must stay below the size: with four points it may be 0 to 3. The empty list is
        // ruled out by the condition above.
        Home = (*_spawnPoints)[_random->Index(_spawnPoints->size())];
    } else {
        _logger->Warning(NoSpawnPoint);
        Home = _transform->Position();
    }
    _transform->SetPosition(Home);
}

// Only asks for the view; OnJunkVehicleSpawned receives it. An offer without a vehicle is logged
// with id 0, and the request is published all the same.
void BarnFindBehavior::SpawnJunkVehicle() {
    const auto& vehicle = BarnFind->JunkVehicle;
    _logger->Trace(
        engine::text::Format("{0}: created junk vehicle {1}", Id, vehicle != nullptr ? vehicle->Id() : 0));
    _bus->Publish(World::SpawnAndParentJunkVehicle{BarnFind->Id, vehicle});
}

// The comparison with the incoming view matters: if the same view is reported twice, it must stay
// active instead of being sent back to its pool.
void BarnFindBehavior::OnJunkVehicleSpawned(App::JunkVehicleBehavior& view) {
    // One vehicle per visit: a second record for this truck must not strand the first view.
    if (JunkVehicleBehavior != nullptr && JunkVehicleBehavior != &view &&
        _junkVehiclePool->IsActive(*JunkVehicleBehavior)) {
        _junkVehiclePool->Despawn(*JunkVehicleBehavior);
    }
    JunkVehicleBehavior = &view;
    _logger->Trace(engine::text::Format("{0}: spawned and attached junk vehicle {1}", Id, view.Id()));
}

// Forgets the vehicle on both the truck and the offer without despawning its view. A caller that
// still owns the view has to return it first. It does no harm when repeated or when there is no
// offer.
void BarnFindBehavior::CleanupJunkVehicle() {
    JunkVehicleBehavior = nullptr;
    if (BarnFind != nullptr) {
        BarnFind->JunkVehicle = nullptr;
    }
}

// Plays at the truck's current position, so it has to be called after the truck has arrived.
void BarnFindBehavior::MakeBarnFindAvailable() {
    _soundPool->Spawn(GameSoundType::BarnFindHonk, _transform->Position())
        .Set3D(HonkSpatialBlend)
        .SetVolume(1.0f)
        .Play();
    _mediator->Send(UpdateBarnFindCommand(Id, BarnFindType::Available));
}

void BarnFindBehavior::ExpireBarnFind() {
    _mediator->Send(UpdateBarnFindCommand(Id, BarnFindType::Expired));
}

// The visit does not end here: the truck still drives home. The text is made a child of the
// truck's transform and so moves along with it.
void BarnFindBehavior::ExpireFromNoSpaceInYard() {
    _mediator->Send(UpdateBarnFindCommand(Id, BarnFindType::Expired));
    EntityNotification& notification = _notificationPool->Spawn(
        _localization->Get(YardFullKey), engine::math::Color::White(), YardFullSeconds);
    engine::core::AttachLastChildAtOrigin(notification.GetTransform(), *_transform);
}

// The truck may already be despawned when this returns, with its offer null and its tree stopped,
// so callers should not touch visit data afterwards.
void BarnFindBehavior::Complete() {
    // Keeps the offer alive through the call: the truck lets go of it when it is taken back inside.
    const auto barnFind = BarnFind;
    _mediator->Send(DeleteBarnFindCommand(barnFind));
}

} // namespace App
