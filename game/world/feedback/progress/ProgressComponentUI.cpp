#include "game/world/feedback/progress/ProgressComponentUI.h"

#include "engine/app/FixedStepClock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace App {

void ProgressComponentUI::Init(Pool& pool, engine::app::FixedStepClock& fixedSteps) {
    _pool = &pool;
    _fixedSteps = &fixedSteps;
}

ProgressComponentUI::~ProgressComponentUI() {
    StopStepping();
}

void ProgressComponentUI::Spawn(std::function<void()> onCompleted, engine::core::Transform& parent,
                                float seconds) {
    _onCompleted = std::move(onCompleted);
    _onUpdate = nullptr;
    _parent = &parent;
    _seconds = seconds;
    _progress = 0.0f;
    _elapsed = 0.0;
    _running = true;
    Object().SetActive(true);
    if (!_stepHandle.Valid() && _fixedSteps != nullptr) {
        _stepHandle = _fixedSteps->Register(engine::app::StepPhase::Loops,
                                            [this](const engine::app::FixedStep& step) { Step(step); });
    }
}

void ProgressComponentUI::Despawn() {
    _running = false;
    StopStepping();
    _onUpdate = nullptr;
    _parent = nullptr;
    Object().SetActive(false);
    // Moved out first: whatever the completion does (even spawning another bar), it runs once.
    std::function<void()> completed = std::move(_onCompleted);
    _onCompleted = nullptr;
    if (completed) {
        completed();
    }
}

ProgressComponentUI& ProgressComponentUI::SetOnUpdate(std::function<void(float)> onUpdate) {
    _onUpdate = std::move(onUpdate);
    return *this;
}

glm::vec3 ProgressComponentUI::AnchorWorldPoint() const {
    if (_parent == nullptr) {
        return glm::vec3(0.0f);
    }
    const glm::vec3 at = _parent->Position();
    return {at.x, AnchorHeight, at.z};
}

void ProgressComponentUI::StopStepping() {
    if (_stepHandle.Valid() && _fixedSteps != nullptr) {
        _fixedSteps->Unregister(_stepHandle);
    }
    _stepHandle = {};
}

void ProgressComponentUI::Step(const engine::app::FixedStep& step) {
    if (!_running) {
        return;
    }
    // A bar without a usable length fills at once rather than dividing by it or never ending.
    if (!(_seconds > 0.0f) || !std::isfinite(_seconds)) {
        _progress = 1.0f;
    } else {
        // Elapsed time is summed in double, so a bar of n steps is full after exactly n steps.
        _elapsed += static_cast<double>(step.Length);
        _progress = std::clamp(static_cast<float>(_elapsed / static_cast<double>(_seconds)), 0.0f, 1.0f);
    }
    if (_onUpdate) {
        _onUpdate(_progress);
    }
    // The per-step action may have given the bar back already.
    if (_running && _progress >= 1.0f) {
        _running = false;
        if (_pool != nullptr) {
            _pool->Despawn(*this);
        } else {
            Despawn();
        }
    }
}

} // namespace App
