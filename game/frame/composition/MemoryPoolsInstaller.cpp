#include "game/frame/composition/MemoryPoolsInstaller.h"

#include "game/frame/TickTimer.h"
#include "game/frame/TimeStepLoop.h"
#include "game/rules/SettingsState.h"
#include "game/world/BarnFindTruckBehavior.h"
#include "game/world/ScrapCubeComponent.h"

#include "engine/app/FixedStepClock.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "engine/pools/SceneViewMakers.h"

namespace App {

void MemoryPoolsInstaller::InstallBindings(engine::di::Container& container) {
    container.Bind<SceneContainerSettings>().FromInstance(SceneContainers);
    auto& scene = GetScene();
    container.BindMemoryPool<TickTimer::Pool>(engine::pools::MakeOnNewObject<TickTimer>(scene, "TickTimers"))
        .AsSingle();
    container
        .BindMemoryPool<TimeStepLoop::Pool>(
            engine::pools::MakeOnNewObject<TimeStepLoop>(scene, "TimeStepLoops"))
        .AsSingle();
    // The views' templates join with the world's content; until then each view is a bare object.
    container
        .BindMemoryPool<ScrapCubeComponent::Pool>(
            engine::pools::MakeOnNewObject<ScrapCubeComponent>(scene, "ScrapCubes", "ScrapCube"))
        .AsSingle();
    container
        .BindMemoryPool<BarnFindTruckBehavior::Pool>(
            engine::pools::MakeOnNewObject<BarnFindTruckBehavior>(scene, "BarnFindTrucks", "BarnFind"))
        .AsSingle();
}

} // namespace App
