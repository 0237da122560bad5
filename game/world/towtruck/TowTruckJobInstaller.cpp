/*
 * Binds what tow-truck jobs are built from: a route planner, three task factories and the job
 * factory. The planner is a fallback, so a stage that wants its own must bind IPathFinder before
 * this installer runs.
 */
#include "game/world/towtruck/TowTruckJobInstaller.h"

#include "game/model/jobs/IPathFinder.h"
#include "game/model/jobs/TowTruckJob.h"
#include "game/model/jobs/TowTruckTasks.h"
#include "game/world/agents/VehiclePathFinderComponent.h"
#include "game/world/towtruck/TowTruckBehavior.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "engine/pools/SceneViewMakers.h"

namespace App {

void TowTruckJobInstaller::InstallBindings(engine::di::Container& facade) {
    if (!facade.HasBinding<AppData::Entities::IPathFinder>()) {
        facade.Bind<AppData::Entities::IPathFinder>()
            .FromMethod([](engine::di::Container& container) -> VehiclePathFinderComponent* {
                // The scene is resolved inside the factory method, so installing the bindings does
                // not itself create an object.
                auto& scene = container.Resolve<engine::core::Scene>();
                auto& group = engine::pools::FindOrCreateGroup(scene, GroupName);
                auto& follower =
                    scene.CreateObject(ObjectName, &group.GetTransform())
                        .AddComponent<VehiclePathFinderComponent>(TowTruckBehavior::RoadGraphTag);
                // The component is added straight to the scene object with just its graph tag, so
                // its dependencies have to be injected separately before it is returned.
                container.InjectInto(follower);
                return &follower;
            })
            .AsSingle();
    }
    facade.Bind<AppData::Entities::PickupJunkVehicleTask::Factory>().AsSingle();
    facade.Bind<AppData::Entities::WaitAtUnloadingAreaTask::Factory>().AsSingle();
    facade.Bind<AppData::Entities::NavigateTask::Factory>().AsSingle();
    facade.Bind<AppData::Entities::TowTruckJob::Factory>().AsSingle();
}

} // namespace App
