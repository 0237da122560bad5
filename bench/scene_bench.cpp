// One frame of the scene manager over 1,000 active objects, each with an updating component
// that moves its transform and reads a world value, as agents and views do every frame.
#include "engine/core/SceneManager.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace engine::core;

class Drifter : public Component {
public:
    Drifter() { SetWantsUpdate(true); }

protected:
    void Update(const FrameTime& time) override {
        Transform& transform = GetTransform();
        transform.SetLocalPosition(transform.LocalPosition() + glm::vec3(time.DeltaTime, 0.0f, 0.0f));
        _sum += transform.Position().x;
        benchmark::DoNotOptimize(_sum);
    }

private:
    float _sum = 0.0f;
};

// Ten groups of a hundred, so world positions are composed through a parent.
void BuildScene(Scene& scene, int objects) {
    constexpr int GroupSize = 100;
    Transform* group = nullptr;
    for (int i = 0; i < objects; ++i) {
        if (i % GroupSize == 0) {
            group = &scene.CreateObject("Group" + std::to_string(i / GroupSize)).GetTransform();
        }
        scene.CreateObject("Object" + std::to_string(i), group).AddComponent<Drifter>();
    }
}

void BM_SceneFrame(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    SceneManager scenes;
    scenes.RegisterScene("Bench", [objects](Scene& scene) { BuildScene(scene, objects); });
    FrameTime time{1.0f / 60.0f, 1.0f / 60.0f, 0};
    auto load = scenes.LoadScene("Bench");
    while (!load->IsDone()) {
        scenes.Update(time);
        ++time.FrameCount;
    }
    scenes.Update(time); // warm: every Start has run
    for (auto _ : state) {
        scenes.Update(time);
        ++time.FrameCount;
    }
    state.SetItemsProcessed(state.iterations() * objects);
}
BENCHMARK(BM_SceneFrame)->Arg(1000);

} // namespace

BENCHMARK_MAIN();
