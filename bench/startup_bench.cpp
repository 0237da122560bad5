// Start-up of the shipped game, headless: content loaded and checked, project context built, the
// loader, stage and UI scenes loaded until the loader has faded out.

#include "game/composition/GameHost.h"

#include "engine/app/HeadlessDriver.h"
#include "engine/core/SceneManager.h"
#include "engine/io/FakeHttpTransport.h"
#include "engine/io/Log.h"
#include "engine/runtime/Engine.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

namespace {

void BM_StartUp(benchmark::State& state) {
    const auto data =
        std::filesystem::temp_directory_path() / ("junkyard-bench-" + std::to_string(::getpid()));
    engine::io::ScopedLogCapture quiet;
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        engine::app::HeadlessDriver driver;
        engine::runtime::EngineOptions options;
        options.ContentRoot = JUNKYARD_SOURCE_CONTENT;
        options.DataDir = data;
        engine::runtime::Engine engine(driver, options);
        auto transport = std::make_unique<engine::io::FakeHttpTransport>();
        for (int i = 0; i < 3; ++i) {
            transport->EnqueueFailure(engine::io::HttpResultKind::ConnectionError, "offline");
        }
        App::GameHostOptions hostOptions;
        hostOptions.Transport = std::move(transport);
        App::GameHost host(engine, std::move(hostOptions));
        engine.LoadContent([&host](auto&, auto&) { host.RegisterContentTypes(); });
        host.Start();
        // Until only the stage and the UI scene are left.
        int frames = 0;
        while (engine.Scenes().GetScene("Loader") != nullptr || engine.Scenes().SceneCount() < 2) {
            if (++frames > 600) {
                state.SkipWithError("the start-up did not finish in 10 seconds");
                break;
            }
            engine.Loop().RunFrames(1);
        }
        benchmark::DoNotOptimize(engine.Scenes().SceneCount());
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
