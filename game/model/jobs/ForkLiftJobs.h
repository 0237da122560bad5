#pragma once

// The forklift and crusher jobs and the rules each applies when it is made.
//   - ForkLiftJunkVehicleJob: off a waiting tow truck into a yard spot
//   - ForkLiftScrapVehicleJob: an emptied vehicle from its spot into a crusher
//   - CrusherCrushVehicleJob: the crusher crushes it
//   - ForkLiftScrapJob: the cube from the crusher onto the scrap pile
// A scrap-vehicle or scrap job that cannot be made is not made: its factory logs why and returns null.

#include "game/model/jobs/IJob.h"

#include "engine/di/Factory.h"
#include "engine/di/Inject.h"

#include <cstdint>
#include <memory>

namespace App {
template <typename T>
class IIdGenerator;
}
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace AppData::Entities {

class Crusher;
class ICrusherFleet;
class IScrapCubeView;
class IScrapPile;
class IYardJobSources;
class IYardSpotView;
class JunkVehicle;
class WaitAtUnloadingAreaTask;

class ForkLiftJunkVehicleJob final : public JobBase {
public:
    using Inject = engine::di::Inject<App::IIdGenerator<std::int64_t>&>;
    using Factory = engine::di::Factory<ForkLiftJunkVehicleJob, std::shared_ptr<WaitAtUnloadingAreaTask>>;

    ForkLiftJunkVehicleJob(std::shared_ptr<WaitAtUnloadingAreaTask> towTruckTask,
                           App::IIdGenerator<std::int64_t>& ids);

    const std::shared_ptr<Entities::JunkVehicle> JunkVehicle;
    // Set when a forklift takes the job.
    IYardSpotView* YardSpot = nullptr;
    const std::shared_ptr<WaitAtUnloadingAreaTask> TowTruckTask;

    // Records the reserved spot and appends the drive there and the drop.
    void AddDropVehicleInYardTask(IYardSpotView& yardSpot);

private:
    App::IIdGenerator<std::int64_t>& _idGenerator;
};

class ForkLiftScrapVehicleJob final : public JobBase {
public:
    class Factory;

    ForkLiftScrapVehicleJob(std::int64_t id, std::shared_ptr<Entities::JunkVehicle> vehicle,
                            IYardSpotView& spot, std::shared_ptr<Entities::Crusher> crusher,
                            App::IIdGenerator<std::int64_t>& ids);

    const std::shared_ptr<Entities::Crusher> Crusher;
    const std::shared_ptr<Entities::JunkVehicle> JunkVehicle;
    IYardSpotView& YardSpot;
};

class ForkLiftScrapVehicleJob::Factory {
public:
    using Inject = engine::di::Inject<Quillaret::Common::IFeatureLogger&, App::IIdGenerator<std::int64_t>&,
                                      const IYardJobSources&, const ICrusherFleet&>;
    Factory(Quillaret::Common::IFeatureLogger& logger, App::IIdGenerator<std::int64_t>& ids,
            const IYardJobSources& yard, const ICrusherFleet& fleet);
    virtual ~Factory() = default;

    // The first emptied vehicle in yard order, to an idle crusher if there is one; null (logged) when
    // there is no emptied vehicle, it is in no spot, or there is no crusher.
    virtual std::unique_ptr<ForkLiftScrapVehicleJob> Create();

private:
    Quillaret::Common::IFeatureLogger& _logger;
    App::IIdGenerator<std::int64_t>& _ids;
    const IYardJobSources& _yard;
    const ICrusherFleet& _fleet;
};

class ForkLiftScrapJob final : public JobBase {
public:
    class Factory;

    ForkLiftScrapJob(std::int64_t id, std::shared_ptr<Entities::Crusher> crusher, IScrapCubeView& cube,
                     glm::vec3 scrapPile, App::IIdGenerator<std::int64_t>& ids);

    const std::shared_ptr<Entities::Crusher> Crusher;
    IScrapCubeView& ScrapCube;
};

class ForkLiftScrapJob::Factory {
public:
    using Inject = engine::di::Inject<Quillaret::Common::IFeatureLogger&, App::IIdGenerator<std::int64_t>&,
                                      const IYardJobSources&, const ICrusherFleet&, const IScrapPile&>;
    Factory(Quillaret::Common::IFeatureLogger& logger, App::IIdGenerator<std::int64_t>& ids,
            const IYardJobSources& yard, const ICrusherFleet& fleet, const IScrapPile& pile);
    virtual ~Factory() = default;

    // The newest cube, collected at the crusher that made it; null (logged) when there is no crusher
    // or no cube.
    virtual std::unique_ptr<ForkLiftScrapJob> Create();

private:
    Quillaret::Common::IFeatureLogger& _logger;
    App::IIdGenerator<std::int64_t>& _ids;
    const IYardJobSources& _yard;
    const ICrusherFleet& _fleet;
    const IScrapPile& _pile;
};

class CrusherCrushVehicleJob final : public JobBase {
public:
    using Inject = engine::di::Inject<App::IIdGenerator<std::int64_t>&>;
    using Factory = engine::di::Factory<CrusherCrushVehicleJob, const ForkLiftScrapVehicleJob&>;

    CrusherCrushVehicleJob(const ForkLiftScrapVehicleJob& scrapVehicleJob,
                           App::IIdGenerator<std::int64_t>& ids);

    // The crusher the vehicle was delivered to, which is the one that crushes it.
    const std::shared_ptr<Entities::Crusher> Crusher;
    const std::shared_ptr<Entities::JunkVehicle> JunkVehicle;
};

} // namespace AppData::Entities
