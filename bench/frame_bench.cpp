// One headless frame with 100 fixed-step registrants spread over the three step phases, as a busy
// stage has (main loop, agents' loops, spawn timers).
#include "engine/app/FrameLoop.h"
#include "engine/app/HeadlessDriver.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

using namespace engine::app;

void HeadlessFrameWithStepRegistrants(benchmark::State& state) {
    HeadlessDriver driver;
    FrameLoop loop(driver);
    const auto registrants = static_cast<int>(state.range(0));
    std::uint64_t work = 0;
    for (int i = 0; i < registrants; ++i) {
        loop.FixedSteps().Register(static_cast<StepPhase>(i % 3),
                                   [&work](const FixedStep& step) { work += step.Index & 1u; });
    }
    loop.Add(FramePhase::ComponentUpdate, [&work] { ++work; });
    loop.Add(FramePhase::Tweens, [&work] { ++work; });
    for (auto _ : state) {
        loop.RunFrame();
        benchmark::DoNotOptimize(work);
    }
    state.counters["steps/frame"] = benchmark::Counter(static_cast<double>(loop.FixedSteps().TotalSteps()) /
                                                       static_cast<double>(state.iterations()));
}
BENCHMARK(HeadlessFrameWithStepRegistrants)->Arg(100);

} // namespace

BENCHMARK_MAIN();
