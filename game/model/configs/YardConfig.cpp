/*
 * Binds the yard's level and capacity to the upgrade state's own objects. The public constructor
 * resolves the asset, and the private one finds the capacity upgrade and derives the other members
 * from it; nothing is subscribed or copied here.
 */
#include "game/model/configs/YardConfig.h"

#include "game/model/assets/YardSO.h"
#include "game/model/blueprints/IJunkyardBP.h"
#include "game/model/configs/ConfigLookups.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/UpgradeState.h"

namespace AppData::Configs {

namespace {

constexpr std::string_view View = "YardConfig";

// The pointer doesn't own the property; it is good only as long as the upgrade keeps that property
// in its list.
Upgrades::EntityProperty* FirstProperty(const Upgrades::EntityUpgrade& upgrade) {
    return upgrade.Properties().empty() ? nullptr : upgrade.Properties().front().get();
}

} // namespace

YardConfig::YardConfig(Blueprint::Stage1::IJunkyardBP& junkyardBP, App::Upgrades::UpgradeState& upgradeState)
    : YardConfig(Lookups::RequireAsset(junkyardBP.YardUpgradeBP(), View), upgradeState) {}

// YardCapacityUpgrade has to be declared first, since the other three initialisers read it.
// YardCapacityProperty is chosen by position, while YardCapacity is looked up by the asset's
// property.
YardConfig::YardConfig(const YardSO& asset, App::Upgrades::UpgradeState& upgradeState)
    : YardCapacityUpgrade(Lookups::GetUpgrade(upgradeState, asset.YardCapacity, View, "YardCapacityUpgrade"))
    , YardCapacityProperty(FirstProperty(YardCapacityUpgrade))
    , YardLevel(YardCapacityUpgrade.CurrentLevel())
    , YardCapacity(Lookups::GetProperty(upgradeState, YardCapacityUpgrade, asset.YardCapacityProperty, View,
                                        "YardCapacity")) {}

} // namespace AppData::Configs
