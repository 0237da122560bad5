#include "game/save/writers/StageInventoryWriters.h"

#include "game/model/jobs/ForkLiftJobs.h"
#include "game/model/jobs/IJobSources.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/rules/jobs/JobsState.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/marketplace/MarketplaceState.h"
#include "game/rules/upgrades/UpgradeState.h"
#include "game/save/SaveSystem.h"
#include "game/save/StageSD.h"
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
                                 record.YardId = spot;
                                 stage.JunkVehicles.push_back(std::move(record));
                             });
}

void PickupQueueRecordWriter::Write(StageSD& stage) {
    stage.JunkPickupQueue.clear();
    std::vector<const AppData::Entities::JunkVehicle*> onTheForks;
    ForEachVehicleOnTheForks(_jobs, _marketplace,
                             [&onTheForks](const AppData::Entities::JunkVehicle& vehicle, std::int64_t) {
                                 onTheForks.push_back(&vehicle);
                             });
    for (const auto& vehicle : _marketplace.VehiclesAwaitingYard()) {
        if (std::find(onTheForks.begin(), onTheForks.end(), vehicle.get()) == onTheForks.end()) {
            stage.JunkPickupQueue.push_back(vehicle->GetSaveData());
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
    , _pickups(jobs, marketplace) {
    saver.AddStageRecordWriter(_upgrades);
    saver.AddStageRecordWriter(_yard);
    saver.AddStageRecordWriter(_pickups);
    saver.AddStageRecordWriter(partsShop);
    saver.AddStageRecordWriter(toolRental);
    saver.AddStageRecordWriter(missions);
}

} // namespace App::Save
