/*
 * Gives readers fixed references into the stage's upgrade state: for each advertising channel an
 * upgrade, a float property and a level. The class stores no values of its own, so a change in the
 * state shows through the same reference, and the state must outlive this object.
 */
#pragma once

#include "engine/di/Inject.h"
#include "engine/rx/IReadOnlyReactiveProperty.h"

#include <cstdint>

namespace AppData {
struct AdvertisingSO;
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

// The three advertising channels: together their values cap the customers, their levels dress the lot.
class AdvertisingConfig {
public:
    using Inject = engine::di::Inject<Blueprint::Stage1::IJunkyardBP&, App::Upgrades::UpgradeState&>;
    AdvertisingConfig(Blueprint::Stage1::IJunkyardBP& junkyardBP, App::Upgrades::UpgradeState& upgradeState);
    AdvertisingConfig(const AdvertisingConfig&) = delete;
    AdvertisingConfig& operator=(const AdvertisingConfig&) = delete;

    // These stay above the properties and levels, whose initialisers use them.
    Upgrades::EntityUpgrade& NewspaperUpgrade;
    Upgrades::EntityUpgrade& TVUpgrade;
    Upgrades::EntityUpgrade& InternetUpgrade;
    const engine::rx::IReadOnlyReactiveProperty<float>& NewspaperProperty;
    const engine::rx::IReadOnlyReactiveProperty<float>& TVProperty;
    const engine::rx::IReadOnlyReactiveProperty<float>& InternetProperty;
    const engine::rx::IReadOnlyReactiveProperty<std::int32_t>& NewspaperLevel;
    const engine::rx::IReadOnlyReactiveProperty<std::int32_t>& TVLevel;
    const engine::rx::IReadOnlyReactiveProperty<std::int32_t>& InternetLevel;

private:
    // Expects an asset already checked for null and reads it only during construction.
    AdvertisingConfig(const AdvertisingSO& asset, App::Upgrades::UpgradeState& upgradeState);
};

} // namespace AppData::Configs
