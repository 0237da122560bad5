/*
 * Keeps an agent's route as a list of points and consumes it from the front as the agent reaches
 * them. The TravelTo calls install a route and clear the completed state; a subclass's step can
 * then ask NextWayPoint where to steer and TurnToward to rotate. Search supplies the points, from
 * the waypoint graph or as a straight line without one. _currentPoint outlives the route, so there
 * is still a point to steer to after arrival.
 */
#include "game/world/agents/BasePathFinder.h"

#include "game/frame/SettingsState.h"
#include "game/shared/IIdGenerator.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/nav/WaypointGraphs.h"
#include "engine/nav/WaypointPathFinder.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>
#include <utility>

namespace App {

void BasePathFinder::InitBase(IIdGenerator<std::int64_t>& ids, SettingsState& settings,
                              engine::nav::IWaypointGraphs* graphs) {
    Id = ids.GenerateId();
    _transform = &GetTransform();
    // The held subscription keeps _timeStep equal to the setting. Its callback captures this
    // follower, so the subscription must not outlive it.
    _timeStepChanged = settings.TimeStep.Subscribe([this](const float& step) { _timeStep = step; });
    _pathFinder = graphs != nullptr && !GraphTag.empty() ? graphs->Find(GraphTag) : nullptr;
    if (_pathFinder == nullptr) {
        engine::io::Log::Warning(Object().Name() + ": no waypoint graph tagged \"" + GraphTag +
                                 "\"; its routes go straight to their destinations");
    }
}

void BasePathFinder::TravelToDirect(const glm::vec3& destination) {
    _travelCompleted.Set(false);
    // The route being followed is reused, whoever made it.
    if (_currentPath == nullptr) {
        _currentPath = _ownRoute;
    }
    _currentPath->clear();
    _currentPath->push_back(destination);
    _currentPoint = destination;
}

void BasePathFinder::TravelTo(const glm::vec3& destination) {
    _travelCompleted.Set(false);
    std::vector<glm::vec3>& route = *_ownRoute;
    // At most two leading points are dropped afterwards. A route of one point becomes empty, and
    // the next HasRoute call then reports the travel as completed.
    Search(_transform->Position(), destination, route);
    // The search starts at our own position, and the next point is as good as reached there too.
    route.erase(route.begin(),
                route.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(2, route.size())));
    _currentPath = _ownRoute;
    if (!route.empty()) {
        _currentPoint = route.front();
    }
}

void BasePathFinder::TravelTo(std::shared_ptr<std::vector<glm::vec3>> route) {
    _travelCompleted.Set(false);
    // The list is shared, not copied: NextWayPoint erases from it, so a caller that keeps the
    // pointer sees it shrink. A null or empty route leaves _currentPoint as it was.
    _currentPath = std::move(route);
    if (_currentPath != nullptr && !_currentPath->empty()) {
        _currentPoint = _currentPath->front();
    }
}

std::vector<glm::vec3> BasePathFinder::FindRoute(const glm::vec3& origin, const glm::vec3& destination) {
    std::vector<glm::vec3> route;
    FindRoute(origin, destination, route);
    return route;
}

void BasePathFinder::FindRoute(const glm::vec3& origin, const glm::vec3& destination,
                               std::vector<glm::vec3>& into) {
    into.clear();
    Search(origin, destination, into);
    // Only the origin is removed here, whereas TravelTo drops two points; a route found here and
    // then followed keeps its first stop.
    if (!into.empty()) {
        into.erase(into.begin());
    }
}

void BasePathFinder::Search(const glm::vec3& origin, const glm::vec3& destination,
                            std::vector<glm::vec3>& out) {
    if (_pathFinder != nullptr) {
        _pathFinder->FindPath(origin, destination, out);
        return;
    }
    out.clear();
    out.push_back(origin);
    if (origin != destination) {
        // The midpoint is there for TravelTo to drop. From x = 0 to x = 10 the points are 0, 5,
        // 10: TravelTo keeps 10 and FindRoute keeps 5 and 10. Without it TravelTo would discard
        // the destination.
        out.push_back((origin + destination) * 0.5f);
        out.push_back(destination);
    }
}

bool BasePathFinder::HasRoute() {
    if (_currentPath != nullptr && !_currentPath->empty()) {
        return true;
    }
    // Asking has a side effect: finding nothing left to follow also marks the travel as completed.
    _travelCompleted.Set(true);
    return false;
}

glm::vec3 BasePathFinder::NextWayPoint() {
    if (!HasRoute()) {
        return _currentPoint;
    }
    // At most one point is consumed per call, so closely spaced points take several calls to pass.
    // The comparison is strict: at exactly ReachDistance the point is not yet reached.
    if (glm::distance(_transform->Position(), _currentPoint) < ReachDistance) {
        _currentPath->erase(_currentPath->begin());
        if (_currentPath->empty()) {
            // Letting go of the used-up list makes a later TravelToDirect start on the follower's
            // own route.
            _currentPath = nullptr;
            _travelCompleted.Set(true);
        } else {
            _currentPoint = _currentPath->front();
        }
    }
    return _currentPoint;
}

void BasePathFinder::TurnToward(const glm::vec3& next, float factor) {
    // Agents move on the ground plane: only the heading turns, about the world's up axis.
    const glm::vec3 offset = next - _transform->Position();
    // The negated comparison also catches NaN, which would otherwise end up in the rotation.
    if (!(offset.x * offset.x + offset.z * offset.z > 0.0f)) {
        return;
    }
    const glm::quat& rotation = _transform->Rotation();
    const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    // The heading still to turn, as its sine and cosine scaled by both lengths: most agents face their
    // point already, and they are told so without a single trigonometric call.
    const float sine = forward.z * offset.x - forward.x * offset.z;
    const float cosine = forward.x * offset.x + forward.z * offset.z;
    const bool upright = std::abs(rotation.x) <= UprightTolerance && std::abs(rotation.z) <= UprightTolerance;
    // The cosine test matters because the sine is also near zero for a point straight behind,
    // which needs a half turn.
    if (upright && cosine > 0.0f && std::abs(sine) <= FacingTolerance * cosine) {
        return;
    }
    const float remaining = std::atan2(sine, cosine);
    // Quaternions take half the angle. Facing +z with the point at +x, remaining is 90 degrees; a
    // factor of 0.5 gives half = 22.5 degrees, a turn of 45. Clamping the factor rules out turning
    // past the point.
    const float half = 0.5f * remaining * std::clamp(factor, 0.0f, 1.0f);
    const float c = std::cos(half);
    const float s = std::sin(half);
    if (upright) {
        // A turn about the up axis of a heading-only rotation: one quaternion product, no heading asked.
        const glm::quat turned(rotation.w * c - rotation.y * s, 0.0f, rotation.w * s + rotation.y * c, 0.0f);
        // Normalising keeps rounding errors from building up over many small turns.
        _transform->SetRotation(glm::normalize(turned));
        return;
    }
    // This is already half the heading, so it adds directly to `half`. Building the rotation from
    // the heading alone, with x and z at zero, is what removes pitch and roll.
    const float heading = 0.5f * std::atan2(forward.x, forward.z);
    _transform->SetRotation(glm::quat(std::cos(heading + half), 0.0f, std::sin(heading + half), 0.0f));
}

} // namespace App
