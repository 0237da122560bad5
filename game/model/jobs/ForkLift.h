#pragma once

#include "game/model/jobs/IJob.h"

#include "engine/di/Factory.h"
#include "engine/di/Inject.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subscription.h"

#include <cstdint>
#include <memory>
#include <string>

namespace App {
template <typename T>
class IIdGenerator;
}
namespace AppData::Configs {
class ServiceAreaConfig;
}
namespace AppData::Upgrades {
class EntityUpgrade;
}

namespace AppData::Entities {

// A forklift of the service area. Idle while it holds no job.
class ForkLift {
public:
    using Inject = engine::di::Inject<App::IIdGenerator<std::int64_t>&, const Configs::ServiceAreaConfig&>;
    using Factory = engine::di::Factory<ForkLift, Upgrades::EntityUpgrade&>;

    static constexpr float BASE_TRAVEL_SPEED = 10.0f;
    // A fast enough upgrade would make the movements take no time, or less; a slow one would never
    // arrive. Both stay above these.
    static constexpr float MIN_ANIMATION_SECONDS = 0.1f;
    static constexpr float MIN_TRAVEL_SPEED = 0.1f;

    ForkLift(Upgrades::EntityUpgrade& upgrade, App::IIdGenerator<std::int64_t>& ids,
             const Configs::ServiceAreaConfig& config);
    ForkLift(const ForkLift&) = delete;
    ForkLift& operator=(const ForkLift&) = delete;

    const std::int64_t Id;
    const std::string Name;
    const std::string DisplayName;
    bool IsIdle = true;
    // Seconds of each lift, lower, turn and approach movement.
    float AnimationSpeed = 3.0f;
    engine::rx::ReactiveProperty<float> TravelSpeed{BASE_TRAVEL_SPEED};
    engine::rx::ReactiveProperty<std::shared_ptr<IJob>> Job{nullptr};

private:
    // Last, so they end before what they write.
    engine::rx::Subscription _speedChanged;
    engine::rx::Subscription _jobChanged;
};

} // namespace AppData::Entities
