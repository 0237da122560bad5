#include "engine/render/Animator.h"

#include "engine/app/FixedStepClock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine::render {

Animator::~Animator() {
    Detach();
}

void Animator::Init(app::FixedStepClock& clock) {
    Detach();
    _clock = &clock;
    _stepHandle =
        clock.Register(app::StepPhase::Loops, [this](const app::FixedStep& step) { Step(step.Length); });
}

void Animator::Detach() {
    if (_clock != nullptr && _stepHandle.Valid()) {
        _clock->Unregister(_stepHandle);
    }
    _clock = nullptr;
    _stepHandle = {};
}

void Animator::OnDestroy() {
    Detach();
}

void Animator::AddParameter(std::string name, bool value) {
    for (auto& parameter : _parameters) {
        if (parameter.first == name) {
            parameter.second = value;
            return;
        }
    }
    _parameters.emplace_back(std::move(name), value);
}

void Animator::SetBool(std::string_view name, bool value) {
    for (auto& parameter : _parameters) {
        if (parameter.first == name) {
            parameter.second = value;
            return;
        }
    }
    _parameters.emplace_back(std::string(name), value);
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
    if (!(dt > 0.0f) || !IsActiveAndEnabled() || !GetBool(Walk)) {
        return;
    }
    core::Transform& transform = GetTransform();
    transform.Translate(transform.Forward() * (WalkSpeed * dt));
}

} // namespace engine::render
