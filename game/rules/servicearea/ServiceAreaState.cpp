/*
 * Rebuilds the machines in service from the stage's saved upgrades, matching each record to a
 * machine kind by words in its name. Forklifts and tow trucks are made by factories, while
 * crushers are picked from those the scene already holds. Once the records are loaded, the fleet's
 * levels are watched for the progress value, and a stage left without a crusher gets the scene's
 * first one.
 */
#include "game/rules/servicearea/ServiceAreaState.h"

#include "game/model/configs/ServiceAreaConfig.h"
#include "game/model/jobs/Crusher.h"
#include "game/model/jobs/ForkLift.h"
#include "game/model/jobs/TowTruck.h"
#include "game/model/layout/SceneComponentSettings.h"
#include "game/model/layout/SceneMarkers.h"
#include "game/model/progress/StatisticDataField.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/IStageUpgradesBP.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/records/StageSD.h"
#include "game/rules/upgrades/UpgradeProgress.h"
#include "game/shared/Exceptions.h"
#include "game/shared/IFeatureLogger.h"

#include "engine/di/Factory.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Operators.h"
#include "engine/text/Format.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace App::ServiceArea {

using AppData::Entities::Crusher;
using AppData::Upgrades::EntityUpgrade;

namespace {

// Finds the word anywhere in the name and minds upper and lower case: Forklift2 counts as a
// Forklift, ForkLift2 does not.
bool Names(std::string_view name, std::string_view machine) {
    return name.find(machine) != std::string_view::npos;
}

// Unlike Names, this needs the whole name to be equal, so Crusher1 in service does not hide
// Crusher10. Null entries are passed over.
template <class T>
bool HasMachineNamed(const engine::rx::ReactiveCollection<std::shared_ptr<T>>& machines,
                     std::string_view name) {
    return std::any_of(machines.begin(), machines.end(),
                       [name](const auto& machine) { return machine != nullptr && machine->Name == name; });
}

} // namespace

ServiceAreaState::ServiceAreaState(Blueprint::Stage1::IStageUpgradesBP& stageBP,
                                   Upgrades::UpgradeState& upgradeState,
                                   AppData::Configs::ServiceAreaConfig& serviceAreaConfig,
                                   App::SceneComponentSettings& sceneComponents,
                                   ForkLiftFactory& forkliftFactory, TowTruckFactory& towTruckFactory,
                                   DataFieldFactory& dataPointFactory,
                                   Quillaret::Common::IFeatureLogger& logger)
    : AvailableCrushers(sceneComponents.Crushers)
    , ServiceAreaParkingSpots(sceneComponents.ServiceAreaParkingSpots)
    , _logger(logger)
    , _upgradeState(upgradeState)
    , _stageSD(stageBP.StageSaveData()) {
    // Every machine of the configuration can join without the collections growing during play.
    CrushersRx.Reserve(
        static_cast<int>(std::max(AvailableCrushers.size(), serviceAreaConfig.AllCrusherUpgrades.size())));
    ForkLifts.Reserve(static_cast<int>(serviceAreaConfig.AllForkliftUpgrades.size()));
    TowTrucks.Reserve(static_cast<int>(serviceAreaConfig.AllTowTruckUpgrades.size()));

    // Must run before the test for an empty crusher collection below, or a stage with saved
    // crushers would be given a free one as well.
    LoadUpgrades(upgradeState, forkliftFactory, towTruckFactory);
    _vehiclesProcessed = dataPointFactory.Create(0.0f);
    WatchUpgradeProgress(serviceAreaConfig);

    // A save that lists only forklifts, or whose crushers are all missing from the scene, ends up
    // here too.
    if (CrushersRx.Empty()) {
        // Only the first entry is considered: a null there throws even when later entries hold
        // crushers.
        if (AvailableCrushers.empty() || AvailableCrushers.front() == nullptr) {
            throw DataFactoryException("ServiceAreaState: the stage scene has no crusher");
        }
        // A shared copy, so the crusher does not depend on the list entry erased below. The erase
        // comes last: if the upgrade is missing, AddFreeCrusher throws and the scene's list stays
        // as it was.
        auto crusher = AvailableCrushers.front();
        AddFreeCrusher(crusher, 0);
        AvailableCrushers.erase(AvailableCrushers.begin());
    }
}

ServiceAreaState::~ServiceAreaState() {
    // A crusher in the middle of a press holds its job, and the job holds the crusher: the stage
    // leaving ends the press, so neither outlives it.
    for (const auto& crusher : CrushersRx) {
        if (crusher != nullptr) {
            crusher->CurrentJob = nullptr;
        }
    }
}

float ServiceAreaState::VehiclesProcessed() const {
    return _vehiclesProcessed->Value.Value();
}

void ServiceAreaState::SetVehiclesProcessed(float value) {
    // Written through the data field, so holders of VehiclesProcessedDataField see the same value.
    _vehiclesProcessed->Value.Set(value);
}

void ServiceAreaState::LoadUpgrades(Upgrades::UpgradeState& upgradeState, ForkLiftFactory& forkliftFactory,
                                    TowTruckFactory& towTruckFactory) {
    for (const auto& record : _stageSD.Upgrades) {
        if (!record.Name.has_value()) {
            // A record without a name cannot be matched to an upgrade, so it is passed over
            // without a warning.
            continue;
        }
        const std::string& name = *record.Name;
        EntityUpgrade* upgrade = upgradeState.Find(name);
        // A save from an older stage layout should not stop the stage from opening.
        if (upgrade == nullptr) {
            _logger.Warning(engine::text::Format(
                "ServiceAreaState: saved upgrade {0} is not one of the stage's upgrades", name));
            continue;
        }
        // One machine per upgrade, even when a damaged save lists an upgrade twice.
        if (Names(name, "Forklift") && !HasMachineNamed(ForkLifts, name)) {
            ForkLifts.Add(std::shared_ptr<AppData::Entities::ForkLift>(forkliftFactory.Create(*upgrade)));
        }
        if (Names(name, "TowTruck") && !HasMachineNamed(TowTrucks, name)) {
            TowTrucks.Add(std::shared_ptr<AppData::Entities::TowTruck>(towTruckFactory.Create(*upgrade)));
        }
        if (Names(name, "Crusher") && !HasMachineNamed(CrushersRx, name)) {
            // The crusher is shared with the scene's list and stays in it; only the free crusher
            // is taken out. Code that looks for crushers still to be added therefore has to
            // compare with those in service.
            const auto crusher =
                std::find_if(AvailableCrushers.begin(), AvailableCrushers.end(),
                             [&name](const auto& c) { return c != nullptr && c->Name == name; });
            if (crusher == AvailableCrushers.end()) {
                _logger.Warning(
                    engine::text::Format("ServiceAreaState: the scene has no crusher named {0}", name));
            } else {
                CrushersRx.Add(*crusher);
            }
        }
        // Runs for each record with a known upgrade, including one that matches no machine kind,
        // repeats a name or has no scene crusher. Any machine it brings has joined its collection
        // by then.
        upgradeState.UpdateUpgrade(*upgrade);
    }
}

void ServiceAreaState::AddFreeCrusher(std::shared_ptr<Crusher> crusher, int level) {
    // Looked up while the pointer still holds the crusher, as the move below empties it. Throwing
    // before the add keeps a crusher without an upgrade out of service.
    EntityUpgrade* upgrade = _upgradeState.Find(crusher->Name);
    if (upgrade == nullptr) {
        throw DataFactoryException("ServiceAreaState: no upgrade for the crusher " + crusher->Name);
    }
    CrushersRx.Add(std::move(crusher));
    // Sets the level directly, without a purchase. The constructor passes 0, so the free crusher
    // works while its upgrade still counts as not bought.
    upgrade->RestoreLevel(level);
    upgrade->Update();
}

// Joins the three upgrade groups into one list, so progress is a single figure for the whole
// fleet, machines not yet in service included.
void ServiceAreaState::WatchUpgradeProgress(const AppData::Configs::ServiceAreaConfig& serviceAreaConfig) {
    std::vector<EntityUpgrade*> fleet;
    for (const auto* group : {&serviceAreaConfig.AllCrusherUpgrades, &serviceAreaConfig.AllForkliftUpgrades,
                              &serviceAreaConfig.AllTowTruckUpgrades}) {
        fleet.insert(fleet.end(), group->begin(), group->end());
    }
    // The subscription is kept as a member because the progress value is updated only while it
    // lives.
    _levelsChanged = Upgrades::WatchLevelProgress(fleet, _upgradeProgress);
}

} // namespace App::ServiceArea
