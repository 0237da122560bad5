/*
 * Exposes the tool rental's upgrades as live values and keeps its income statistic. The public
 * constructor fetches the asset as a shared pointer and delegates to the private one, which binds
 * references to the level and tool properties found in the upgrade state. It then subscribes the
 * checkout label to the cashiers' speeds and creates the income field that Income and SetIncome
 * work on.
 */
#include "game/model/configs/ToolRentalConfig.h"

#include "game/model/assets/ToolRentalSO.h"
#include "game/model/blueprints/IJunkyardBP.h"
#include "game/model/configs/ConfigLookups.h"
#include "game/model/configs/SpeedLabels.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/UpgradeState.h"

namespace AppData::Configs {

namespace {

constexpr std::string_view View = "ToolRentalConfig";

// The first call is made for its check alone; the second returns the shared pointer, so the config
// can own a share of the asset instead of a bare reference.
std::shared_ptr<const ToolRentalSO> Asset(const Blueprint::Stage1::IJunkyardBP& junkyardBP) {
    Lookups::RequireAsset(junkyardBP.ToolRentalUpgradeBP(), View);
    return junkyardBP.ToolRentalUpgradeBP();
}

} // namespace

ToolRentalConfig::ToolRentalConfig(Blueprint::Stage1::IJunkyardBP& junkyardBP,
                                   App::Upgrades::UpgradeState& upgradeState,
                                   Entities::StatisticDataField::Factory& dataFieldFactory)
    : ToolRentalConfig(Asset(junkyardBP), upgradeState, dataFieldFactory) {}

// Upgrades is declared ahead of the members that read it and so is set first. It takes over the
// parameter, which is empty afterwards: later initialisers have to go through Upgrades, not asset.
ToolRentalConfig::ToolRentalConfig(std::shared_ptr<const ToolRentalSO> asset,
                                   App::Upgrades::UpgradeState& upgradeState,
                                   Entities::StatisticDataField::Factory& dataFieldFactory)
    : Upgrades(std::move(asset))
    , CashierUpgrades(Lookups::GetUpgrades(upgradeState, Upgrades->Cashiers, View, "CashierUpgrades"))
    , ToolRentalLevel(Lookups::GetLevel(upgradeState, Upgrades->ToolRental, View, "ToolRentalLevel"))
    , ToolDurability(Lookups::GetProperty(upgradeState, Upgrades->Durability, Upgrades->DurabilityProperty,
                                          View, "ToolDurability"))
    , ToolPartRemovalSpeed(Lookups::GetProperty(upgradeState, Upgrades->PartRemovalSpeed,
                                                Upgrades->PartRemovalSpeedProperty, View,
                                                "ToolPartRemovalSpeed"))
    , ToolQuality(Lookups::GetProperty(upgradeState, Upgrades->Quality, Upgrades->QualityProperty, View,
                                       "ToolQuality"))
    , ToolStorage(Lookups::GetProperty(upgradeState, Upgrades->Storage, Upgrades->StorageProperty, View,
                                       "ToolStorage"))
    , CheckoutSpeedLabel(_checkoutSpeedLabel) {
    SpeedLabels::Sources speeds;
    speeds.reserve(CashierUpgrades.size());
    for (const auto* cashier : CashierUpgrades) {
        speeds.push_back(
            &Lookups::GetProperty(upgradeState, *cashier, Upgrades->CashierSpeed, View, "CashierSpeed"));
    }
    // The subscription is declared after the label it writes, so on destruction it ends first and
    // can't write to a dead label.
    _labelSubscription = SpeedLabels::FollowCashierSpeed(speeds, _checkoutSpeedLabel);
    // Income and SetIncome dereference this field without a check, which relies on it being
    // created here, starting at zero.
    _incomeDataField = dataFieldFactory.Create(0.0f);
}

ToolRentalConfig::~ToolRentalConfig() = default;

float ToolRentalConfig::Income() const {
    return _incomeDataField->Value.Value();
}

// Replaces the total rather than adding to it: after 50, SetIncome(20) leaves 20.
void ToolRentalConfig::SetIncome(float value) {
    _incomeDataField->Value.Set(value);
}

} // namespace AppData::Configs
