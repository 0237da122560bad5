#pragma once

#include "game/records/JunkVehicleSD.h"
#include "game/records/StatisticsSD.h"
#include "game/records/ToolSD.h"
#include "game/records/UpgradeSD.h"
#include "game/records/VehiclePartSD.h"

#include <string>
#include <vector>

namespace App::Save {

// Everything saved of one stage.
struct StageSD {
    static constexpr float StartMoney = 35000.0f;

    float Money = StartMoney;
    StatisticsSD Statistics;
    // Purchased upgrades only (level above 0).
    std::vector<UpgradeSD> Upgrades;
    std::vector<std::string> CollectedMissions;
    // Stored tools, then the rented ones.
    std::vector<ToolSD> ToolStorage;
    std::vector<VehiclePartSD> PartStorage;
    std::vector<VehiclePartSD> PartsShopQueue;
    // Bought vehicles still to be fetched, including one on a tow truck.
    std::vector<JunkVehicleSD> JunkPickupQueue;
    std::vector<JunkVehicleSD> JunkVehicles;
    // The values of the scrap cubes on the pile and at the crushers, and of those the crushers are about
    // to make of vehicles already lifted out of their spots; all lie on the pile after a restart. Written
    // only when there are any, as an optional last key, so that readers that do not know it still read
    // the stage.
    std::vector<float> ScrapCubes;

    bool operator==(const StageSD&) const = default;
};

} // namespace App::Save
