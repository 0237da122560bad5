#pragma once

// The rules test stage with what the yard and the job board need beyond it: the scrap-cube pool on
// the scene, vehicles rebuilt from records, and a forklift agent that records what it was asked to lift.

#include "game/model/layout/SceneMarkers.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/records/JunkVehicleSD.h"
#include "game/records/VehiclePartSD.h"
#include "game/rules/GameState.h"
#include "game/rules/jobs/IForkliftAgent.h"
#include "game/rules/jobs/JobsState.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/world/crusher/ScrapCubeComponent.h"
#include "tests/game/rules/RulesTestStage.h"

#include "engine/pools/SceneViewMakers.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace App::Tests {

class RecordingForklift final : public Jobs::IForkliftAgent {
public:
    void ParentObjectById(std::int64_t childId) override { Lifted.push_back(childId); }
    std::vector<std::int64_t> Lifted;
};

class YardTestStage {
public:
    explicit YardTestStage(RulesSceneLayout layout = {})
        : Stage(layout) {}

    template <class T>
    T& Get() {
        return Stage.Get<T>();
    }
    template <class TCommand>
    auto Send(const TCommand& command) {
        return Stage.Send(command);
    }
    Junkyard::JunkyardState& Yard() { return Get<Junkyard::JunkyardState>(); }
    Jobs::JobsState& Jobs() { return Get<Jobs::JobsState>(); }

    // A fixture "Pickup" (a "Roadster" for a barn find) with `parts` of its parts still on it.
    template <class TVehicle = AppData::Entities::JunkVehicle>
    std::shared_ptr<AppData::Entities::JunkVehicle> Vehicle(std::int64_t id, float cost = 1000.0f,
                                                            int parts = 1) {
        constexpr bool barnFind = std::is_same_v<TVehicle, AppData::Entities::BarnFindJunkVehicle>;
        static const char* const partNames[] = {"Hood", "Door1", "Door2"};
        Save::JunkVehicleSD record;
        record.Id = id;
        // The fixture's barn finds are all roadsters.
        record.Name = barnFind ? "Roadster" : "Pickup";
        record.ColorHex = "#808080";
        record.Cost = cost;
        record.Category =
            barnFind ? Save::JunkVehicleCategory::BarnFind : Save::JunkVehicleCategory::JunkVehicle;
        for (int i = 0; i < parts && i < 3; ++i) {
            Save::VehiclePartSD part;
            part.Name = partNames[i];
            part.Id = id * 100 + i;
            part.Value = 20.0f;
            record.Parts.push_back(part);
        }
        std::shared_ptr<AppData::Entities::JunkVehicle> vehicle =
            Get<typename TVehicle::Factory>().Create(&record);
        return vehicle;
    }

    RulesTestStage Stage;
};

} // namespace App::Tests
