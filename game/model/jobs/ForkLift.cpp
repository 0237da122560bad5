/*
 * Models one forklift: it derives travel speed and movement time from its upgrade's speed value,
 * and its idle flag from the job it holds.
 */
#include "game/model/jobs/ForkLift.h"

#include "game/model/configs/ServiceAreaConfig.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/UpgradePropertySO.h"
#include "game/shared/IIdGenerator.h"

#include <algorithm>
#include <stdexcept>

namespace AppData::Entities {

ForkLift::ForkLift(Upgrades::EntityUpgrade& upgrade, App::IIdGenerator<std::int64_t>& ids,
                   const Configs::ServiceAreaConfig& config)
    : Id(ids.GenerateId())
    , Name(upgrade.Name)
    , DisplayName(upgrade.DisplayName) {
    const auto& property = config.ForkliftSpeedProperty;
    const auto* speed = property != nullptr ? upgrade.FindPropertyValue(property->Name) : nullptr;
    // A config without a speed property and an upgrade that lacks it both end here, before
    // anything is subscribed.
    if (speed == nullptr)
        throw std::out_of_range("machine upgrade \"" + upgrade.Name + "\" has no speed property");
    _speedChanged = speed->Subscribe([this](const float& value) {
        // The value is a factor on the base speed: 1.5 gives 15, and 0 is raised to 0.1.
        TravelSpeed.Set(std::max(value * BASE_TRAVEL_SPEED, MIN_TRAVEL_SPEED));
        // This comes to 6 - 3 * value seconds: 3 at value 1, 1.5 at 1.5, and 0 at 2, where the
        // minimum of 0.1 takes over.
        AnimationSpeed = std::max(3.0f - (3.0f * value - 3.0f), MIN_ANIMATION_SECONDS);
    });
    // Assigning Job is enough to update IsIdle; a value written to IsIdle by hand lasts only until
    // the next job change.
    _jobChanged = Job.Subscribe([this](const std::shared_ptr<IJob>& job) { IsIdle = job == nullptr; });
}

} // namespace AppData::Entities
