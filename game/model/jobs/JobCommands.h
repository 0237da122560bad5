#pragma once

// The commands the tow-truck job and its tasks send; their handlers belong to the yard, job-board and
// marketplace rules.

#include <cstdint>
#include <memory>
#include <utility>

namespace AppData::Entities {
class TowTruckJob;
class UnloadingArea;
class WaitAtUnloadingAreaTask;
} // namespace AppData::Entities

namespace App::Junkyard::Commands {

// Reserves the first free unloading area; null when none is free.
struct TakeUnloadingAreaCommand {
    using Reply = std::shared_ptr<AppData::Entities::UnloadingArea>;
};

// Frees the unloading area of that id again.
struct FreeUnloadingAreaCommand {
    using Reply = bool;
    explicit FreeUnloadingAreaCommand(std::int64_t id)
        : Id(id) {}
    const std::int64_t Id;
};

} // namespace App::Junkyard::Commands

namespace App::Jobs::Commands {

// Posts the forklift job that lifts the waiting truck's vehicle into the yard.
struct AddUnloadVehicleJobCommand {
    using Reply = bool;
    explicit AddUnloadVehicleJobCommand(std::shared_ptr<AppData::Entities::WaitAtUnloadingAreaTask> task)
        : Task(std::move(task)) {}
    const std::shared_ptr<AppData::Entities::WaitAtUnloadingAreaTask> Task;
};

} // namespace App::Jobs::Commands

namespace App::Marketplace::Commands {

// Closes a pickup whose tow truck has done every task: off the board, vehicle picked up.
struct RemovePickupCommand {
    using Reply = bool;
    explicit RemovePickupCommand(std::shared_ptr<AppData::Entities::TowTruckJob> job)
        : Job(std::move(job)) {}
    const std::shared_ptr<AppData::Entities::TowTruckJob> Job;
};

} // namespace App::Marketplace::Commands
