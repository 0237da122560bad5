/*
 * Declares a pooled callback that runs once per simulation step. A user spawns it with a name,
 * sets its action and despawns it when finished.
 */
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

// Calls its action once per simulation step with the step's simulated length; drives movement,
// progress bars and behaviour-tree ticks.
class TimeStepLoop final : public engine::core::Component {
public:
    class Pool : public engine::di::MemoryPool<TimeStepLoop, std::string> {
    public:
        using engine::di::MemoryPool<TimeStepLoop, std::string>::MemoryPool;
    };

    using InitInject = engine::di::Inject<SettingsState&, engine::app::FixedStepClock&>;
    void Init(SettingsState& settings, engine::app::FixedStepClock& fixedSteps);

    void Spawn(std::string name);
    void Despawn();
    TimeStepLoop& SetOnTimer(std::function<void(float)> action);

    const std::string& Name() const { return _name; }

    ~TimeStepLoop() override;

private:
    void Step();
    void StopStepping();

    // Null until Init, which must come before the first Spawn; StopStepping checks it, so an
    // uninitialised loop can still be destroyed.
    engine::app::FixedStepClock* _fixedSteps = nullptr;
    engine::rx::Subscription _timeStepSubscription;
    engine::app::CallbackHandle _stepHandle;
    std::string _name;
    float _timeStep = 0.0f;
    // Raised by Spawn and Despawn, so Step notices when the running action gave the loop back or
    // had it reused.
    std::uint64_t _generation = 0;
    std::function<void(float)> _action;
};

} // namespace App
