#include "game/world/agents/VehiclePathFinderComponent.h"

#include "engine/core/Transform.h"

#include <glm/geometric.hpp>

namespace App {

void VehiclePathFinderComponent::Init(IIdGenerator<std::int64_t>& ids, SettingsState& settings,
                                      engine::nav::IWaypointGraphs* graphs) {
    InitBase(ids, settings, graphs);
}

bool VehiclePathFinderComponent::Travel() {
    if (!HasRoute()) {
        return true;
    }
    const glm::vec3 next = NextWayPoint();
    TurnToward(next, _timeStep * TurnRate);

    // Toward the current point without overshooting it; on the step that consumed the last point
    // the truck still closes the remaining gap.
    const glm::vec3 position = _transform->Position();
    const glm::vec3 offset = _currentPoint - position;
    const float distance = glm::length(offset);
    const float maxStep = TravelSpeed().Value() * _timeStep;
    float moved = 0.0f;
    if (distance <= maxStep) {
        _transform->SetPosition(_currentPoint);
        moved = distance;
    } else if (maxStep > 0.0f) {
        _transform->SetPosition(position + offset * (maxStep / distance));
        moved = maxStep;
    }
    DistanceTraveled().Set(DistanceTraveled().Value() + moved);
    return false;
}

} // namespace App
