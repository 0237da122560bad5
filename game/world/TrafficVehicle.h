#pragma once

#include "engine/core/Component.h"
#include "engine/di/Inject.h"
#include "engine/di/MemoryPool.h"

#include <glm/vec3.hpp>
#include <vector>

namespace engine::random {
class IRandom;
}

namespace App {

class GameSubjects;
class SettingsState;

// One ambient car on the road: it enters at a spawn point, drives to another one and is done. The
// traffic manager ticks it once a step and sends it back to its pool once it is no longer alive.
// Until the world work gives it its car models, its route over the road graph and its behaviour
// tree, it drives straight to a random other spawn point.
class TrafficVehicle final : public engine::core::Component {
public:
    class Pool : public engine::di::MemoryPool<TrafficVehicle, glm::vec3> {
    public:
        using engine::di::MemoryPool<TrafficVehicle, glm::vec3>::MemoryPool;
    };

    // Units per simulated second.
    static constexpr float Speed = 12.0f;

    using InitInject = engine::di::Inject<GameSubjects&, engine::random::IRandom&, SettingsState&>;
    void Init(GameSubjects& subjects, engine::random::IRandom& random, SettingsState& settings);

    // Places the car at `position` and sends it to another spawn point.
    void Spawn(glm::vec3 position);
    void Despawn();
    // One step of its drive.
    void Tick();

    // True until its drive is over. A car with nowhere else to go is over at once, so it leaves.
    bool IsAlive() const { return !_travelCompleted; }
    const glm::vec3& Destination() const { return _destination; }

private:
    GameSubjects* _subjects = nullptr;
    engine::random::IRandom* _random = nullptr;
    SettingsState* _settings = nullptr;
    glm::vec3 _destination{0.0f};
    bool _travelCompleted = true;
};

} // namespace App
