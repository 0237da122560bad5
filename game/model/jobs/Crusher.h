#pragma once

#include "game/model/jobs/IJob.h"

#include "engine/di/Factory.h"
#include "engine/di/Inject.h"
#include "engine/rx/Subscription.h"

#include <memory>
#include <string>

namespace AppData::Configs {
class ServiceAreaConfig;
}
namespace AppData::Upgrades {
class EntityUpgrade;
}
namespace engine::core {
class Transform;
}

namespace AppData::Entities {

// A crusher of the service area, made from its scene marker. Idle while it has no crush job.
class Crusher {
public:
    using Inject = engine::di::Inject<const Configs::ServiceAreaConfig&>;
    using Factory = engine::di::Factory<Crusher, engine::core::Transform&, Upgrades::EntityUpgrade&>;

    // Throws std::out_of_range when the configuration has no timings under the upgrade's name.
    Crusher(engine::core::Transform& spawn, Upgrades::EntityUpgrade& upgrade,
            const Configs::ServiceAreaConfig& config);
    Crusher(const Crusher&) = delete;
    Crusher& operator=(const Crusher&) = delete;

    // Also keys the crusher's timings and its saved upgrade.
    const std::string Name;
    const std::string DisplayName;
    std::shared_ptr<IJob> CurrentJob;
    engine::core::Transform& SpawnPosition;
    // Set from the crusher's scene component: where delivered vehicles and new cubes are put, and where
    // forklifts stop to deliver and collect.
    engine::core::Transform* DropOff = nullptr;
    engine::core::Transform* StagingPosition = nullptr;
    float CrusherSeconds = 0.0f;
    float CrusherRetractSeconds = 0.0f;

    bool IsIdle() const { return CurrentJob == nullptr; }

    // Makes `obj` the first child of DropOff at its origin with no turn of its own, keeping its world
    // size. False while the crusher has no scene component yet.
    bool PlaceInLoadingArea(engine::core::Transform& obj);

private:
    engine::rx::Subscription _timingsChanged;
};

} // namespace AppData::Entities
