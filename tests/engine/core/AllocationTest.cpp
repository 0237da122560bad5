// Steady frames allocate nothing.
#include "Recorder.h"
#include "tests/support/AllocationCounter.h"

#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>



namespace engine::core {
namespace {

// Gives a frame some work: it moves its own object and, if Toggled is set, switches another one on
// or off. Toggled is not owned and must live as long as the mover updates.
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
            // Even indices go under Group and odd ones to the top level, so both nested and root
            // transforms move.
            auto& mover = scene.CreateObject("Object", i % 2 == 0 ? &group : nullptr).AddComponent<Mover>();
            // True for i = 100, 200 up to 900, so nine movers (99, 199 and so on to 899) each
            // toggle the object created after them.
            if (previous != nullptr && i % 100 == 0) {
                previous->Toggled = &mover.Object();
            }
            previous = &mover;
        }
    });
    FrameTime time{0.01f, 0.01f, 0};
    auto load = scenes.LoadScene("Yard");
    // Finishes the load and lets buffers reach their size before counting starts.
    for (int i = 0; i < 5; ++i) {
        scenes.Update(time);
    }
    ASSERT_TRUE(load->IsDone());

    {
        ::tests::support::AllocationCounter probe;
        ::operator delete(::operator new(1)); // a direct call cannot be optimised away
        ASSERT_GT(probe.Count(), 0u) << "the counter must see allocations";
    }

    ::tests::support::AllocationCounter counter;
    // Ten frames switch each toggled object off and on five times, so both directions are
    // measured.
    for (int i = 0; i < 10; ++i) {
        scenes.Update(time);
    }
    EXPECT_EQ(counter.Count(), 0u);
}

} // namespace
} // namespace engine::core
