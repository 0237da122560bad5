// One command send through the mediator, with a few dozen other handlers registered as in a stage.
#include "engine/mediator/Mediator.h"

#include <benchmark/benchmark.h>

#include <tuple>

namespace {

using engine::mediator::IRequestHandler;
using engine::mediator::Mediator;

// Times one Send through a mediator that already holds forty handlers, numbered 0 to 39. Each N
// makes a command type of its own and one handler for it, so no two handlers compete for a type.
// The handlers live in a tuple beside the mediator and are registered by one fold before the timed
// loop starts.
template <int N>
struct BenchCommand {
    using Reply = bool;
    int Value = 0;
};

template <int N>
class BenchHandler final : public IRequestHandler<BenchCommand<N>> {
public:
    bool Handle(const BenchCommand<N>& command) override { return (command.Value + N) % 2 == 0; }
};

template <int... N>
struct Handlers {
    std::tuple<BenchHandler<N>...> All;
    void RegisterAll(Mediator& mediator) {
        (mediator.Register(std::get<BenchHandler<N>>(All), "Bench.Handler"), ...);
    }
};

void BM_MediatorSend(benchmark::State& state) {
    Mediator mediator;
    Handlers<0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26,
             27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39>
        handlers;
    handlers.RegisterAll(mediator);
    BenchCommand<17> command;
    for (auto _ : state) {
        // The reply depends on the value: with N = 17, a Value of 1 gives 18 and true, and 2 gives
        // 19 and false.
        ++command.Value;
        benchmark::DoNotOptimize(mediator.Send(command));
    }
}
BENCHMARK(BM_MediatorSend);

} // namespace

BENCHMARK_MAIN();
