/*
 * Combines one fixed setting from the feature asset with live references into the stage's upgrade
 * state. The level can change while the stage runs and is followed through its reactive property;
 * the state must outlive this object.
 */
#pragma once

#include "engine/di/Inject.h"
#include "engine/rx/IReadOnlyReactiveProperty.h"

#include <cstdint>

namespace AppData {
struct ParkingSO;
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

// The customer parking's tuning: whether the parts department shares it and the level its spots open by.
class ParkingConfig {
public:
    using Inject = engine::di::Inject<Blueprint::Stage1::IJunkyardBP&, App::Upgrades::UpgradeState&>;
    ParkingConfig(Blueprint::Stage1::IJunkyardBP& junkyardBP, App::Upgrades::UpgradeState& upgradeState);
    ParkingConfig(const ParkingConfig&) = delete;
    ParkingConfig& operator=(const ParkingConfig&) = delete;

    // Copied from the asset at construction, so it does not change afterwards.
    const bool SharedParking;
    Upgrades::EntityUpgrade& CheckoutParkingUpgrade;
    // Must stay below CheckoutParkingUpgrade, which its initialiser reads.
    const engine::rx::IReadOnlyReactiveProperty<std::int32_t>& CheckoutParkingLevel;

private:
    ParkingConfig(const ParkingSO& asset, App::Upgrades::UpgradeState& upgradeState);
};

} // namespace AppData::Configs
