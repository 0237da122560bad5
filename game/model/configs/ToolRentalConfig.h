#pragma once

#include "game/model/progress/StatisticDataField.h"

#include "engine/di/Inject.h"
#include "engine/rx/IReadOnlyReactiveProperty.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subscription.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace AppData {
struct ToolRentalSO;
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

// The tool rental's tuning: its level, desks, the tools' quality, durability, speed and storage, the
// desks' average speed, and the rental's income statistic.
class ToolRentalConfig {
public:
    using Inject = engine::di::Inject<Blueprint::Stage1::IJunkyardBP&, App::Upgrades::UpgradeState&,
                                      Entities::StatisticDataField::Factory&>;
    ToolRentalConfig(Blueprint::Stage1::IJunkyardBP& junkyardBP, App::Upgrades::UpgradeState& upgradeState,
                     Entities::StatisticDataField::Factory& dataFieldFactory);
    ~ToolRentalConfig();
    ToolRentalConfig(const ToolRentalConfig&) = delete;
    ToolRentalConfig& operator=(const ToolRentalConfig&) = delete;

private:
    engine::rx::ReactiveProperty<std::string> _checkoutSpeedLabel{engine::rx::NoValue};

public:
    const std::shared_ptr<const ToolRentalSO> Upgrades;
    // One per cashier desk, in desk order.
    const std::vector<AppData::Upgrades::EntityUpgrade*> CashierUpgrades;
    const engine::rx::IReadOnlyReactiveProperty<std::int32_t>& ToolRentalLevel;
    const engine::rx::IReadOnlyReactiveProperty<float>& ToolDurability;
    const engine::rx::IReadOnlyReactiveProperty<float>& ToolPartRemovalSpeed;
    const engine::rx::IReadOnlyReactiveProperty<float>& ToolQuality;
    const engine::rx::IReadOnlyReactiveProperty<float>& ToolStorage;
    // No text until the desks' speeds are all known; never any for a rental without desks.
    const engine::rx::IReadOnlyReactiveProperty<std::string>& CheckoutSpeedLabel;

    Entities::StatisticDataField& IncomeDataField() const { return *_incomeDataField; }
    // The income statistic's current value.
    float Income() const;
    void SetIncome(float value);

private:
    ToolRentalConfig(std::shared_ptr<const ToolRentalSO> asset, App::Upgrades::UpgradeState& upgradeState,
                     Entities::StatisticDataField::Factory& dataFieldFactory);

    engine::rx::Subscription _labelSubscription;
    // Made last, after the label, as the statistics screen expects.
    std::unique_ptr<Entities::StatisticDataField> _incomeDataField;
};

} // namespace AppData::Configs
