#include "game/frame/composition/MemoryPoolsInstaller.h"

#include "engine/app/FixedStepClock.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "engine/pools/SceneViewMakers.h"
#include "game/frame/TickTimer.h"
#include "game/frame/TimeStepLoop.h"
#include "game/rules/SettingsState.h"

namespace App {

void MemoryPoolsInstaller::InstallBindings(engine::di::Container& container) {
    container.Bind<SceneContainerSettings>().FromInstance(SceneContainers);
    auto& scene = GetScene();
    container.BindMemoryPool<TickTimer::Pool>(engine::pools::MakeOnNewObject<TickTimer>(scene, "TickTimers"))
        .AsSingle();
    container.BindMemoryPool<TimeStepLoop::Pool>(engine::pools::MakeOnNewObject<TimeStepLoop>(scene, "TimeStepLoops"))
        .AsSingle();
}

} // namespace App
