// Stepping a screenful of tweens, as the main loop does once per simulation step.

#include "engine/tween/TweenManager.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using engine::tween::Ease;
using engine::tween::LoopType;
using engine::tween::TweenManager;

void StepThousandTweens(benchmark::State& state, bool manual) {
    constexpr int Count = 1000;
    TweenManager tweens;
    tweens.SetManualTimeStep(1.0f / 90.0f);
    std::vector<float> values(Count, 0.0f);
    int updates = 0;
    for (int i = 0; i < Count; ++i) {
        // Endless yoyos keep the set constant; a third carry a callback like the game's counters.
        auto tween =
            tweens.To(values[static_cast<std::size_t>(i)], 1.0f, 0.5f + 0.001f * static_cast<float>(i))
                .SetEase(i % 2 == 0 ? Ease::InOutSine : Ease::OutQuad)
                .SetLoops(-1, LoopType::Yoyo)
                .SetUpdate(manual);
        if (i % 3 == 0) {
            tween.OnUpdate([&updates] { ++updates; });
        }
    }
    for (auto _ : state) {
        if (manual) {
            tweens.ManualUpdate();
        } else {
            tweens.Update(1.0f / 60.0f);
        }
        benchmark::DoNotOptimize(values.data());
    }
    benchmark::DoNotOptimize(updates);
    state.SetItemsProcessed(state.iterations() * Count);
}

void BM_TweenStep1000Manual(benchmark::State& state) {
    StepThousandTweens(state, true);
}
void BM_TweenStep1000Automatic(benchmark::State& state) {
    StepThousandTweens(state, false);
}

// Kill and remake tweens from a warm pool, as screens do when rows are recycled.
void BM_TweenRemakeFromWarmPool(benchmark::State& state) {
    TweenManager tweens;
    float value = 0.0f;
    for (auto _ : state) {
        tweens.To(value, 1.0f, 0.25f).SetEase(Ease::OutQuad).OnComplete([&value] { value = 0.0f; });
        tweens.Kill(&value);
        tweens.Update(1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(value);
}

BENCHMARK(BM_TweenStep1000Manual);
BENCHMARK(BM_TweenStep1000Automatic);
BENCHMARK(BM_TweenRemakeFromWarmPool);

} // namespace

BENCHMARK_MAIN();
