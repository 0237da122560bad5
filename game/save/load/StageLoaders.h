#pragma once

// The start-of-stage loaders: each turns a part of the stage record back into live objects of the
// feature states, once, while the stage's GameState is built. They send no commands; whatever watches
// the states reacts to the additions as it does during play.

#include "game/model/jobs/ForkLiftJobs.h"
#include "game/model/jobs/TowTruckJob.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/world/crusher/ScrapCubeComponent.h"
#include "game/world/yard/JunkVehicleBehavior.h"

#include "engine/di/Inject.h"

#include <memory>

namespace Blueprint::Stage1 {
class IStageBP;
}
namespace Quillaret::Common {
class IFeatureLogger;
}
namespace App::Upgrades {
class UpgradeState;
}
namespace App::Junkyard {
class JunkyardState;
}
namespace App::Jobs {
class JobsState;
}
namespace App::Marketplace {
class MarketplaceState;
}
namespace App {
struct SceneComponentSettings;
class YardSpotComponent;
template <typename T>
class IIdGenerator;
} // namespace App

namespace App::Save {

struct JunkVehicleSD;

// Builds a saved vehicle with the factory of its category; none for another category.
class SavedVehicles {
public:
    using Inject = engine::di::Inject<AppData::Entities::JunkVehicle::Factory&,
                                      AppData::Entities::BarnFindJunkVehicle::Factory&>;
    SavedVehicles(AppData::Entities::JunkVehicle::Factory& vehicles,
                  AppData::Entities::BarnFindJunkVehicle::Factory& barnFinds)
        : _vehicles(vehicles)
        , _barnFinds(barnFinds) {}

    std::shared_ptr<AppData::Entities::JunkVehicle> Build(const JunkVehicleSD& record);

private:
    AppData::Entities::JunkVehicle::Factory& _vehicles;
    AppData::Entities::BarnFindJunkVehicle::Factory& _barnFinds;
};

// The vehicles in the yard, each shown again on its spot, and the scrap on the pile.
//   - A vehicle whose spot is gone or taken parks in the first free spot; with none free it is
//     fetched again (it joins the pickup queue), so a paid vehicle is never lost.
//   - A vehicle saved without parts was waiting for the crusher: it stands in its spot and its
//     forklift job is posted again, as when its last part was taken.
//   - Every saved scrap cube lies on the pile again, waiting for a scrap truck.
class LoadYardSystem {
public:
    using Inject =
        engine::di::Inject<Quillaret::Common::IFeatureLogger&, Blueprint::Stage1::IStageBP&,
                           Junkyard::JunkyardState&, SavedVehicles&, JunkVehicleBehavior::Pool&,
                           ScrapCubeComponent::Pool&, SceneComponentSettings&, Jobs::JobsState&,
                           AppData::Entities::ForkLiftScrapVehicleJob::Factory&, IIdGenerator<std::int64_t>&>;
    LoadYardSystem(Quillaret::Common::IFeatureLogger& logger, Blueprint::Stage1::IStageBP& stageBP,
                   Junkyard::JunkyardState& yard, SavedVehicles& vehicles, JunkVehicleBehavior::Pool& views,
                   ScrapCubeComponent::Pool& cubes, SceneComponentSettings& scene, Jobs::JobsState& jobs,
                   AppData::Entities::ForkLiftScrapVehicleJob::Factory& scrapJobs,
                   IIdGenerator<std::int64_t>& ids)
        : _logger(logger)
        , _stageBP(stageBP)
        , _yard(yard)
        , _vehicles(vehicles)
        , _views(views)
        , _cubes(cubes)
        , _scene(scene)
        , _jobs(jobs)
        , _scrapJobs(scrapJobs)
        , _ids(ids) {}

    void Execute();

private:
    using VehiclePtr = std::shared_ptr<AppData::Entities::JunkVehicle>;

    // The free spot saved for the vehicle, else the first free one (logged); null when none is free.
    YardSpotComponent* SpotFor(const AppData::Entities::JunkVehicle& vehicle, std::int64_t savedSpot);
    void PostScrapJobs();
    void AddScrapToPile(float value);

    Quillaret::Common::IFeatureLogger& _logger;
    Blueprint::Stage1::IStageBP& _stageBP;
    Junkyard::JunkyardState& _yard;
    SavedVehicles& _vehicles;
    JunkVehicleBehavior::Pool& _views;
    ScrapCubeComponent::Pool& _cubes;
    SceneComponentSettings& _scene;
    Jobs::JobsState& _jobs;
    AppData::Entities::ForkLiftScrapVehicleJob::Factory& _scrapJobs;
    IIdGenerator<std::int64_t>& _ids;
};

// The checkout desks in service; a stage always opens with at least its first desk.
class LoadCashiersSystem {
public:
    using Inject = engine::di::Inject<Quillaret::Common::IFeatureLogger&, Blueprint::Stage1::IStageBP&,
                                      Upgrades::UpgradeState&, Junkyard::JunkyardState&>;
    LoadCashiersSystem(Quillaret::Common::IFeatureLogger& logger, Blueprint::Stage1::IStageBP& stageBP,
                       Upgrades::UpgradeState& upgrades, Junkyard::JunkyardState& yard)
        : _logger(logger)
        , _stageBP(stageBP)
        , _upgrades(upgrades)
        , _yard(yard) {}

    void Execute();

private:
    Quillaret::Common::IFeatureLogger& _logger;
    Blueprint::Stage1::IStageBP& _stageBP;
    Upgrades::UpgradeState& _upgrades;
    Junkyard::JunkyardState& _yard;
};

// The vehicles still to be fetched, posted again as open tow-truck jobs.
class LoadMarketplaceSystem {
public:
    using Inject =
        engine::di::Inject<Blueprint::Stage1::IStageBP&, Jobs::JobsState&, Marketplace::MarketplaceState&,
                           AppData::Entities::TowTruckJob::Factory&, SavedVehicles&>;
    LoadMarketplaceSystem(Blueprint::Stage1::IStageBP& stageBP, Jobs::JobsState& jobs,
                          Marketplace::MarketplaceState& marketplace,
                          AppData::Entities::TowTruckJob::Factory& jobFactory, SavedVehicles& vehicles)
        : _stageBP(stageBP)
        , _jobs(jobs)
        , _marketplace(marketplace)
        , _jobFactory(jobFactory)
        , _vehicles(vehicles) {}

    void Execute();

private:
    Blueprint::Stage1::IStageBP& _stageBP;
    Jobs::JobsState& _jobs;
    Marketplace::MarketplaceState& _marketplace;
    AppData::Entities::TowTruckJob::Factory& _jobFactory;
    SavedVehicles& _vehicles;
};

} // namespace App::Save
