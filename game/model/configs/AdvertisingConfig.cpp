/*
 * Binds the references of AdvertisingConfig to the upgrades, properties and levels that the
 * stage's UpgradeState holds. The public constructor takes the feature asset from the blueprint
 * and delegates; the private one uses the asset's fields as keys for the lookups. A missing asset,
 * upgrade or property throws while the object is being built, so a finished AdvertisingConfig has
 * every reference bound.
 */
#include "game/model/configs/AdvertisingConfig.h"

#include "game/model/assets/AdvertisingSO.h"
#include "game/model/blueprints/IJunkyardBP.h"
#include "game/model/configs/ConfigLookups.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/UpgradeState.h"

namespace AppData::Configs {

namespace {
constexpr std::string_view View = "AdvertisingConfig";
}

AdvertisingConfig::AdvertisingConfig(Blueprint::Stage1::IJunkyardBP& junkyardBP,
                                     App::Upgrades::UpgradeState& upgradeState)
    : AdvertisingConfig(Lookups::RequireAsset(junkyardBP.AdvertisingUpgradeBP(), View), upgradeState) {}

// Members are initialised in the header's declaration order, whatever the order here. The
// properties and levels read the upgrade references, so the upgrades must stay declared first.
AdvertisingConfig::AdvertisingConfig(const AdvertisingSO& asset, App::Upgrades::UpgradeState& upgradeState)
    : NewspaperUpgrade(Lookups::GetUpgrade(upgradeState, asset.Newspaper, View, "NewspaperUpgrade"))
    , TVUpgrade(Lookups::GetUpgrade(upgradeState, asset.TV, View, "TVUpgrade"))
    , InternetUpgrade(Lookups::GetUpgrade(upgradeState, asset.Internet, View, "InternetUpgrade"))
    , NewspaperProperty(Lookups::GetProperty(upgradeState, NewspaperUpgrade, asset.NewspaperProperty, View,
                                             "NewspaperProperty"))
    , TVProperty(Lookups::GetProperty(upgradeState, TVUpgrade, asset.TVProperty, View, "TVProperty"))
    , InternetProperty(Lookups::GetProperty(upgradeState, InternetUpgrade, asset.InternetProperty, View,
                                            "InternetProperty"))
    , NewspaperLevel(NewspaperUpgrade.CurrentLevel())
    , TVLevel(TVUpgrade.CurrentLevel())
    , InternetLevel(InternetUpgrade.CurrentLevel()) {}

} // namespace AppData::Configs
