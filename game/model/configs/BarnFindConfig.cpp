/*
 * Resolves the two barn find upgrades and one property of each from the stage's upgrade state,
 * using the feature asset as the list of names. A name the state does not hold throws out of the
 * constructor.
 */
#include "game/model/configs/BarnFindConfig.h"

#include "game/model/assets/BarnFindSO.h"
#include "game/model/blueprints/IJunkyardBP.h"
#include "game/model/configs/ConfigLookups.h"
#include "game/model/upgrades/UpgradeState.h"

namespace AppData::Configs {

namespace {
constexpr std::string_view View = "BarnFindConfig";
}

BarnFindConfig::BarnFindConfig(Blueprint::Stage1::IJunkyardBP& junkyardBP,
                               App::Upgrades::UpgradeState& upgradeState)
    : BarnFindConfig(Lookups::RequireAsset(junkyardBP.BarnFindUpgradeBP(), View), upgradeState) {}

// Each property lookup takes the upgrade reference bound just before it, so both upgrades must
// stay declared above the properties in the header.
BarnFindConfig::BarnFindConfig(const BarnFindSO& asset, App::Upgrades::UpgradeState& upgradeState)
    : EagleEyeUpgrade(Lookups::GetUpgrade(upgradeState, asset.EagleEye, View, "EagleEyeUpgrade"))
    , HelpingHandUpgrade(Lookups::GetUpgrade(upgradeState, asset.HelpingHand, View, "HelpingHandUpgrade"))
    , EagleEyeProperty(Lookups::GetProperty(upgradeState, EagleEyeUpgrade, asset.EagleEyeProperty, View,
                                            "EagleEyeProperty"))
    , HelpingHandProperty(Lookups::GetProperty(upgradeState, HelpingHandUpgrade, asset.HelpingHandProperty,
                                               View, "HelpingHandProperty")) {}

} // namespace AppData::Configs
