#pragma once

#include "engine/di/Inject.h"
#include "engine/rx/IReadOnlyReactiveProperty.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subscription.h"

#include <cstdint>
#include <string>
#include <vector>

namespace AppData {
struct PartsDepartmentSO;
}
namespace AppData::Upgrades {
class EntityUpgrade;
}
namespace App::Upgrades {
class UpgradeState;
}
namespace Blueprint::Stage1 {
class IJunkyardBP;
}

namespace AppData::Configs {

// The parts department's tuning: its level, desks, storage, parking and the desks' average speed.
class PartsShopConfig {
public:
    using Inject = engine::di::Inject<Blueprint::Stage1::IJunkyardBP&, App::Upgrades::UpgradeState&>;
    PartsShopConfig(Blueprint::Stage1::IJunkyardBP& junkyardBP, App::Upgrades::UpgradeState& upgradeState);
    PartsShopConfig(const PartsShopConfig&) = delete;
    PartsShopConfig& operator=(const PartsShopConfig&) = delete;

private:
    engine::rx::ReactiveProperty<std::string> _checkoutSpeedLabel{engine::rx::NoValue};
    // Stands in for the parking level of a department that shares the customer parking, so every
    // reader can follow a level.
    engine::rx::ReactiveProperty<std::int32_t> _noParkingLevel{0};

public:
    Upgrades::EntityUpgrade& PartsDepartmentUpgrade;
    // One per cashier desk, in desk order.
    const std::vector<Upgrades::EntityUpgrade*> CashierUpgrades;
    // The department's upgrades, in registry order.
    const std::vector<Upgrades::EntityUpgrade*> EntityUpgrades;
    const engine::rx::IReadOnlyReactiveProperty<float>& PartsStorageProperty;
    const engine::rx::IReadOnlyReactiveProperty<std::int32_t>& PartsDepartmentLevel;
    // No text until the desks' speeds are all known; never any for a department without desks.
    const engine::rx::IReadOnlyReactiveProperty<std::string>& CheckoutSpeedLabel;
    // The parking upgrade's level, or a level that stays 0 when the department has no parking upgrade.
    const engine::rx::IReadOnlyReactiveProperty<std::int32_t>& ParkingLevel;
    // Whether the department has a parking upgrade of its own (ParkingLevel then follows it).
    const bool HasParkingUpgrade;
    const std::int32_t PartStorageContainers;

private:
    PartsShopConfig(const PartsDepartmentSO& asset, App::Upgrades::UpgradeState& upgradeState);

    // Last, so it ends before the label it writes.
    engine::rx::Subscription _labelSubscription;
};

} // namespace AppData::Configs
