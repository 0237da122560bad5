/*
 * Builds the parts department view from its feature asset and the stage's upgrade state, then
 * starts the label that follows the desks' speeds. Most members are references into the state; the
 * label and the fallback parking level belong to this object, so references to them end with it.
 */
#include "game/model/configs/PartsShopConfig.h"

#include "game/model/assets/PartsDepartmentSO.h"
#include "game/model/blueprints/IJunkyardBP.h"
#include "game/model/configs/ConfigLookups.h"
#include "game/model/configs/SpeedLabels.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/UpgradeState.h"

namespace AppData::Configs {

namespace {
constexpr std::string_view View = "PartsShopConfig";
}

PartsShopConfig::PartsShopConfig(Blueprint::Stage1::IJunkyardBP& junkyardBP,
                                 App::Upgrades::UpgradeState& upgradeState)
    : PartsShopConfig(Lookups::RequireAsset(junkyardBP.PartsDepartmentUpgradeBP(), View), upgradeState) {}

// EntityUpgrades leaves out names the state does not hold, while a missing department, cashier or
// storage upgrade throws. With no parking upgrade, ParkingLevel stays at 0 and HasParkingUpgrade
// tells that case from a real upgrade at level 0.
PartsShopConfig::PartsShopConfig(const PartsDepartmentSO& asset, App::Upgrades::UpgradeState& upgradeState)
    : PartsDepartmentUpgrade(
          Lookups::GetUpgrade(upgradeState, asset.PartsDepartment, View, "PartsDepartmentUpgrade"))
    , CashierUpgrades(Lookups::GetUpgrades(upgradeState, asset.Cashiers, View, "CashierUpgrades"))
    , EntityUpgrades(Lookups::UpgradesNamedIn(upgradeState, asset.AllUpgrades))
    , PartsStorageProperty(Lookups::GetProperty(upgradeState, asset.Storage, asset.StorageCapacity, View,
                                                "PartsStorageProperty"))
    , PartsDepartmentLevel(PartsDepartmentUpgrade.CurrentLevel())
    , CheckoutSpeedLabel(_checkoutSpeedLabel)
    , ParkingLevel(
          asset.Parking != nullptr
              ? Lookups::GetLevel(upgradeState, asset.Parking, View, "ParkingLevel")
              : static_cast<const engine::rx::IReadOnlyReactiveProperty<std::int32_t>&>(_noParkingLevel))
    , HasParkingUpgrade(asset.Parking != nullptr)
    , PartStorageContainers(static_cast<std::int32_t>(asset.Containers.size())) {
    // One source per desk, in desk order. Every cashier upgrade must have the property named by
    // CashierSpeed, or construction throws.
    SpeedLabels::Sources speeds;
    speeds.reserve(CashierUpgrades.size());
    for (const auto* cashier : CashierUpgrades) {
        speeds.push_back(
            &Lookups::GetProperty(upgradeState, *cashier, asset.CashierSpeed, View, "CashierSpeed"));
    }
    // Keeping the subscription in a member ties the label's updates to this object's life.
    _labelSubscription = SpeedLabels::FollowCashierSpeed(speeds, _checkoutSpeedLabel);
}

} // namespace AppData::Configs
