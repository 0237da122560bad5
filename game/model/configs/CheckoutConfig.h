#pragma once

#include "engine/di/Inject.h"
#include "engine/rx/IReadOnlyReactiveProperty.h"
#include "engine/rx/ReactiveProperty.h"

#include <cstdint>
#include <vector>

namespace AppData {
struct CheckoutSO;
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

// The checkout: one upgrade per cashier desk, in desk order, and the counter's level for its dressing.
class CheckoutConfig {
public:
    using Inject = engine::di::Inject<Blueprint::Stage1::IJunkyardBP&, App::Upgrades::UpgradeState&>;
    CheckoutConfig(Blueprint::Stage1::IJunkyardBP& junkyardBP, App::Upgrades::UpgradeState& upgradeState);
    CheckoutConfig(const CheckoutConfig&) = delete;
    CheckoutConfig& operator=(const CheckoutConfig&) = delete;

private:
    // Stands in for the counter's level when the stage has no counter upgrade.
    engine::rx::ReactiveProperty<std::int32_t> _noCheckoutLevel{0};

public:
    const std::vector<Upgrades::EntityUpgrade*> CashierUpgrades;
    // The counter upgrade's level, or a level that stays 0 when the stage has none.
    const engine::rx::IReadOnlyReactiveProperty<std::int32_t>& CheckoutLevel;

private:
    CheckoutConfig(const CheckoutSO& asset, App::Upgrades::UpgradeState& upgradeState);
};

} // namespace AppData::Configs
