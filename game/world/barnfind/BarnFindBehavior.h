#pragma once

#include "game/frame/TimeStepLoop.h"
#include "game/world/EntityNotification.h"
#include "game/world/agents/BehaviorEntity.h"
#include "game/world/audio/GameSoundBehavior.h"
#include "game/world/yard/JunkVehicleBehavior.h"

#include "engine/di/Inject.h"
#include "engine/di/MemoryPool.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/Subscription.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace AppData::Entities {
class BarnFindAD;
}
namespace App::Junkyard {
class JunkyardState;
}
namespace App::Tutorial {
class TutorialState;
}
namespace App::Upgrades {
class UpgradeState;
}
namespace Quillaret::Common {
class IFeatureLogger;
}
namespace engine::bt {
class TreeRunner;
}
namespace engine::core {
class Transform;
}
namespace engine::mediator {
class Mediator;
}
namespace engine::nav {
class IWaypointGraphs;
}
namespace engine::random {
class IRandom;
}
namespace engine::render {
class Outline;
}
namespace engine::rx {
class MessageBus;
}
namespace engine::text {
class Localization;
}

namespace App {

template <typename T>
class IIdGenerator;
class GameSubjects;
class IPathFinder;
class SettingsState;
class UIState;

// The truck that brings one barn-find offer to the yard: it starts at a traffic spawn point (a fixed
// one while the tutorial runs) with the offer's vehicle on its flatbed, drives to the barn-find spot,
// honks and makes the offer available, waits for the player's answer (or for the yard to fill up),
// drives back and reports itself done, which takes it back to its pool. Its tree is ticked once per
// simulation step by a loop of its own while it is spawned. An accepted vehicle leaves the flatbed for
// its yard spot; a declined or expired one goes back to the view pool with the truck.
//
// Template: the agent, a BehaviorTreeComponent with the barn-find tree and a collider on the layer
// "BarnFind" on the root; "FlatbedPosition" (where the vehicle is shown) and "Outline" (the model's
// outline, lit while the barn-find panel is open). The truck makes its own follower on the traffic
// graph beside itself unless the template already has one; its speed follows the offer's.
class BarnFindBehavior final : public BehaviorEntity {
public:
    class Pool
        : public engine::di::MemoryPool<BarnFindBehavior, std::shared_ptr<AppData::Entities::BarnFindAD>> {
    public:
        using engine::di::MemoryPool<BarnFindBehavior,
                                     std::shared_ptr<AppData::Entities::BarnFindAD>>::MemoryPool;
    };

    static constexpr const char* GraphTag = "TrafficPathFinder";
    static constexpr const char* LoopName = "BarnFindBehavior";
    static constexpr const char* YardFullKey = "BarnFind.YardFull";
    static constexpr float YardFullSeconds = 10.0f;
    static constexpr float HonkSpatialBlend = 0.33f;
    static constexpr glm::vec3 TutorialSpawn{193.1f, 0.0f, -4.6f};
    static constexpr const char* NoSpawnPoint =
        "BarnFind: no traffic spawn point; the truck starts where it stands";

    BarnFindBehavior();
    ~BarnFindBehavior() override;

    // The truck's own follower, set at creation.
    IPathFinder* PathFinder = nullptr;
    // The view of the offer's vehicle while it stands on the flatbed; null otherwise.
    App::JunkVehicleBehavior* JunkVehicleBehavior = nullptr;
    // Authored; the truck's own transform when the template has none.
    engine::core::Transform* FlatbedPosition = nullptr;
    // Seconds the truck waits for an answer; at or below 0 it waits for as long as it takes.
    float Timeout = -1.0f;
    // The barn-find spot, read when the truck is made.
    glm::vec3 Destination{0.0f};
    // Whether the yard has a free spot; the wait ends when it has none.
    bool YardSpotAvailable = false;
    // The offer of the current visit; null while pooled.
    std::shared_ptr<AppData::Entities::BarnFindAD> BarnFind;
    // Authored; null on a bare object.
    engine::render::Outline* Outline = nullptr;

    using InitInject =
        engine::di::Inject<Quillaret::Common::IFeatureLogger&, engine::mediator::Mediator&, GameSubjects&,
                           Upgrades::UpgradeState&, UIState&, Junkyard::JunkyardState&,
                           Tutorial::TutorialState&, GameSoundBehavior::Pool&,
                           App::JunkVehicleBehavior::Pool&, TimeStepLoop::Pool&, EntityNotification::Pool&,
                           engine::rx::MessageBus&, engine::text::Localization&, engine::random::IRandom&,
                           SettingsState&, IIdGenerator<std::int64_t>&, engine::nav::IWaypointGraphs*>;
    // Once per pooled object, before its first spawn.
    void Init(Quillaret::Common::IFeatureLogger& featureLogger, engine::mediator::Mediator& mediator,
              GameSubjects& gameSubjects, Upgrades::UpgradeState& upgradeState, UIState& uiState,
              Junkyard::JunkyardState& junkyardState, Tutorial::TutorialState& tutorialState,
              GameSoundBehavior::Pool& soundPool, App::JunkVehicleBehavior::Pool& junkVehiclePool,
              TimeStepLoop::Pool& timeStepPool, EntityNotification::Pool& entityNotification,
              engine::rx::MessageBus& bus, engine::text::Localization& localization,
              engine::random::IRandom& random, SettingsState& settings, IIdGenerator<std::int64_t>& ids,
              engine::nav::IWaypointGraphs* graphs);

    // Called by the pool.
    void Spawn(std::shared_ptr<AppData::Entities::BarnFindAD> barnFind);
    void Despawn();

    // Honks at the barn-find spot and opens the offer to the player.
    void MakeBarnFindAvailable();
    // The wait ran out.
    void ExpireBarnFind();
    // The yard has no spot left for the vehicle: the offer expires with a "yard full" text over the truck.
    void ExpireFromNoSpaceInYard();
    // Back where it came from: the offer is removed, and with it the truck goes back to its pool.
    void Complete();

    // Simulated seconds per step, for the tasks that time themselves.
    float StepSeconds() const { return _timeStep; }
    bool IsSpawned() const { return _spawned; }
    // Null without a tree on the object.
    engine::bt::TreeRunner* Tree() const { return _behaviourTree; }

private:
    void CleanupJunkVehicle();
    void SetRandomSpawn();
    void SpawnJunkVehicle();
    void OnJunkVehicleSpawned(App::JunkVehicleBehavior& view);
    void DisposeScene();

    Quillaret::Common::IFeatureLogger* _logger = nullptr;
    engine::mediator::Mediator* _mediator = nullptr;
    Tutorial::TutorialState* _tutorialState = nullptr;
    GameSoundBehavior::Pool* _soundPool = nullptr;
    App::JunkVehicleBehavior::Pool* _junkVehiclePool = nullptr;
    TimeStepLoop::Pool* _timeStepPool = nullptr;
    EntityNotification::Pool* _notificationPool = nullptr;
    engine::rx::MessageBus* _bus = nullptr;
    engine::text::Localization* _localization = nullptr;
    engine::random::IRandom* _random = nullptr;
    engine::bt::TreeRunner* _behaviourTree = nullptr;
    // The traffic state's own list, so later changes show through.
    const std::vector<glm::vec3>* _spawnPoints = nullptr;
    TimeStepLoop* _timeStepLoop = nullptr;
    glm::vec3 _tutorialSpawn{TutorialSpawn};
    bool _spawned = false;

    engine::rx::Subscription _yardSpotsChanged;
    // Ended at every despawn.
    engine::rx::CompositeDisposable _visitDisposables;
    // Ended when the scene is left.
    engine::rx::CompositeDisposable _sceneDisposables;
};

} // namespace App
