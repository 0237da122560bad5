#pragma once

#include "engine/app/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/di/Inject.h"
#include "engine/di/MemoryPool.h"

#include <functional>
#include <glm/vec3.hpp>

namespace engine::app {
class FixedStepClock;
struct FixedStep;
} // namespace engine::app
namespace engine::core {
class Transform;
}

namespace App {

// The on-screen bar above a customer while it is being served. It fills once per simulation step by
// the step length over its seconds, calls its per-step action with the progress, and when full it
// stops, goes back to its pool and then calls its completion once. Given back early, it completes
// too. A bar of no length (zero, negative or not finite) fills in its first step.
//
// There is no drawing here: the bar keeps where it belongs on screen (its parent and the offset
// above the parent's ground point) for whoever draws it.
class ProgressComponentUI final : public engine::core::Component {
public:
    // Spawn(onCompleted, parent, seconds).
    class Pool : public engine::di::MemoryPool<ProgressComponentUI, std::function<void()>,
                                               engine::core::Transform&, float> {
    public:
        using engine::di::MemoryPool<ProgressComponentUI, std::function<void()>, engine::core::Transform&,
                                     float>::MemoryPool;
    };

    // The bar is drawn at the screen point of (parent x, AnchorHeight, parent z), this many pixels higher.
    static constexpr float AnchorHeight = 2.0f;
    static constexpr float ScreenOffsetPixels = 30.0f;

    using InitInject = engine::di::Inject<Pool&, engine::app::FixedStepClock&>;
    void Init(Pool& pool, engine::app::FixedStepClock& fixedSteps);

    // Called by the pool only. Keep the actions small (a lambda holding one pointer), so that
    // spawning a warm bar allocates nothing.
    void Spawn(std::function<void()> onCompleted, engine::core::Transform& parent, float seconds);
    void Despawn();

    // The per-step action, called with the progress after it has grown.
    ProgressComponentUI& SetOnUpdate(std::function<void(float)> onUpdate);

    // 0 to 1; kept after the bar has gone back to its pool, until it is spawned again.
    float Progress() const { return _progress; }
    float Seconds() const { return _seconds; }
    bool IsRunning() const { return _running; }
    // What the bar is drawn above (null while pooled), and the world point under its screen anchor.
    engine::core::Transform* Parent() const { return _parent; }
    glm::vec3 AnchorWorldPoint() const;

    ~ProgressComponentUI() override;

private:
    void Step(const engine::app::FixedStep& step);
    void StopStepping();

    Pool* _pool = nullptr;
    engine::app::FixedStepClock* _fixedSteps = nullptr;
    engine::app::CallbackHandle _stepHandle;
    engine::core::Transform* _parent = nullptr;
    std::function<void()> _onCompleted;
    std::function<void(float)> _onUpdate;
    float _seconds = 0.0f;
    float _progress = 0.0f;
    double _elapsed = 0.0;
    bool _running = false;
};

} // namespace App
