/*
 * Wraps the general rules stage with short access to the parts shop and the yard, and makes saves
 * and parts for the tests. The save helpers join JSON text that a test passes to the constructor.
 * The class holds nothing but the stage and looks the state up on each call. Parts start out
 * loose, belonging to neither storage nor queue, and can be put into storage in the same step.
 */
#pragma once

// The rules test stage seen from the parts department: its state, its upgrades, stored parts made the
// way the loader makes them, and saves whose stage record holds yard vehicles and department stock.

#include "game/composition/GameConfigInstaller.h"
#include "game/model/blueprints/IStageBP.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/model/vehicles/VehiclePart.h"
#include "game/records/VehiclePartSD.h"
#include "game/rules/StageState.h"
#include "game/rules/jobs/JobsState.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/partsshop/PartsShopState.h"
#include "game/save/SaveSystem.h"
#include "game/save/load/LoadPartsShopSystem.h"
#include "game/save/writers/PartsShopRecordWriter.h"
#include "tests/game/rules/RulesTestStage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace App::Tests {

// A save file whose only stage record is `stageRecord` (JSON).
inline std::string PartsShopSave(const std::string& stageRecord) {
    // The argument must be a complete JSON object with its own braces; the text after it closes
    // the three levels around it. Ids in the record are best kept up to 1000, the last id this
    // save declares as given out.
    return R"({ "SaveVersion_1.0.0": { "General": { "LastIdGenerated": 1000 },
                "StageSettings": { "UnlockedStages": ["Stage1"], "LastStage": "Stage1" },
                "Stages": { "Stage1": )" +
           stageRecord + "} } }";
}

// A yard vehicle record: a fixture "Pickup" in `yardId` with the parts named, each worth 20 + i.
inline std::string YardPickup(std::int64_t id, std::int64_t yardId, const std::vector<std::string>& parts) {
    // The pieces are joined without escaping, so part names must not contain quotes or
    // backslashes.
    std::string record = "{ \"Id\": " + std::to_string(id) + ", \"YardId\": " + std::to_string(yardId) +
                         ", \"Name\": \"Pickup\", \"Category\": 0, \"Cost\": 400, \"Parts\": [";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        record += (i > 0 ? ", " : " ");
        // Part ids are the vehicle id times ten plus the position: vehicle 7 with two parts gets
        // 70 and 71, worth 20 and 21. With more than ten parts they would run into the next
        // vehicle's ids, as 7 * 10 + 10 is also the first id of vehicle 8.
        record += "{ \"Id\": " + std::to_string(id * 10 + static_cast<std::int64_t>(i)) +
                  ", \"VehicleId\": " + std::to_string(id) + ", \"Name\": \"" + parts[i] +
                  "\", \"Condition\": 2, \"Value\": " + std::to_string(20 + i) + " }";
    }
    return record + " ] }";
}

class PartsShopTestStage {
public:
    // The layout describes the scene the stage is built in; a test can, for example, set its
    // number of parts desks to 0.
    explicit PartsShopTestStage(std::string saveFile = {}, RulesSceneLayout layout = {})
        : Stage(layout, std::move(saveFile)) {}

    template <class T>
    T& Get() {
        return Stage.Get<T>();
    }
    template <class TCommand>
    auto Send(const TCommand& command) {
        return Stage.Send(command);
    }

    PartsShop::PartsShopState& Shop() { return Get<PartsShop::PartsShopState>(); }
    Junkyard::JunkyardState& Yard() { return Get<Junkyard::JunkyardState>(); }
    float Money() { return Get<StageState>().Money.Value(); }
    // The name has to be an upgrade of the stage, because the result of the lookup is dereferenced
    // right away.
    AppData::Upgrades::EntityUpgrade& Upgrade(const std::string& name) {
        return *Get<Upgrades::UpgradeState>().Find(name);
    }
    // Searches the yard's current list, so a vehicle that has left the yard gives null just like
    // an unknown id. Tests use that null to check that a vehicle is gone.
    std::shared_ptr<AppData::Entities::JunkVehicle> YardVehicle(std::int64_t id) {
        for (const auto& vehicle : Yard().JunkVehiclesInYard) {
            if (vehicle->Id() == id) {
                return vehicle;
            }
        }
        return nullptr;
    }
    std::shared_ptr<AppData::Entities::VehiclePart> PartOf(std::int64_t vehicleId, const std::string& name) {
        auto vehicle = YardVehicle(vehicleId);
        // The lookup gives a pointer to the shared pointer held by the vehicle. The copy returned
        // below shares ownership of that same part; a missing vehicle or part gives null.
        const auto* part = vehicle != nullptr ? vehicle->Parts.Find(name) : nullptr;
        return part != nullptr ? *part : nullptr;
    }

    // A part of the fixture's blueprints made as the storage loader makes one, not yet stored.
    std::shared_ptr<AppData::Entities::VehiclePart> LoosePart(const std::string& name, float value,
                                                              std::int64_t id) {
        // VehicleId is not filled in: such a part names its vehicle model but comes from no
        // vehicle in the yard.
        Save::VehiclePartSD record;
        record.Id = id;
        record.Name = name;
        record.Value = value;
        record.VehicleName = "Pickup";
        const auto& blueprints = Get<Blueprint::Stage1::IStageBP>().AllParts();
        // The name must be among the stage's blueprints, as Hood, Door1 and Door2 are, because the
        // search result is used without a check for a miss.
        return Get<AppData::Entities::VehiclePart::Factory>().CreateStoredPart(
            blueprints.find(name)->second, Get<GameConfigInstaller>().Marketplace, record);
    }
    std::shared_ptr<AppData::Entities::VehiclePart> StoredPart(const std::string& name, float value,
                                                               std::int64_t id) {
        // Goes straight into storage, past the queue and the completion command, so no vehicle has
        // to exist for it.
        auto part = LoosePart(name, value, id);
        Shop().PartStorage().AddItem(part);
        return part;
    }

    std::string SaveAndRead() { return Stage.SaveAndRead(); }

    // Public, so that tests can reach what has no shortcut here, such as running simulated time
    // and searching the log.
    RulesTestStage Stage;
};

} // namespace App::Tests
