/*
 * Numbers the kinds of step for forklifts and for crushers as two separate enums, each with
 * explicit values from 0.
 */
#pragma once

#include <cstdint>

namespace AppData::Entities {

enum class ForkLiftTaskType : std::int32_t {
    DriveToDestination = 0,
    PickupScrapVehicleFromYard = 1,
    PickupVehicleOffTowTruck = 2,
    PickupScrap = 3,
    DropVehicleInYard = 4,
    DropVehicleInCrusher = 5,
    DropScrapInPile = 6,
};

enum class CrusherTaskType : std::int32_t {
    CrushVehicle = 0,
};

} // namespace AppData::Entities
