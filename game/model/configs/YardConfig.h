#pragma once

#include "engine/di/Inject.h"
#include "engine/rx/IReadOnlyReactiveProperty.h"

#include <cstdint>

namespace AppData {
struct YardSO;
}
namespace AppData::Upgrades {
class EntityUpgrade;
class EntityProperty;
} // namespace AppData::Upgrades
namespace App::Upgrades {
class UpgradeState;
}
namespace Blueprint::Stage1 {
class IJunkyardBP;
}

namespace AppData::Configs {

// The yard's tuning: how many vehicles it holds and the level its spots and dressing follow. Every
// member is the registry's own object, so a purchase shows here at once.
class YardConfig {
public:
    using Inject = engine::di::Inject<Blueprint::Stage1::IJunkyardBP&, App::Upgrades::UpgradeState&>;
    YardConfig(Blueprint::Stage1::IJunkyardBP& junkyardBP, App::Upgrades::UpgradeState& upgradeState);
    YardConfig(const YardConfig&) = delete;
    YardConfig& operator=(const YardConfig&) = delete;

    Upgrades::EntityUpgrade& YardCapacityUpgrade;
    // The first property of the capacity upgrade; null for an upgrade without properties.
    Upgrades::EntityProperty* const YardCapacityProperty;
    const engine::rx::IReadOnlyReactiveProperty<std::int32_t>& YardLevel;
    const engine::rx::IReadOnlyReactiveProperty<float>& YardCapacity;

private:
    YardConfig(const YardSO& asset, App::Upgrades::UpgradeState& upgradeState);
};

} // namespace AppData::Configs
