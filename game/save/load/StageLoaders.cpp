#include "game/save/load/StageLoaders.h"

#include "game/model/blueprints/IStageBP.h"
#include "game/model/jobs/ScrapCube.h"
#include "game/model/layout/SceneComponentSettings.h"
#include "game/model/layout/SceneMarkers.h"
#include "game/model/places/Cashier.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/records/StageSD.h"
#include "game/rules/jobs/JobsState.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/marketplace/MarketplaceState.h"
#include "game/shared/IFeatureLogger.h"
#include "game/shared/IIdGenerator.h"

#include "engine/text/Format.h"

#include <string>
#include <vector>

namespace App::Save {

std::shared_ptr<AppData::Entities::JunkVehicle> SavedVehicles::Build(const JunkVehicleSD& record) {
    switch (record.Category) {
    case JunkVehicleCategory::JunkVehicle:
        return _vehicles.Create(&record);
    case JunkVehicleCategory::BarnFind:
        return _barnFinds.Create(&record);
    }
    // The save state has already warned and mended the category; a paid vehicle is never dropped.
    return _vehicles.Create(&record);
}

void LoadYardSystem::Execute() {
    StageSD& stage = _stageBP.StageSaveData();
    std::vector<std::int64_t> spotIds;
    for (const JunkVehicleSD& record : stage.JunkVehicles) {
        if (auto vehicle = _vehicles.Build(record)) {
            spotIds.push_back(record.YardId);
            _yard.JunkVehiclesInYard.Add(std::move(vehicle));
        }
    }

    std::vector<VehiclePtr> unplaced;
    for (int i = 0; i < _yard.JunkVehiclesInYard.Count(); ++i) {
        const VehiclePtr vehicle = _yard.JunkVehiclesInYard.At(i);
        YardSpotComponent* spot = SpotFor(*vehicle, spotIds[static_cast<std::size_t>(i)]);
        if (spot == nullptr) {
            unplaced.push_back(vehicle);
            continue;
        }
        _views.Spawn(vehicle);
        spot->SetJunkVehicle(vehicle);
        _yard.YardAvailableSpots.Remove(spot);
    }
    std::vector<float> scrapOfUnplaced;
    for (const auto& vehicle : unplaced) {
        _yard.JunkVehiclesInYard.Remove(vehicle);
        if (!vehicle->HasPartsRemaining()) {
            // Nothing left on it to sell: it becomes the cube the crusher would have made of it.
            _logger.Warning(engine::text::Format(
                "no yard spot for saved stripped vehicle {0}; its scrap lies on the pile", vehicle->Name));
            scrapOfUnplaced.push_back(vehicle->Cost * AppData::Entities::ScrapCube::SCRAP_VALUE_OF_COST);
            continue;
        }
        // The yard is full: the vehicle is fetched again, so the player keeps what they paid for.
        _logger.Warning(
            engine::text::Format("no yard spot for saved vehicle {0}; it is fetched again", vehicle->Name));
        stage.JunkPickupQueue.push_back(vehicle->GetSaveData());
    }
    PostScrapJobs();

    for (float value : stage.ScrapCubes) {
        AddScrapToPile(value);
    }
    for (float value : scrapOfUnplaced) {
        AddScrapToPile(value);
    }

    std::int32_t available = 0;
    for (const auto& vehicle : _yard.JunkVehiclesInYard) {
        available += static_cast<std::int32_t>(vehicle->AvailableParts().size());
    }
    _yard.AvailablePartsInYard.Set(available);
}

YardSpotComponent* LoadYardSystem::SpotFor(const AppData::Entities::JunkVehicle& vehicle,
                                           std::int64_t savedSpot) {
    for (YardSpotComponent* spot : _yard.YardAvailableSpots) {
        if (spot->Id() == savedSpot) {
            return spot;
        }
    }
    if (_yard.YardAvailableSpots.Empty()) {
        return nullptr;
    }
    // A spot the scene no longer has, or one two records claim: any free spot will do.
    YardSpotComponent* spot = _yard.YardAvailableSpots.At(0);
    _logger.Warning(engine::text::Format("saved vehicle {0} has no free yard spot {1}; parked in spot {2}",
                                         vehicle.Name, savedSpot, spot->Id()));
    return spot;
}

// A vehicle stripped of its last part leaves the yard's list and waits in its spot for the forklift that
// takes it to the crusher, as the rule that took the part leaves it.
void LoadYardSystem::PostScrapJobs() {
    auto& inYard = _yard.JunkVehiclesInYard;
    for (int i = 0; i < inYard.Count();) {
        if (inYard.At(i) == nullptr || inYard.At(i)->HasPartsRemaining()) {
            ++i;
            continue;
        }
        // Made while the vehicle is listed: the factory takes the yard's first emptied vehicle, this one.
        // It logs why when it cannot make the job.
        if (std::shared_ptr<AppData::Entities::IJob> job = _scrapJobs.Create()) {
            _jobs.ForkliftJobs.Add(std::move(job));
        }
        inYard.RemoveAt(i);
    }
}

void LoadYardSystem::AddScrapToPile(float value) {
    ScrapCubeComponent& cube = _cubes.Spawn(std::make_shared<AppData::Entities::ScrapCube>(value, _ids));
    if (_scene.ScrapPileComponent != nullptr) {
        _scene.ScrapPileComponent->DropScrapInPile(cube.GetTransform());
    }
    _yard.ScrapCubesInPickupPile.Add(&cube);
}

void LoadCashiersSystem::Execute() {
    for (const UpgradeSD& record : _stageBP.StageSaveData().Upgrades) {
        if (!record.Name || record.Name->find("CheckoutCashier") == std::string::npos) {
            continue;
        }
        AppData::Upgrades::EntityUpgrade* upgrade = _upgrades.Find(*record.Name);
        if (upgrade == nullptr) {
            _logger.Warning("no checkout cashier upgrade for saved upgrade " + *record.Name);
            continue;
        }
        auto& available = _yard.AvailableCashiers;
        std::shared_ptr<AppData::Entities::Cashier> cashier;
        for (const auto& candidate : available) {
            if (candidate->Name == *record.Name) {
                cashier = candidate;
                break;
            }
        }
        if (cashier) {
            _yard.Cashiers.Add(cashier);
        }
        upgrade->RestoreLevel(record.Level);
        upgrade->Update();
        if (cashier) {
            std::erase(available, cashier);
        }
    }
    if (_yard.Cashiers.Empty() && !_yard.AvailableCashiers.empty()) {
        auto first = _yard.AvailableCashiers.front();
        _yard.Cashiers.Add(first);
        _yard.AvailableCashiers.erase(_yard.AvailableCashiers.begin());
    }
}

void LoadMarketplaceSystem::Execute() {
    for (const JunkVehicleSD& record : _stageBP.StageSaveData().JunkPickupQueue) {
        if (auto vehicle = _vehicles.Build(record)) {
            _marketplace.JunkPickupList.Add(
                std::shared_ptr<AppData::Entities::TowTruckJob>(_jobFactory.Create(vehicle)));
        }
    }
    for (const auto& job : _marketplace.JunkPickupList) {
        _jobs.TowTruckJobs.Add(job);
    }
}

} // namespace App::Save
