/*
 * Keeps named bool parameters and moves the figure forward on simulation steps while "walk" is
 * true. Init registers a callback with the clock, enabling and disabling wake or suspend it, and
 * Detach removes it.
 */
#include "engine/render/Animator.h"

#include "engine/app/FixedStepClock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine::render {

Animator::~Animator() {
    Detach();
}

// Detaching first means a second Init replaces the registration instead of stepping the figure
// twice. The callback captures this, so it must be unregistered before the animator dies.
void Animator::Init(app::FixedStepClock& clock) {
    Detach();
    _clock = &clock;
    _stepHandle = clock.Register(app::StepPhase::Loops, [this](const app::FixedStep& step) {
        // Put away before it was first woken (no OnDisable then): it is skipped from now on.
        if (!IsActiveAndEnabled()) {
            Suspend(true);
            return;
        }
        Step(step.Length);
    });
    Suspend(!IsActiveAndEnabled());
}

void Animator::OnEnable() {
    Suspend(false);
}

void Animator::OnDisable() {
    Suspend(true);
}

// Does nothing before Init or when the state is unchanged, so OnEnable and OnDisable may come at
// any time.
void Animator::Suspend(bool suspended) {
    if (_clock != nullptr && _stepHandle.Valid() && suspended != _suspended) {
        _clock->SetSuspended(_stepHandle, suspended);
        _suspended = suspended;
    }
}

void Animator::Detach() {
    if (_clock != nullptr && _stepHandle.Valid()) {
        _clock->Unregister(_stepHandle);
    }
    _clock = nullptr;
    _stepHandle = {};
    // Reset to match a fresh registration, which Init then suspends if the animator is inactive.
    _suspended = false;
}

void Animator::OnDestroy() {
    Detach();
}

// Adds an unknown name as false, so the returned index is always usable.
std::size_t Animator::IndexOf(std::string_view name) {
    for (std::size_t i = 0; i < _parameters.size(); ++i) {
        if (_parameters[i].first == name) {
            return i;
        }
    }
    Append(std::string(name), false);
    return _parameters.size() - 1;
}

void Animator::Append(std::string name, bool value) {
    // Parameters are only appended, never removed or reordered, so this index and the handles
    // given out stay right.
    if (name == Walk) {
        _walk = static_cast<std::ptrdiff_t>(_parameters.size());
    }
    _parameters.emplace_back(std::move(name), value);
}

void Animator::AddParameter(std::string name, bool value) {
    for (auto& parameter : _parameters) {
        if (parameter.first == name) {
            parameter.second = value;
            return;
        }
    }
    Append(std::move(name), value);
}

Animator::ParameterHandle Animator::Parameter(std::string_view name) {
    return ParameterHandle{IndexOf(name)};
}

void Animator::SetBool(std::string_view name, bool value) {
    _parameters[IndexOf(name)].second = value;
}

bool Animator::GetBool(std::string_view name) const {
    for (const auto& parameter : _parameters) {
        if (parameter.first == name) {
            return parameter.second;
        }
    }
    return false;
}

bool Animator::HasParameter(std::string_view name) const {
    return std::any_of(_parameters.begin(), _parameters.end(),
                       [name](const auto& parameter) { return parameter.first == name; });
}

void Animator::Step(float dt) {
    // The negated test refuses a NaN dt as well as zero and negative ones. At a WalkSpeed of 1.5,
    // a step of 0.02 moves the figure by 0.03 times Forward().
    if (!(dt > 0.0f) || _walk < 0 || !_parameters[static_cast<std::size_t>(_walk)].second ||
        !IsActiveAndEnabled()) {
        return;
    }
    core::Transform& transform = GetTransform();
    transform.Translate(transform.Forward() * (WalkSpeed * dt));
}

} // namespace engine::render
