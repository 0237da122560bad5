/*
 * Ties a tow truck to the two values that drive it: its upgrade's speed property sets the travel
 * speed, and its odometer is passed on to the job it holds. Showing a vehicle on the truck goes
 * out as a bus message carrying the truck's id.
 */
#include "game/model/jobs/TowTruck.h"

#include "game/model/configs/ServiceAreaConfig.h"
#include "game/model/jobs/SpawnAndParentJunkVehicle.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/UpgradePropertySO.h"
#include "game/shared/IIdGenerator.h"

#include "engine/rx/MessageBus.h"

#include <algorithm>
#include <stdexcept>

namespace AppData::Entities {

namespace {
const engine::rx::IReadOnlyReactiveProperty<float>&
SpeedOf(const Upgrades::EntityUpgrade& upgrade, const std::shared_ptr<const UpgradePropertySO>& property) {
    const auto* value = property != nullptr ? upgrade.FindPropertyValue(property->Name) : nullptr;
    // A property missing from the config and one the upgrade lacks both end here, so construction
    // fails.
    if (value == nullptr)
        throw std::out_of_range("machine upgrade \"" + upgrade.Name + "\" has no speed property");
    return *value;
}
} // namespace

TowTruck::TowTruck(Upgrades::EntityUpgrade& upgrade, App::IIdGenerator<std::int64_t>& ids,
                   TowTruckJob::Factory& jobFactory, const Configs::ServiceAreaConfig& config,
                   engine::rx::MessageBus& messageBus)
    : Id(ids.GenerateId())
    , Name(upgrade.Name)
    , DisplayName(upgrade.DisplayName)
    , Job(jobFactory.Create(nullptr))
    , _messageBus(messageBus) {
    _speedChanged = SpeedOf(upgrade, config.TowTruckSpeedProperty).Subscribe([this](const float& value) {
        // An upgrade value of 1.5 gives 15, while 0 gives the floor of 0.1.
        TravelSpeed.Set(std::max(value * BASE_TRAVEL_SPEED, MIN_TRAVEL_SPEED));
    });
    // Job is looked up at each change, so replacing it needs no new subscription.
    _distanceChanged = DistanceTraveled.Subscribe([this](const float& distance) {
        if (Job != nullptr)
            Job->UpdateDistanceTraveled(distance);
    });
}

TowTruck::~TowTruck() = default;

void TowTruck::SpawnAndParentJunkVehicle(std::shared_ptr<JunkVehicle> junkVehicle) {
    _messageBus.Publish(App::World::SpawnAndParentJunkVehicle{Id, std::move(junkVehicle)});
}

} // namespace AppData::Entities
