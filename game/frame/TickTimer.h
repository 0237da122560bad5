#pragma once

#include "engine/app/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/di/Inject.h"
#include "engine/di/MemoryPool.h"
#include "engine/rx/Subscription.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine::app {
class FixedStepClock;
}

namespace App {

class SettingsState;

// Fires an action after an interval of simulated seconds, once or repeatedly. It counts the
// engine's fixed steps (each worth SettingsState.TimeStep) from zero at every interval start, so
// it neither drifts nor stops in long sessions.
class TickTimer final : public engine::core::Component {
public:
    class Pool : public engine::di::MemoryPool<TickTimer, std::string, float> {
    public:
        using engine::di::MemoryPool<TickTimer, std::string, float>::MemoryPool;
    };

    using InitInject = engine::di::Inject<SettingsState&, Pool&, engine::app::FixedStepClock&>;
    void Init(SettingsState& settings, Pool& pool, engine::app::FixedStepClock& fixedSteps);

    void Spawn(std::string name, float intervalSeconds);
    void Despawn();

    TickTimer& SetOnTimer(std::function<void()> action);
    TickTimer& SetLoop(bool loop);
    // Keeps the time already counted; the next step compares it with the new interval.
    TickTimer& SetIntervalSeconds(float seconds);
    // Starts the interval again without firing.
    void Reset();

    std::int64_t ExecuteCount() const { return _executeCount; }
    bool Loop() const { return _loop; }
    const std::string& Name() const { return _name; }
    float TimeRemaining() const { return _timeRemaining; }

    ~TickTimer() override;

private:
    void Step();
    void StopStepping();

    Pool* _pool = nullptr;
    engine::app::FixedStepClock* _fixedSteps = nullptr;
    engine::rx::Subscription _timeStepSubscription;
    engine::app::CallbackHandle _stepHandle;

    std::int64_t _executeCount = 0;
    bool _loop = false;
    std::string _name;
    float _timeRemaining = 0.0f;
    float _interval = 0.0f;
    float _timeStep = 0.0f;
    double _countedTime = 0.0;
    // Tells an action that despawned (and maybe respawned) its own timer from one that did not.
    std::uint64_t _generation = 0;
    std::function<void()> _action;
};

} // namespace App
