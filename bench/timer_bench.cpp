// One simulation step of a stage's worth of tick timers and per-step loops.

#include "game/frame/SettingsState.h"
#include "game/frame/TickTimer.h"
#include "game/frame/TimeStepLoop.h"

#include "engine/app/FixedStepClock.h"
#include "engine/core/Scene.h"
#include "engine/di/Container.h"
#include "engine/pools/SceneViewMakers.h"

#include <benchmark/benchmark.h>

namespace {

// The container is declared after the clock, the settings and the scene, so it is destroyed first,
// while the objects its bindings refer to still exist.
void BM_TimerStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::app::FixedStepClock clock;
    App::SettingsState settings{clock, true, true};
    engine::core::Scene scene{"Stage"};
    engine::di::Container stage;
    stage.Bind<engine::app::FixedStepClock>().FromInstance(clock);
    stage.Bind<App::SettingsState>().FromInstance(settings);
    stage
        .BindMemoryPool<App::TickTimer::Pool>(
            engine::pools::MakeOnNewObject<App::TickTimer>(scene, "TickTimers"))
        .AsSingle();
    stage
        .BindMemoryPool<App::TimeStepLoop::Pool>(
            engine::pools::MakeOnNewObject<App::TimeStepLoop>(scene, "TimeStepLoops"))
        .AsSingle();
    stage.Start();

    std::int64_t fired = 0;
    float moved = 0.0f;
    for (int i = 0; i < count; ++i) {
        // Lengths cycle from 1 to 7, so expiries are spread over many steps: i = 9 gives 1 + 2 =
        // 3. Looping keeps the number of running timers constant however many iterations are
        // timed.
        stage.Resolve<App::TickTimer::Pool>()
            .Spawn("timer", 1.0f + static_cast<float>(i % 7))
            .SetLoop(true)
            .SetOnTimer([&fired] { ++fired; });
        stage.Resolve<App::TimeStepLoop::Pool>().Spawn("loop").SetOnTimer(
            [&moved](float dt) { moved += dt; });
    }
    for (auto _ : state) {
        // Advancing by exactly one step length makes an iteration stand for one fixed step.
        clock.Advance(clock.StepLength());
    }
    benchmark::DoNotOptimize(fired);
    benchmark::DoNotOptimize(moved);
    // A step serves count timers and count loops, hence the factor 2: Arg(100) reports 200 items
    // per iteration.
    state.SetItemsProcessed(state.iterations() * count * 2);
}
BENCHMARK(BM_TimerStep)->Arg(10)->Arg(100);

} // namespace

BENCHMARK_MAIN();
