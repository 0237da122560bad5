#pragma once

#include "engine/core/Component.h"
#include "engine/rx/Subscription.h"

#include <cstdint>
#include <glm/vec3.hpp>

namespace engine::core {
class Transform;
}

namespace App {

class SettingsState;

// The base of every agent that moves through the yard: the id of the entity it shows (carriers are
// recognised by it on the message bus), the place it goes back to, its own transform and the
// simulated length of one step.
class BehaviorEntity : public engine::core::Component {
public:
    // Set by each agent when it is spawned.
    std::int64_t Id = 0;
    // Set by each agent when it is created or spawned; drive-home tasks travel to it.
    glm::vec3 Home{0.0f};

protected:
    // Agents call this from their own initialisation: takes the own transform and follows
    // SettingsState.TimeStep for as long as the agent lives.
    void InitBehaviorEntity(SettingsState& settings);

    engine::core::Transform* _transform = nullptr;
    float _timeStep = 1.0f / 90.0f;

private:
    engine::rx::Subscription _timeStepChanged;
};

} // namespace App
