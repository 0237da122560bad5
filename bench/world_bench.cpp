// The shipped first stage late in the game, booted headless from the late-game save: every yard spot
// filled, every machine bought, the bots' cards owned. After some simulated minutes to settle, one
// fixed step (main loop, per-step loops, timers, the manual tween step) and one headless frame are
// timed, and the heap allocations made meanwhile are counted; then one drawn frame at 1280 × 720:
// the draw list alone, and the list drawn offscreen on the GL renderer until the GPU is done.

#include "game/composition/GameHost.h"
#include "game/composition/SpriteCheck.h"
#include "game/frame/ManageUI.h"
#include "game/frame/UIState.h"
#include "game/rules/player/PanelSelection.h"
#include "game/save/SaveSystem.h"

#include "engine/app/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "engine/gpu/GlRenderer.h"
#include "engine/gpu/GlyphAtlas.h"
#include "engine/gpu/OffscreenContext.h"
#include "engine/io/FakeHttpTransport.h"
#include "engine/io/Log.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutRebuilder.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

// The replaced operators pair malloc with free; g++ sees only the inlined new and delete and warns.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {

// Every heap allocation of the process, counted by the replaced global operator new below.
std::atomic<std::uint64_t> allocations{0};

} // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return ::operator new(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(alignment);
    if (void* memory = std::aligned_alloc(align, (size + align - 1) / align * align)) {
        return memory;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return ::operator new(size, alignment);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}

namespace {

constexpr double SettleSeconds = 300.0;

// Log lines are dropped unread, so the sink itself allocates nothing.
class DiscardingLogSink final : public engine::io::ILogSink {
public:
    void Write(engine::io::LogChannel, std::string_view) override {}
};

// The game composition as `junkyard --headless` builds it, on a data folder holding the late-game save.
class LateGameStage {
public:
    LateGameStage()
        : _data(std::filesystem::temp_directory_path() /
                ("junkyard-world-bench-" + std::to_string(::getpid()))) {
        _previousSink = engine::io::Log::SetSink(&_sink);
        std::filesystem::remove_all(_data);
        std::filesystem::create_directories(_data);
        std::filesystem::copy_file(std::filesystem::path(JUNKYARD_SOURCE_CONTENT) /
                                       "../tests/fixtures/headless/late-game.json",
                                   _data / "SaveFile.json");
        engine::runtime::EngineOptions options;
        options.ContentRoot = JUNKYARD_SOURCE_CONTENT;
        options.DataDir = _data;
        _engine = std::make_unique<engine::runtime::Engine>(_driver, options);
        auto transport = std::make_unique<engine::io::FakeHttpTransport>();
        for (int i = 0; i < 3; ++i) {
            transport->EnqueueFailure(engine::io::HttpResultKind::ConnectionError, "offline");
        }
        App::GameHostOptions hostOptions;
        hostOptions.Transport = std::move(transport);
        _host = std::make_unique<App::GameHost>(*_engine, std::move(hostOptions));
        _engine->LoadContent([this](auto&, auto&) { _host->RegisterContentTypes(); });
        _host->Start();
        _engine->Loop().RunSeconds(SettleSeconds);
    }
    ~LateGameStage() {
        _host.reset();
        _engine.reset();
        engine::io::Log::SetSink(_previousSink);
        std::error_code error;
        std::filesystem::remove_all(_data, error);
    }
    LateGameStage(const LateGameStage&) = delete;
    LateGameStage& operator=(const LateGameStage&) = delete;

    engine::runtime::Engine& Engine() { return *_engine; }
    bool Started() const { return _host->Contexts().StageContext() != nullptr; }
    App::UIState& UI() { return _host->Contexts().StageContext()->Resolve<App::UIState>(); }
    App::Save::SaveSystem& Saver() { return _host->Contexts().StageContext()->Resolve<App::Save::SaveSystem>(); }
    App::ManageUI* Panel(App::GameUserInterfaceType type) {
        for (App::ManageUI* panel : UI().ManageUI) {
            if (panel->Type == type) {
                return panel;
            }
        }
        return nullptr;
    }

private:
    std::filesystem::path _data;
    DiscardingLogSink _sink;
    engine::io::ILogSink* _previousSink = nullptr;
    engine::app::HeadlessDriver _driver;
    std::unique_ptr<engine::runtime::Engine> _engine;
    std::unique_ptr<App::GameHost> _host;
};

void ReportAllocations(benchmark::State& state, std::uint64_t before, std::uint64_t units) {
    const std::uint64_t made = allocations.load(std::memory_order_relaxed) - before;
    state.counters["allocs/step"] =
        benchmark::Counter(units == 0 ? 0.0 : static_cast<double>(made) / static_cast<double>(units));
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(made));
}

// One fixed step of the settled stage: the clock is handed exactly one step length per iteration.
void BM_LateGameStep(benchmark::State& state) {
    LateGameStage stage;
    if (!stage.Started()) {
        state.SkipWithError("the stage did not start");
        return;
    }
    auto& steps = stage.Engine().FixedSteps();
    const float length = steps.StepLength();
    const std::uint64_t firstStep = steps.TotalSteps();
    const std::uint64_t before = allocations.load(std::memory_order_relaxed);
    for (auto _ : state) {
        benchmark::DoNotOptimize(steps.Advance(length));
    }
    const std::uint64_t ran = steps.TotalSteps() - firstStep;
    ReportAllocations(state, before, ran);
    state.counters["steps/iteration"] =
        benchmark::Counter(static_cast<double>(ran) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_LateGameStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One whole save of the settled stage, as the autosave makes it: the live state copied into the tree,
// written compact and atomically (with the disk flushes), the previous file kept as the backup.
void BM_LateGameSave(benchmark::State& state) {
    LateGameStage stage;
    if (!stage.Started()) {
        state.SkipWithError("the stage did not start");
        return;
    }
    auto& saver = stage.Saver();
    const std::uint64_t before = allocations.load(std::memory_order_relaxed);
    for (auto _ : state) {
        if (!saver.SaveAll()) {
            state.SkipWithError("the save failed");
            return;
        }
    }
    ReportAllocations(state, before, state.iterations());
}
BENCHMARK(BM_LateGameSave)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One headless frame of the settled stage (1/60 s: one or two steps, the frame stages, the tweens). The
// autosave writes the whole save once a simulated minute, so this one's allocations are the save's.
void BM_LateGameFrame(benchmark::State& state) {
    LateGameStage stage;
    if (!stage.Started()) {
        state.SkipWithError("the stage did not start");
        return;
    }
    auto& loop = stage.Engine().Loop();
    const std::uint64_t firstStep = loop.FixedSteps().TotalSteps();
    const std::uint64_t before = allocations.load(std::memory_order_relaxed);
    for (auto _ : state) {
        benchmark::DoNotOptimize(loop.RunFrame());
    }
    ReportAllocations(state, before, loop.FixedSteps().TotalSteps() - firstStep);
}
BENCHMARK(BM_LateGameFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

constexpr glm::vec2 DrawnSize{1280.0f, 720.0f};

// The sprites and the glyph atlas a windowed run draws with.
struct DrawnLook {
    DrawnLook() { sprites.AddFolder(App::SpriteFolder(JUNKYARD_SOURCE_CONTENT)); }
    engine::render::SpriteCatalog sprites;
    engine::gpu::GlyphAtlas font{engine::gpu::GlyphAtlas::DefaultFontFile(), sprites};
};

void ReportFrameAllocations(benchmark::State& state, std::uint64_t before) {
    const std::uint64_t made = allocations.load(std::memory_order_relaxed) - before;
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
}

// The draw list of one frame of the settled stage and its HUD; the stage stands still meanwhile, so
// every frame after the first is the steady state that must not allocate.
void BM_LateGameDrawList(benchmark::State& state) {
    LateGameStage stage;
    if (!stage.Started()) {
        state.SkipWithError("the stage did not start");
        return;
    }
    DrawnLook look;
    engine::render::DrawListBuilder builder(look.font, look.sprites);
    engine::render::DrawList list;
    builder.Build(stage.Engine().Scenes(), DrawnSize, list);
    const std::uint64_t before = allocations.load(std::memory_order_relaxed);
    for (auto _ : state) {
        builder.Build(stage.Engine().Scenes(), DrawnSize, list);
        benchmark::DoNotOptimize(list.Commands.data());
    }
    ReportFrameAllocations(state, before);
    state.counters["world triangles"] = benchmark::Counter(static_cast<double>(list.WorldIndices.size() / 3));
}
BENCHMARK(BM_LateGameDrawList)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The whole drawn frame: the list built and drawn offscreen without multisampling, waiting for the
// GL to finish, as a window's frame would before it swaps.
void BM_LateGameDrawnFrame(benchmark::State& state) {
    LateGameStage stage;
    if (!stage.Started()) {
        state.SkipWithError("the stage did not start");
        return;
    }
    std::unique_ptr<engine::gpu::OffscreenContext> context;
    try {
        context = std::make_unique<engine::gpu::OffscreenContext>();
    } catch (const engine::gpu::GpuError& error) {
        state.SkipWithError(error.what());
        return;
    }
    DrawnLook look;
    engine::gpu::GlRenderer renderer(look.sprites, glm::ivec2(DrawnSize));
    engine::render::DrawListBuilder builder(look.font, look.sprites);
    engine::render::DrawList list;
    builder.Build(stage.Engine().Scenes(), DrawnSize, list);
    renderer.Render(list);
    glFinish();
    for (auto _ : state) {
        builder.Build(stage.Engine().Scenes(), DrawnSize, list);
        renderer.Render(list);
        glFinish();
    }
}
BENCHMARK(BM_LateGameDrawnFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The UI's own share of a frame with the heads-up bars and the marketplace open over the late-game
// stage: the pointer moving over the panel (raycasts and hover), the panel's layout groups, the UI
// scene's draw list. Steady: nothing changes between frames, so nothing may allocate.
void BM_LateGameUiFrame(benchmark::State& state) {
    LateGameStage stage;
    App::ManageUI* market = stage.Started() ? stage.Panel(App::GameUserInterfaceType::Marketplace) : nullptr;
    if (market == nullptr) {
        state.SkipWithError("the stage or its marketplace panel did not start");
        return;
    }
    App::Player::ShowOnlyPanel(stage.UI(), App::GameUserInterfaceType::Marketplace);
    stage.Engine().Loop().RunSeconds(3.0);
    engine::core::Scene* ui = stage.Engine().Scenes().GetScene("UI");
    engine::ui::EventSystem* events = engine::ui::EventSystem::Current(stage.Engine().Scenes());
    DrawnLook look;
    engine::render::DrawListBuilder builder(look.font, look.sprites);
    engine::render::DrawList list;
    const glm::vec2 points[2] = {{540.0f, 900.0f}, {300.0f, 1200.0f}};
    // One round over both points first, so every list has grown to its size.
    for (const glm::vec2& point : points) {
        events->PointerMove(point);
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(market->GetTransform());
        builder.Build(*ui, DrawnSize, list);
    }
    std::size_t frame = 1;
    const std::uint64_t before = allocations.load(std::memory_order_relaxed);
    for (auto _ : state) {
        events->PointerMove(points[++frame % 2]);
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(market->GetTransform());
        builder.Build(*ui, DrawnSize, list);
        benchmark::DoNotOptimize(list.Commands.data());
    }
    ReportFrameAllocations(state, before);
    state.counters["ui quads"] = benchmark::Counter(static_cast<double>(list.UiIndices.size() / 6));
}
BENCHMARK(BM_LateGameUiFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Opening the marketplace over the late-game stage: the panel shown (its rows already live), laid
// out and drawn once. Closing it again is not timed.
void BM_LateGamePanelOpen(benchmark::State& state) {
    LateGameStage stage;
    App::ManageUI* market = stage.Started() ? stage.Panel(App::GameUserInterfaceType::Marketplace) : nullptr;
    if (market == nullptr) {
        state.SkipWithError("the stage or its marketplace panel did not start");
        return;
    }
    engine::core::Scene* ui = stage.Engine().Scenes().GetScene("UI");
    DrawnLook look;
    engine::render::DrawListBuilder builder(look.font, look.sprites);
    engine::render::DrawList list;
    for (auto _ : state) {
        App::Player::ShowOnlyPanel(stage.UI(), App::GameUserInterfaceType::Marketplace);
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(market->GetTransform());
        builder.Build(*ui, DrawnSize, list);
        benchmark::DoNotOptimize(list.Commands.data());
        state.PauseTiming();
        market->Show(false);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LateGamePanelOpen)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
