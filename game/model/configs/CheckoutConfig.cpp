/*
 * Builds the checkout view from its feature asset and the stage's upgrade state. The cashier
 * upgrades are required, while the counter upgrade may be absent.
 */
#include "game/model/configs/CheckoutConfig.h"

#include "game/model/assets/CheckoutSO.h"
#include "game/model/blueprints/IJunkyardBP.h"
#include "game/model/configs/ConfigLookups.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/UpgradeState.h"

namespace AppData::Configs {

namespace {
constexpr std::string_view View = "CheckoutConfig";
}

CheckoutConfig::CheckoutConfig(Blueprint::Stage1::IJunkyardBP& junkyardBP,
                               App::Upgrades::UpgradeState& upgradeState)
    : CheckoutConfig(Lookups::RequireAsset(junkyardBP.CheckoutUpgradeBP(), View), upgradeState) {}

// A null or unknown cashier throws. Without a counter, CheckoutLevel refers to this object's own
// _noCheckoutLevel, which the header declares earlier so that it exists by then.
CheckoutConfig::CheckoutConfig(const CheckoutSO& asset, App::Upgrades::UpgradeState& upgradeState)
    : CashierUpgrades(Lookups::GetUpgrades(upgradeState, asset.Cashiers, View, "CashierUpgrades"))
    , CheckoutLevel(
          asset.Checkout != nullptr
              ? Lookups::GetLevel(upgradeState, asset.Checkout, View, "CheckoutLevel")
              : static_cast<const engine::rx::IReadOnlyReactiveProperty<std::int32_t>&>(_noCheckoutLevel)) {}

} // namespace AppData::Configs
