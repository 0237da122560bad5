/*
 * Exposes the marketplace's upgrade values as live references that stay bound for the object's
 * whole life. Readers follow the reactive properties to see changes; nothing is cached here, so
 * the upgrade state must outlive this object.
 */
#pragma once

#include "engine/di/Inject.h"
#include "engine/rx/IReadOnlyReactiveProperty.h"

namespace AppData {
struct MarketplaceSO;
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

// The marketplace's tuning: bargains, offer count, refresh and the condition of what is offered.
class MarketplaceConfig {
public:
    using Inject = engine::di::Inject<Blueprint::Stage1::IJunkyardBP&, App::Upgrades::UpgradeState&>;
    MarketplaceConfig(Blueprint::Stage1::IJunkyardBP& junkyardBP, App::Upgrades::UpgradeState& upgradeState);
    MarketplaceConfig(const MarketplaceConfig&) = delete;
    MarketplaceConfig& operator=(const MarketplaceConfig&) = delete;

    // Exposed as whole upgrades besides their properties below, for readers that need more than
    // the one float value.
    Upgrades::EntityUpgrade& MonitorUpgrade;
    Upgrades::EntityUpgrade& QualityUpgrade;
    const engine::rx::IReadOnlyReactiveProperty<float>& BargainProperty;
    const engine::rx::IReadOnlyReactiveProperty<float>& ComputerProperty;
    const engine::rx::IReadOnlyReactiveProperty<float>& MonitorProperty;
    const engine::rx::IReadOnlyReactiveProperty<float>& ConditionProperty;
    const engine::rx::IReadOnlyReactiveProperty<float>& QualityProperty;

private:
    // The public constructor delegates here once the asset is known to exist; no reference to the
    // asset is kept.
    MarketplaceConfig(const MarketplaceSO& asset, App::Upgrades::UpgradeState& upgradeState);
};

} // namespace AppData::Configs
