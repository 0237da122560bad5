/*
 * Turns the service area's upgrade asset into live values: the fleets' upgrades, a label with
 * their average speed, and crush and retract times for each crusher. The public constructor
 * resolves the asset and hands it to the private one, which looks the upgrades up and subscribes
 * to their speed properties. From then on a speed change runs through a subscription into the
 * label or the two timing maps, which readers see through const references or by crusher name.
 */
#include "game/model/configs/ServiceAreaConfig.h"

#include "game/model/assets/ServiceAreaSO.h"
#include "game/model/blueprints/IJunkyardBP.h"
#include "game/model/configs/ConfigLookups.h"
#include "game/model/configs/SpeedLabels.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/UpgradePropertySO.h"
#include "game/model/upgrades/UpgradeState.h"

#include <algorithm>
#include <stdexcept>

namespace AppData::Configs {

namespace {

constexpr std::string_view View = "ServiceAreaConfig";

// Throws instead of adding an entry, so a misspelt name can't pass for a crusher with default
// times.
const engine::rx::ReactiveProperty<float>& Entry(const ServiceAreaConfig::Timings& timings,
                                                 std::string_view name) {
    const auto found = timings.find(name);
    if (found == timings.end()) {
        throw std::out_of_range("ServiceAreaConfig: no crusher named " + std::string(name));
    }
    return found->second;
}

} // namespace

ServiceAreaConfig::ServiceAreaConfig(Blueprint::Stage1::IJunkyardBP& junkyardBP,
                                     App::Upgrades::UpgradeState& upgradeState)
    : ServiceAreaConfig(Lookups::RequireAsset(junkyardBP.ServiceAreaUpgradeBP(), View), upgradeState) {}

// Members are initialised in the order the header declares them: the label and the maps exist
// before references are bound to them, and ServiceAreaUpgrade before ServiceAreaLevel reads it.
ServiceAreaConfig::ServiceAreaConfig(const ServiceAreaSO& asset, App::Upgrades::UpgradeState& upgradeState)
    : ForkliftSpeedProperty(asset.ForkliftSpeed)
    , TowTruckSpeedProperty(asset.TowTruckSpeed)
    , ServiceAreaUpgrade(Lookups::GetUpgrade(upgradeState, asset.ServiceArea, View, "ServiceAreaUpgrade"))
    , AllForkliftUpgrades(
          Lookups::DistinctUpgrades(upgradeState, asset.Forklifts, View, "AllForkliftUpgrades"))
    , AllTowTruckUpgrades(
          Lookups::DistinctUpgrades(upgradeState, asset.TowTrucks, View, "AllTowTruckUpgrades"))
    , AllCrusherUpgrades(Lookups::DistinctUpgrades(upgradeState, asset.Crushers, View, "AllCrusherUpgrades"))
    , ServiceAreaLevel(ServiceAreaUpgrade.CurrentLevel())
    , ServiceSpeedLabel(_serviceSpeedLabel)
    , CrusherSeconds(_crusherSeconds)
    , CrusherRetractSeconds(_crusherRetractSeconds) {
    // One speed property serves all three fleets.
    SpeedLabels::Sources speeds;
    speeds.reserve(AllForkliftUpgrades.size() + AllTowTruckUpgrades.size() + AllCrusherUpgrades.size());
    for (const auto* group : {&AllForkliftUpgrades, &AllTowTruckUpgrades, &AllCrusherUpgrades}) {
        for (const auto* upgrade : *group) {
            // Each upgrade adds one value, so larger fleets weigh more: two forklifts at 1.0, a
            // tow truck at 1.5 and a crusher at 2.5 average 1.5, shown as 150%.
            speeds.push_back(&Lookups::GetProperty(upgradeState, *upgrade, asset.ForkliftSpeed, View,
                                                   "ServiceSpeedLabel"));
        }
    }
    _labelSubscription = SpeedLabels::FollowServiceSpeed(speeds, _serviceSpeedLabel);

    _crusherSubscriptions.reserve(AllCrusherUpgrades.size());
    for (const auto* crusher : AllCrusherUpgrades) {
        // std::map never moves its nodes, so the references the callback captures stay valid while
        // later crushers are added. The base times stand until a speed value arrives.
        auto& seconds = _crusherSeconds.try_emplace(crusher->Name, CRUSHER_SECONDS).first->second;
        auto& retract =
            _crusherRetractSeconds.try_emplace(crusher->Name, CRUSHER_RETRACT_SECONDS).first->second;
        const auto& speed =
            Lookups::GetProperty(upgradeState, *crusher, asset.CrusherSpeed, View, "CrusherSeconds");
        _crusherSubscriptions.push_back(speed.Subscribe([&seconds, &retract](float s) {
            // Speed 1 gives 5 - 2.5 = 2.5 s to crush and 10 - 5 = 5 s to retract; speed 2 would
            // bring both to 0, so the floor of 0.1 s applies.
            seconds.Set(std::max(CRUSHER_SECONDS - s * CRUSHER_UPGRADE_SECONDS, MIN_CRUSHER_SECONDS));
            retract.Set(
                std::max(CRUSHER_RETRACT_SECONDS - s * CRUSHER_UPGRADE_RETRACT_SECONDS, MIN_CRUSHER_SECONDS));
        }));
    }
}

ServiceAreaConfig::~ServiceAreaConfig() = default;

const engine::rx::IReadOnlyReactiveProperty<float>&
ServiceAreaConfig::CrusherSecondsOf(std::string_view crusherName) const {
    return Entry(_crusherSeconds, crusherName);
}

const engine::rx::IReadOnlyReactiveProperty<float>&
ServiceAreaConfig::CrusherRetractSecondsOf(std::string_view crusherName) const {
    return Entry(_crusherRetractSeconds, crusherName);
}

} // namespace AppData::Configs
