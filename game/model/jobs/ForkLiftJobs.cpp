/*
 * Builds the forklift and crusher jobs that take a junk vehicle from the tow truck to the yard,
 * from the yard into a crusher, and the resulting scrap cube on to the pile. Each forklift job is
 * a list of drive, pick up, drive and drop steps whose destinations are fixed when the step is
 * made. The two factories choose the vehicle, crusher or cube, and log an error and return null
 * when something is missing. The crush job takes its crusher and vehicle from the forklift job
 * that delivers them.
 */
#include "game/model/jobs/ForkLiftJobs.h"

#include "game/model/jobs/Crusher.h"
#include "game/model/jobs/IJobSources.h"
#include "game/model/jobs/ScrapCube.h"
#include "game/model/jobs/TowTruckTasks.h"
#include "game/model/places/UnloadingArea.h"
#include "game/model/places/YardSpot.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/shared/Consts.h"
#include "game/shared/IFeatureLogger.h"
#include "game/shared/IIdGenerator.h"

#include "engine/core/Transform.h"

#include <algorithm>

namespace AppData::Entities {

namespace {

// The destination is stored by value, so a step keeps the position read at this moment even if the
// vehicle, cube or marker moves later.
std::shared_ptr<BaseTask> Step(App::IIdGenerator<std::int64_t>& ids, glm::vec3 destination,
                               ForkLiftTaskType type) {
    return std::make_shared<ForkLiftTask>(ids.GenerateId(), destination, type);
}

// Where the vehicle's view is now; where it waits when it has none.
glm::vec3 VehiclePosition(const JunkVehicle& vehicle) {
    return vehicle.BehaviorTransform != nullptr ? vehicle.BehaviorTransform->Position() : vehicle.Position;
}

// Where forklifts stop at the crusher; its marker until its scene component is there.
glm::vec3 StagingPosition(const Crusher& crusher) {
    return crusher.StagingPosition != nullptr ? crusher.StagingPosition->Position()
                                              : crusher.SpawnPosition.Position();
}

} // namespace

// JunkVehicle is read from towTruckTask before TowTruckTask moves it away. Initialisation follows
// declaration order, so JunkVehicle must be declared ahead of TowTruckTask.
ForkLiftJunkVehicleJob::ForkLiftJunkVehicleJob(std::shared_ptr<WaitAtUnloadingAreaTask> towTruckTask,
                                               App::IIdGenerator<std::int64_t>& ids)
    : JunkVehicle(towTruckTask->JunkVehicle)
    , TowTruckTask(std::move(towTruckTask))
    , _idGenerator(ids) {
    SetId(ids.GenerateId());
    SetJobType(std::string(App::Consts::Jobs::FORKLIFT_MOVE_VEHICLE_FROM_TOW_TRUCK_INTO_YARD_JOB));
    auto& tasks = Tasks();
    // Room for the two steps added here and the two that AddDropVehicleInYardTask appends.
    tasks.reserve(4);
    tasks.push_back(
        Step(ids, TowTruckTask->UnloadingArea->ForkLiftPosition, ForkLiftTaskType::DriveToDestination));
    tasks.push_back(Step(ids, VehiclePosition(*JunkVehicle), ForkLiftTaskType::PickupVehicleOffTowTruck));
}

// Completes the job once a yard spot is known; until then it ends with the vehicle picked up. Each
// call appends another drive and drop, so call it once per job.
void ForkLiftJunkVehicleJob::AddDropVehicleInYardTask(IYardSpotView& yardSpot) {
    // Only the address is kept, so the spot has to outlive the job's use of it.
    YardSpot = &yardSpot;
    const glm::vec3 spot = yardSpot.WorldPosition();
    Tasks().push_back(Step(_idGenerator, spot, ForkLiftTaskType::DriveToDestination));
    Tasks().push_back(Step(_idGenerator, spot, ForkLiftTaskType::DropVehicleInYard));
}

// The job's id comes from the caller, while the four steps draw their own ids from the generator.
ForkLiftScrapVehicleJob::ForkLiftScrapVehicleJob(std::int64_t id,
                                                 std::shared_ptr<Entities::JunkVehicle> vehicle,
                                                 IYardSpotView& spot,
                                                 std::shared_ptr<Entities::Crusher> crusher,
                                                 App::IIdGenerator<std::int64_t>& ids)
    : Crusher(std::move(crusher))
    , JunkVehicle(std::move(vehicle))
    , YardSpot(spot) {
    SetId(id);
    SetJobType(std::string(App::Consts::Jobs::FORKLIFT_MOVE_SCRAP_VEHICLE_INTO_CRUSHER_JOB));
    // Read through the member, because the parameter has been moved from. Reading it once gives
    // the drive and the drop the same point.
    const glm::vec3 staging = StagingPosition(*Crusher);
    auto& tasks = Tasks();
    tasks.reserve(4);
    tasks.push_back(Step(ids, YardSpot.WorldPosition(), ForkLiftTaskType::DriveToDestination));
    tasks.push_back(Step(ids, VehiclePosition(*JunkVehicle), ForkLiftTaskType::PickupScrapVehicleFromYard));
    tasks.push_back(Step(ids, staging, ForkLiftTaskType::DriveToDestination));
    tasks.push_back(Step(ids, staging, ForkLiftTaskType::DropVehicleInCrusher));
}

ForkLiftScrapVehicleJob::Factory::Factory(Quillaret::Common::IFeatureLogger& logger,
                                          App::IIdGenerator<std::int64_t>& ids, const IYardJobSources& yard,
                                          const ICrusherFleet& fleet)
    : _logger(logger)
    , _ids(ids)
    , _yard(yard)
    , _fleet(fleet) {}

// Checks run in the order vehicle, spot, crusher, and the first that fails decides the logged
// error. Callers have to expect null.
std::unique_ptr<ForkLiftScrapVehicleJob> ForkLiftScrapVehicleJob::Factory::Create() {
    const auto& vehicles = _yard.YardVehicles();
    // Takes the first vehicle in the yard's order that has no parts left and skips null entries.
    // Later candidates are not tried if this one turns out to have no spot.
    const auto vehicle = std::find_if(vehicles.begin(), vehicles.end(), [](const auto& candidate) {
        return candidate != nullptr && !candidate->HasPartsRemaining();
    });
    if (vehicle == vehicles.end()) {
        _logger.Error("ForkLiftScrapVehicleJob: there are no vehicles in the yard with 0 parts");
        return nullptr;
    }
    IYardSpotView* const spot = _yard.YardSpotHolding((*vehicle)->Id());
    if (spot == nullptr) {
        _logger.Error("ForkLiftScrapVehicleJob: empty vehicle isn't in a yard spot.");
        return nullptr;
    }
    // An idle crusher first, so the forklift does not wait at a busy one while another stands free.
    const auto& crushers = _fleet.Crushers();
    auto crusher = std::find_if(crushers.begin(), crushers.end(), [](const auto& candidate) {
        return candidate != nullptr && candidate->IsIdle();
    });
    // With no idle crusher the first non-null one is taken, busy or not. A list of null, busy,
    // idle gives the third entry; null, busy, busy gives the second.
    if (crusher == crushers.end())
        crusher = std::find_if(crushers.begin(), crushers.end(), [](const auto& c) { return c != nullptr; });
    if (crusher == crushers.end()) {
        _logger.Error("ForkLiftScrapVehicleJob: no crusher available");
        return nullptr;
    }
    // Drawn only after the checks, so a failed attempt uses up no id.
    const std::int64_t id = _ids.GenerateId();
    return std::make_unique<ForkLiftScrapVehicleJob>(id, *vehicle, *spot, *crusher, _ids);
}

// The crusher gives the place to stop and the cube the place to pick up, so both should belong
// together; the factory below matches them.
ForkLiftScrapJob::ForkLiftScrapJob(std::int64_t id, std::shared_ptr<Entities::Crusher> crusher,
                                   IScrapCubeView& cube, glm::vec3 scrapPile,
                                   App::IIdGenerator<std::int64_t>& ids)
    : Crusher(std::move(crusher))
    , ScrapCube(cube) {
    SetId(id);
    SetJobType(std::string(App::Consts::Jobs::FORKLIFT_MOVE_SCRAP_FROM_CRUSHER_INTO_SCRAP_PILE_JOB));
    auto& tasks = Tasks();
    tasks.reserve(4);
    tasks.push_back(Step(ids, StagingPosition(*Crusher), ForkLiftTaskType::DriveToDestination));
    tasks.push_back(Step(ids, ScrapCube.WorldPosition(), ForkLiftTaskType::PickupScrap));
    tasks.push_back(Step(ids, scrapPile, ForkLiftTaskType::DriveToDestination));
    tasks.push_back(Step(ids, scrapPile, ForkLiftTaskType::DropScrapInPile));
}

ForkLiftScrapJob::Factory::Factory(Quillaret::Common::IFeatureLogger& logger,
                                   App::IIdGenerator<std::int64_t>& ids, const IYardJobSources& yard,
                                   const ICrusherFleet& fleet, const IScrapPile& pile)
    : _logger(logger)
    , _ids(ids)
    , _yard(yard)
    , _fleet(fleet)
    , _pile(pile) {}

// The crusher is checked before the scrap, so when both are missing only the crusher error is
// logged.
std::unique_ptr<ForkLiftScrapJob> ForkLiftScrapJob::Factory::Create() {
    const auto& crushers = _fleet.Crushers();
    const auto first =
        std::find_if(crushers.begin(), crushers.end(), [](const auto& c) { return c != nullptr; });
    if (first == crushers.end()) {
        _logger.Error("ForkLiftScrapJob: no crusher available");
        return nullptr;
    }
    IScrapCubeView* const newest = _yard.NewestScrapInCrusher();
    if (newest == nullptr) {
        _logger.Error("ForkLiftScrapJob: no scrap available");
        return nullptr;
    }
    IScrapCubeView& cube = *newest;
    // The cube is collected where it lies: at the crusher that made it, when it says so.
    auto crusher = *first;
    // The source is only compared by address, not dereferenced. With crushers A and B, a cube from
    // B picks B; a cube with no source, or one whose crusher isn't in the fleet, stays with A.
    if (const auto* source = cube.Cube().SourceCrusher) {
        const auto made = std::find_if(crushers.begin(), crushers.end(),
                                       [source](const auto& candidate) { return candidate.get() == source; });
        if (made != crushers.end())
            crusher = *made;
    }
    const std::int64_t id = _ids.GenerateId();
    return std::make_unique<ForkLiftScrapJob>(id, std::move(crusher), cube, _pile.ScrapPilePosition(), _ids);
}

// Copies the crusher and vehicle from the forklift job and leaves that job unchanged, so the crush
// happens where the vehicle was dropped. The job has a single step, with an id separate from the
// job's own.
CrusherCrushVehicleJob::CrusherCrushVehicleJob(const ForkLiftScrapVehicleJob& scrapVehicleJob,
                                               App::IIdGenerator<std::int64_t>& ids)
    : Crusher(scrapVehicleJob.Crusher)
    , JunkVehicle(scrapVehicleJob.JunkVehicle) {
    SetId(ids.GenerateId());
    SetJobType(std::string(App::Consts::Jobs::CRUSHER_JOB));
    Tasks().push_back(std::make_shared<CrusherTask>(ids.GenerateId(), CrusherTaskType::CrushVehicle));
}

} // namespace AppData::Entities
