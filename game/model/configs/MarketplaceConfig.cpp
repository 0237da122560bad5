/*
 * Binds the marketplace view to the stage's upgrade state, with names taken from the feature
 * asset. All five properties are required, each looked up through its own upgrade. Only the
 * monitor and quality upgrades are also exposed as upgrades; for the others just the property is
 * kept.
 */
#include "game/model/configs/MarketplaceConfig.h"

#include "game/model/assets/MarketplaceSO.h"
#include "game/model/blueprints/IJunkyardBP.h"
#include "game/model/configs/ConfigLookups.h"
#include "game/model/upgrades/UpgradeState.h"

namespace AppData::Configs {

namespace {
constexpr std::string_view View = "MarketplaceConfig";
}

MarketplaceConfig::MarketplaceConfig(Blueprint::Stage1::IJunkyardBP& junkyardBP,
                                     App::Upgrades::UpgradeState& upgradeState)
    : MarketplaceConfig(Lookups::RequireAsset(junkyardBP.MarketplaceUpgradeBP(), View), upgradeState) {}

// These property lookups start from the asset's upgrade field and not from a bound member, so they
// do not depend on the order of the members. A missing monitor upgrade is reported as
// MonitorUpgrade, because that member is initialised first.
MarketplaceConfig::MarketplaceConfig(const MarketplaceSO& asset, App::Upgrades::UpgradeState& upgradeState)
    : MonitorUpgrade(Lookups::GetUpgrade(upgradeState, asset.Monitor, View, "MonitorUpgrade"))
    , QualityUpgrade(Lookups::GetUpgrade(upgradeState, asset.Quality, View, "QualityUpgrade"))
    , BargainProperty(
          Lookups::GetProperty(upgradeState, asset.Bargain, asset.BargainProperty, View, "BargainProperty"))
    , ComputerProperty(Lookups::GetProperty(upgradeState, asset.Computer, asset.ComputerProperty, View,
                                            "ComputerProperty"))
    , MonitorProperty(
          Lookups::GetProperty(upgradeState, asset.Monitor, asset.MonitorProperty, View, "MonitorProperty"))
    , ConditionProperty(Lookups::GetProperty(upgradeState, asset.Condition, asset.ConditionProperty, View,
                                             "ConditionProperty"))
    , QualityProperty(Lookups::GetProperty(upgradeState, asset.Quality, asset.QualityProperty, View,
                                           "QualityProperty")) {}

} // namespace AppData::Configs
