#pragma once

#include "engine/di/Inject.h"
#include "engine/rx/IReadOnlyReactiveProperty.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subscription.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace AppData {
struct ServiceAreaSO;
struct UpgradePropertySO;
} // namespace AppData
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

// The service area's tuning: its level, its fleets of forklifts, tow trucks and crushers, their
// average speed and each crusher's crush and retract times.
class ServiceAreaConfig {
public:
    static constexpr float CRUSHER_SECONDS = 5.0f;
    static constexpr float CRUSHER_RETRACT_SECONDS = 10.0f;
    static constexpr float CRUSHER_UPGRADE_SECONDS = 2.5f;
    static constexpr float CRUSHER_UPGRADE_RETRACT_SECONDS = 5.0f;
    // A crusher fast enough to reach zero still takes this long, so its tweens and timers keep a
    // duration and a job can never finish before it started.
    static constexpr float MIN_CRUSHER_SECONDS = 0.1f;

    using Timings = std::map<std::string, engine::rx::ReactiveProperty<float>, std::less<>>;

    using Inject = engine::di::Inject<Blueprint::Stage1::IJunkyardBP&, App::Upgrades::UpgradeState&>;
    ServiceAreaConfig(Blueprint::Stage1::IJunkyardBP& junkyardBP, App::Upgrades::UpgradeState& upgradeState);
    ~ServiceAreaConfig();
    ServiceAreaConfig(const ServiceAreaConfig&) = delete;
    ServiceAreaConfig& operator=(const ServiceAreaConfig&) = delete;

private:
    engine::rx::ReactiveProperty<std::string> _serviceSpeedLabel{engine::rx::NoValue};
    Timings _crusherSeconds;
    Timings _crusherRetractSeconds;

public:
    // The machines look their speed up in their own upgrade under these properties' names.
    const std::shared_ptr<const UpgradePropertySO> ForkliftSpeedProperty;
    const std::shared_ptr<const UpgradePropertySO> TowTruckSpeedProperty;
    Upgrades::EntityUpgrade& ServiceAreaUpgrade;
    // One upgrade per machine, in the asset's order.
    const std::vector<Upgrades::EntityUpgrade*> AllForkliftUpgrades;
    const std::vector<Upgrades::EntityUpgrade*> AllTowTruckUpgrades;
    const std::vector<Upgrades::EntityUpgrade*> AllCrusherUpgrades;
    const engine::rx::IReadOnlyReactiveProperty<std::int32_t>& ServiceAreaLevel;
    // No text until every machine's speed is known; never any for a service area without machines.
    const engine::rx::IReadOnlyReactiveProperty<std::string>& ServiceSpeedLabel;
    // By crusher upgrade name, in seconds.
    const Timings& CrusherSeconds;
    const Timings& CrusherRetractSeconds;

    // The crusher's times; throw std::out_of_range for a name that is not one of AllCrusherUpgrades.
    const engine::rx::IReadOnlyReactiveProperty<float>& CrusherSecondsOf(std::string_view crusherName) const;
    const engine::rx::IReadOnlyReactiveProperty<float>&
    CrusherRetractSecondsOf(std::string_view crusherName) const;

private:
    ServiceAreaConfig(const ServiceAreaSO& asset, App::Upgrades::UpgradeState& upgradeState);

    // Last, so they end before the values they write.
    engine::rx::Subscription _labelSubscription;
    std::vector<engine::rx::Subscription> _crusherSubscriptions;
};

} // namespace AppData::Configs
