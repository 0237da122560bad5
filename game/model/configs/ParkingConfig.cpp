/*
 * Builds the parking view from its feature asset and the stage's upgrade state. The parking
 * upgrade is required: a null or unknown one throws.
 */
#include "game/model/configs/ParkingConfig.h"

#include "game/model/assets/ParkingSO.h"
#include "game/model/blueprints/IJunkyardBP.h"
#include "game/model/configs/ConfigLookups.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/UpgradeState.h"

namespace AppData::Configs {

namespace {
constexpr std::string_view View = "ParkingConfig";
}

ParkingConfig::ParkingConfig(Blueprint::Stage1::IJunkyardBP& junkyardBP,
                             App::Upgrades::UpgradeState& upgradeState)
    : ParkingConfig(Lookups::RequireAsset(junkyardBP.ParkingUpgradeBP(), View), upgradeState) {}

// CheckoutParkingLevel is read from the upgrade bound just before it, so the header must keep the
// upgrade declared above the level.
ParkingConfig::ParkingConfig(const ParkingSO& asset, App::Upgrades::UpgradeState& upgradeState)
    : SharedParking(asset.Share)
    , CheckoutParkingUpgrade(Lookups::GetUpgrade(upgradeState, asset.Parking, View, "CheckoutParkingUpgrade"))
    , CheckoutParkingLevel(CheckoutParkingUpgrade.CurrentLevel()) {}

} // namespace AppData::Configs
