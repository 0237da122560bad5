// Counts heap allocations in this test program, to hold the frame loop to zero of them.
#include "Recorder.h"

#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> allocationCount{0};
} // namespace

void* operator new(std::size_t size) {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace engine::core {
namespace {

class Mover : public Component {
public:
    Mover() { SetWantsUpdate(true); }
    SceneObject* Toggled = nullptr;

protected:
    void Update(const FrameTime& time) override {
        GetTransform().Translate({time.DeltaTime, 0.0f, 0.0f});
        if (Toggled != nullptr) {
            // A pooled view going idle and coming back, as spawns and despawns do.
            Toggled->SetActive(!Toggled->ActiveSelf());
        }
    }
};

TEST(AllocationTest, SteadyFramesOfAThousandObjectsAllocateNothing) {
    SceneManager scenes;
    scenes.RegisterScene("Yard", [](Scene& scene) {
        Transform& group = scene.CreateObject("Group").GetTransform();
        Mover* previous = nullptr;
        for (int i = 0; i < 1000; ++i) {
            auto& mover = scene.CreateObject("Object", i % 2 == 0 ? &group : nullptr).AddComponent<Mover>();
            if (previous != nullptr && i % 100 == 0) {
                previous->Toggled = &mover.Object();
            }
            previous = &mover;
        }
    });
    FrameTime time{0.01f, 0.01f, 0};
    auto load = scenes.LoadScene("Yard");
    for (int i = 0; i < 5; ++i) {
        scenes.Update(time);
    }
    ASSERT_TRUE(load->IsDone());

    const std::size_t probe = allocationCount.load();
    ::operator delete(::operator new(1)); // a direct call cannot be optimised away
    ASSERT_GT(allocationCount.load(), probe) << "the counter must see allocations";

    const std::size_t before = allocationCount.load();
    for (int i = 0; i < 10; ++i) {
        scenes.Update(time);
    }
    EXPECT_EQ(allocationCount.load() - before, 0u);
}

} // namespace
} // namespace engine::core
