// Container and pool costs on the paths that run every frame.
#include "engine/di/Container.h"
#include "engine/di/MemoryPool.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

struct View {
    void Spawn(int value) { Value = value; }
    void Despawn() { Value = 0; }
    int Value = 0;
};

using ViewPool = engine::di::MemoryPool<View, int>;

struct Service {
    int Value = 1;
};

// Spawns and despawns a batch from a pool that already holds enough idle views.
void BM_PoolSpawnDespawnWarm(benchmark::State& state) {
    engine::di::Container context;
    context.BindMemoryPool<ViewPool>(engine::di::MakeNewView<View>()).AsSingle();
    context.Start();
    auto& pool = context.Resolve<ViewPool>();
    const auto batch = static_cast<std::size_t>(state.range(0));
    std::vector<View*> views(batch);
    for (std::size_t i = 0; i < batch; ++i) {
        views[i] = &pool.Spawn(0);
    }
    for (View* view : views) {
        pool.Despawn(*view);
    }
    for (auto _ : state) {
        for (std::size_t i = 0; i < batch; ++i) {
            views[i] = &pool.Spawn(static_cast<int>(i));
        }
        for (View* view : views) {
            pool.Despawn(*view);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PoolSpawnDespawnWarm)->Arg(1)->Arg(64)->Arg(1024);

// Resolves a single that exists, from its own context and through a parent chain.
void BM_ResolveSingle(benchmark::State& state) {
    engine::di::Container project;
    project.Bind<Service>().AsSingle();
    project.Start();
    engine::di::Container stage(project);
    stage.Start();
    engine::di::Container ui(stage);
    ui.Start();
    engine::di::Container& from = state.range(0) == 0 ? project : ui;
    from.Resolve<Service>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(&from.Resolve<Service>());
    }
}
BENCHMARK(BM_ResolveSingle)->Arg(0)->Arg(2);

} // namespace

BENCHMARK_MAIN();
