/*
 * Rebuilds the parts department from the stage record in three passes, each walking one saved list
 * and matching its entries by name or id to live objects. An entry without a match is skipped by
 * itself, so the rest of its list still loads. The passes share the shop state, and the last one
 * also works on the yard: it claims parts on parked vehicles and then corrects the yard's count of
 * available parts.
 */
#include "game/save/load/LoadPartsShopSystem.h"

#include "game/model/assets/ProjectSettings.h"
#include "game/model/blueprints/IStageBP.h"
#include "game/model/places/Cashier.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/records/StageSD.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/partsshop/PartsShopState.h"
#include "game/shared/IFeatureLogger.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

namespace App::Save {

void LoadPartsShopSystem::Execute() {
    LoadCashiers();
    LoadStoredParts();
    LoadPickingQueue();
}

void LoadPartsShopSystem::LoadCashiers() {
    for (const UpgradeSD& record : _stageBP.StageSaveData().Upgrades) {
        // The null test comes first because the name is optional. The text may stand anywhere in
        // the name, and upgrades of other kinds pass by without a warning.
        if (!record.Name || record.Name->find("PartsCashier") == std::string::npos) {
            continue;
        }
        // A record made under another configuration may name an upgrade this stage does not have.
        AppData::Upgrades::EntityUpgrade* upgrade = _upgrades.Find(*record.Name);
        if (upgrade == nullptr) {
            _logger.Warning("no parts cashier upgrade for saved upgrade " + *record.Name);
            continue;
        }
        auto& available = _partsShop.AvailableCashiers;
        const auto seat = std::find_if(available.begin(), available.end(), [&record](const auto& cashier) {
            return cashier != nullptr && cashier->Name == *record.Name;
        });
        // A desk leaves the available list once it is restored, so a second record with the same
        // name ends here and the level from the first one stands.
        if (seat == available.end()) {
            continue;
        }
        // A copy of the pointer, not a reference into the list: the erase below shifts the
        // elements, and the desk must stay comparable until it is done.
        std::shared_ptr<AppData::Entities::Cashier> cashier = *seat;
        _partsShop.Cashiers.Add(cashier);
        upgrade->RestoreLevel(record.Level);
        upgrade->Update();
        std::erase(available, cashier);
    }
}

void LoadPartsShopSystem::LoadStoredParts() {
    const auto& blueprints = _stageBP.AllParts();
    for (const VehiclePartSD& record : _stageBP.StageSaveData().PartStorage) {
        // Copied up front because the part is moved into the storage below, and the warning after
        // a refused add still needs a name to print.
        const std::string name = record.Name.value_or("");
        const auto blueprint = blueprints.find(name);
        if (blueprint == blueprints.end() || blueprint->second == nullptr) {
            _logger.Warning("no game config for saved stored part " + name);
            continue;
        }
        auto part = _partFactory.CreateStoredPart(blueprint->second, _gameConfig.Marketplace, record);
        if (part == nullptr) {
            _logger.Warning("saved stored part " + name + " could not be made; dropped");
        } else if (!_partsShop.PartStorage().AddItem(std::move(part))) {
            _logger.Warning("saved stored part " + name + " has no storage container to go in; dropped");
        }
    }
    // Kept all the same: the player paid for them, and the storage takes no more until some are gone.
    const auto& storage = _partsShop.PartStorage();
    // Equal counts are fine: 10 parts with room for 10 stay silent, 12 with room for 10 are logged
    // and all stay.
    if (storage.TotalItems.Value() > storage.TotalCapacity.Value()) {
        _logger.Warning("the part storage holds " + std::to_string(storage.TotalItems.Value()) +
                        " saved parts, more than its capacity of " + std::to_string(storage.TotalCapacity.Value()));
    }
}

void LoadPartsShopSystem::LoadPickingQueue() {
    for (const VehiclePartSD& record : _stageBP.StageSaveData().PartsShopQueue) {
        const std::string name = record.Name.value_or("");
        std::shared_ptr<AppData::Entities::JunkVehicle> vehicle;
        for (const auto& candidate : _yard.JunkVehiclesInYard) {
            if (candidate->Id() == record.VehicleId) {
                vehicle = candidate;
                break;
            }
        }
        if (vehicle == nullptr) {
            _logger.Warning("Vehicle not found in yard when trying to add a queued part " + name +
                            " from saved data");
            continue;
        }
        const auto* found = vehicle->Parts.Find(name);
        // The tests run from the outside in: no entry under that name, an entry without a part,
        // then a part somebody has already reserved. Only a part that passes all three is queued.
        if (found == nullptr || *found == nullptr || (*found)->IsReserved.Value()) {
            _logger.Warning("Unable to add vehicle part " + name + " for " + record.VehicleName.value_or("") +
                            " in part picking queue");
            continue;
        }
        std::shared_ptr<AppData::Entities::VehiclePart> part = *found;
        _partsShop.PickingParts.Add(part);
        // Held as the department's manager holds its picks, so no customer and no second reservation
        // takes a part that is already on its way to the storage.
        part->TakenByManager.Set(true);
    }
    // The yard counted these parts as free before the queue took them.
    std::int32_t available = 0;
    // Counted afresh over all vehicles instead of subtracting the queue's length, so skipped
    // records cannot skew it. Two vehicles with 5 and 3 available parts give 8.
    for (const auto& vehicle : _yard.JunkVehiclesInYard) {
        available += static_cast<std::int32_t>(vehicle->AvailableParts().size());
    }
    _yard.AvailablePartsInYard.Set(available);
}

} // namespace App::Save
