/*
 * Turns the running stage's upgrades, vehicles and scrap into the lists of its record. Each of the
 * four Write methods clears its own list and refills it from the live state, and no two of them
 * touch the same list, so their order among themselves does not matter. The yard and pickup
 * writers both go through ForEachVehicleOnTheForks, one to add those vehicles and the other to
 * leave them out. The scrap writer takes over a stripped vehicle once no spot holds it. The
 * constructor registers these writers, and three passed in, with the saver.
 */
#include "game/save/writers/StageInventoryWriters.h"

#include "game/model/jobs/ForkLiftJobs.h"
#include "game/model/jobs/IJobSources.h"
#include "game/model/jobs/ScrapCube.h"
#include "game/model/layout/SceneMarkers.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/records/StageSD.h"
#include "game/rules/jobs/JobsState.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/marketplace/MarketplaceState.h"
#include "game/save/SaveSystem.h"
#include "game/save/writers/MissionsRecordWriter.h"
#include "game/save/writers/PartsShopRecordWriter.h"
#include "game/save/writers/ToolRentalRecordWriter.h"

#include <algorithm>
#include <vector>

namespace App::Save {

namespace {

// The vehicles lifted off their truck and not yet dropped, each with the yard spot its forklift holds.
template <class F>
void ForEachVehicleOnTheForks(const Jobs::JobsState& jobs, const Marketplace::MarketplaceState& marketplace,
                              F&& visit) {
    // The cast gives null for taken jobs of other kinds. A matching job alone is not enough: until
    // JunkPickedUp holds its vehicle, the vehicle is not visited, and the pickup writer keeps it
    // if it is among those awaiting the yard.
    for (const auto& job : jobs.TakenForkliftJobs) {
        const auto* unload = dynamic_cast<const AppData::Entities::ForkLiftJunkVehicleJob*>(job.get());
        if (unload != nullptr && unload->YardSpot != nullptr &&
            marketplace.JunkPickedUp.Contains(unload->JunkVehicle)) {
            visit(*unload->JunkVehicle, unload->YardSpot->Id());
        }
    }
}

} // namespace

void UpgradeRecordWriter::Write(StageSD& stage) {
    stage.Upgrades.clear();
    for (const auto& upgrade : _upgrades.Upgrades()) {
        // Upgrades not bought leave no record, so the list can be shorter than the registry.
        if (upgrade->IsPurchased()) {
            UpgradeSD record;
            record.Name = upgrade->Name;
            record.Level = upgrade->CurrentLevel().Value();
            stage.Upgrades.push_back(std::move(record));
        }
    }
}

void YardRecordWriter::Write(StageSD& stage) {
    stage.JunkVehicles.clear();
    for (const auto& vehicle : _yard.JunkVehiclesInYard) {
        stage.JunkVehicles.push_back(vehicle->GetSaveData());
    }
    ForEachVehicleOnTheForks(_jobs, _marketplace,
                             [&stage](const AppData::Entities::JunkVehicle& vehicle, std::int64_t spot) {
                                 JunkVehicleSD record = vehicle.GetSaveData();
                                 // The record is a copy, so naming the reserved spot in it leaves
                                 // the vehicle itself unchanged.
                                 record.YardId = spot;
                                 stage.JunkVehicles.push_back(std::move(record));
                             });
    // Out of the yard's list since their last part went, these wait in their spot for a forklift.
    for (const YardSpotComponent* spot : _yard.YardSpots) {
        const auto& vehicle = spot != nullptr ? spot->Data.JunkVehicle : nullptr;
        // Vehicles in the yard's list were written by the first loop and would get a second record
        // here.
        if (vehicle == nullptr || _yard.JunkVehiclesInYard.Contains(vehicle)) {
            continue;
        }
        JunkVehicleSD record = vehicle->GetSaveData();
        record.YardId = spot->Id();
        stage.JunkVehicles.push_back(std::move(record));
    }
}

void PickupQueueRecordWriter::Write(StageSD& stage) {
    stage.JunkPickupQueue.clear();
    std::vector<const AppData::Entities::JunkVehicle*> onTheForks;
    ForEachVehicleOnTheForks(_jobs, _marketplace,
                             [&onTheForks](const AppData::Entities::JunkVehicle& vehicle, std::int64_t) {
                                 onTheForks.push_back(&vehicle);
                             });
    // Vehicles are matched by address. With A, B and C awaiting the yard and B on the forks, the
    // queue gets A and C, while YardRecordWriter writes B with its reserved spot.
    for (const auto& vehicle : _marketplace.VehiclesAwaitingYard()) {
        if (std::find(onTheForks.begin(), onTheForks.end(), vehicle.get()) == onTheForks.end()) {
            stage.JunkPickupQueue.push_back(vehicle->GetSaveData());
        }
    }
}

void ScrapRecordWriter::Write(StageSD& stage) {
    stage.ScrapCubes.clear();
    for (const auto* cubes : {&_yard.ScrapCubesInPickupPile, &_yard.ScrapInCrusher}) {
        for (AppData::Entities::IScrapCubeView* cube : *cubes) {
            if (cube != nullptr && cube->IsSpawned()) {
                stage.ScrapCubes.push_back(cube->Cube().ScrapValue);
            }
        }
    }
    // The crusher will make a cube of each of these; saved as that cube, since the vehicle is gone from
    // its spot and would otherwise be lost.
    const auto toBeCrushed = [&stage](const AppData::Entities::JunkVehicle& vehicle) {
        stage.ScrapCubes.push_back(vehicle.Cost * AppData::Entities::ScrapCube::SCRAP_VALUE_OF_COST);
    };
    for (const auto& job : _jobs.TakenForkliftJobs) {
        const auto* carry = dynamic_cast<const AppData::Entities::ForkLiftScrapVehicleJob*>(job.get());
        // While a spot still holds the vehicle, YardRecordWriter saves it as a vehicle; counting
        // it here too would save it twice, as a vehicle and as a cube.
        if (carry != nullptr && carry->JunkVehicle != nullptr &&
            _yard.YardSpotHolding(carry->JunkVehicle->Id()) == nullptr) {
            toBeCrushed(*carry->JunkVehicle);
        }
    }
    // Waiting and taken crusher jobs are both read; otherwise a vehicle would drop out of the
    // record when a worker takes its job.
    for (const auto* jobs : {&_jobs.CrusherJobs, &_jobs.TakenCrusherJobs}) {
        for (const auto& job : *jobs) {
            const auto* crush = dynamic_cast<const AppData::Entities::CrusherCrushVehicleJob*>(job.get());
            if (crush != nullptr && crush->JunkVehicle != nullptr) {
                toBeCrushed(*crush->JunkVehicle);
            }
        }
    }
}

StageInventoryWriters::StageInventoryWriters(SaveSystem& saver, Upgrades::UpgradeState& upgrades,
                                             Junkyard::JunkyardState& yard, Jobs::JobsState& jobs,
                                             Marketplace::MarketplaceState& marketplace,
                                             PartsShopRecordWriter& partsShop,
                                             ToolRentalRecordWriter& toolRental,
                                             MissionsRecordWriter& missions)
    : _upgrades(upgrades)
    , _yard(yard, jobs, marketplace)
    , _pickups(jobs, marketplace)
    , _scrap(yard, jobs) {
    // The members are built before this body runs, so the saver is handed finished writers. The
    // last three are owned elsewhere and only passed on.
    saver.AddStageRecordWriter(_upgrades);
    saver.AddStageRecordWriter(_yard);
    saver.AddStageRecordWriter(_pickups);
    saver.AddStageRecordWriter(_scrap);
    saver.AddStageRecordWriter(partsShop);
    saver.AddStageRecordWriter(toolRental);
    saver.AddStageRecordWriter(missions);
}

} // namespace App::Save
