/*
 * Drives a car in a straight line from its spawn position to another traffic spawn point drawn at
 * random. Spawn chooses the destination and Tick moves one step toward it, while _travelCompleted
 * stands both for arrival and for having nowhere to go.
 */
#include "game/world/TrafficVehicle.h"

#include "game/frame/GameSubjects.h"
#include "game/rules/SettingsState.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/random/IRandom.h"

#include <glm/geometric.hpp>

namespace App {

void TrafficVehicle::Init(GameSubjects& subjects, engine::random::IRandom& random, SettingsState& settings) {
    _subjects = &subjects;
    _random = &random;
    _settings = &settings;
}

void TrafficVehicle::Spawn(glm::vec3 position) {
    GetTransform().SetPosition(position);
    Object().SetActive(true);
    // Starts as completed so that both early returns below leave the car standing where it was
    // placed; only a drawn destination clears the flag.
    _travelCompleted = true;
    _destination = position;
    const std::vector<glm::vec3>* spawns =
        _subjects != nullptr ? _subjects->TrafficSpawns().Value() : nullptr;
    if (spawns == nullptr || _random == nullptr) {
        return;
    }
    // Every other point is a destination; pick by rank among them, so no draw is wasted on the start.
    int others = 0;
    for (const glm::vec3& point : *spawns) {
        others += point != position ? 1 : 0;
    }
    if (others == 0) {
        return;
    }
    // With points A, B, C, D and the car at B, others is 3. A draw of 1 is used up on A, B is
    // skipped without counting, and C is taken.
    int pick = _random->Range(0, others);
    for (const glm::vec3& point : *spawns) {
        if (point != position && pick-- == 0) {
            _destination = point;
            break;
        }
    }
    _travelCompleted = false;
}

void TrafficVehicle::Despawn() {
    _travelCompleted = true;
    Object().SetActive(false);
}

void TrafficVehicle::Tick() {
    if (_travelCompleted) {
        return;
    }
    const float stepLength = _settings != nullptr ? _settings->TimeStep.Value() : 1.0f / 90.0f;
    const glm::vec3 position = GetTransform().Position();
    const glm::vec3 toGo = _destination - position;
    const float distance = glm::length(toGo);
    const float stride = Speed * stepLength;
    // Snapping within the last stride prevents overshoot and keeps a zero distance out of the
    // division below.
    if (distance <= stride) {
        GetTransform().SetPosition(_destination);
        _travelCompleted = true;
        return;
    }
    GetTransform().SetPosition(position + toGo * (stride / distance));
}

} // namespace App
