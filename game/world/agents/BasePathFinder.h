#pragma once

#include "game/world/agents/IPathFinder.h"

#include "engine/core/Component.h"
#include "engine/rx/Subscription.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::core {
class Transform;
}
namespace engine::nav {
class IWaypointGraphs;
class WaypointPathFinder;
} // namespace engine::nav

namespace App {

template <typename T>
class IIdGenerator;
class SettingsState;

// What every path follower shares: the route and its consumption, the observable travel state and
// the route search over one waypoint graph. Subclasses say how one step moves the agent (Travel).
//
// The graph is the one whose scene object carries GraphTag. Without it (no such graph in the scene)
// routes go straight to the destination, so an agent still gets there; that is warned about once.
// Following a route allocates nothing once the follower's own route list has grown.
class BasePathFinder : public engine::core::Component, public IPathFinder {
public:
    // Closer than this, the point steered to counts as reached.
    static constexpr float ReachDistance = 1.0f;
    static constexpr float DefaultTravelSpeed = 10.0f;
    // Within this heading (radians) an upright agent counts as facing its point and is not turned.
    static constexpr float FacingTolerance = 1e-5f;
    // Rotation quaternion x and z components within this count as upright (no pitch or roll).
    static constexpr float UprightTolerance = 1e-6f;

    BasePathFinder() = default;
    explicit BasePathFinder(std::string graphTag)
        : GraphTag(std::move(graphTag)) {}

    // A fresh id at creation.
    std::int64_t Id = 0;
    // The tag of the waypoint graph searched ("RoadPathFinder", ...); set before injection.
    std::string GraphTag;

    bool Travel() override = 0;
    void TravelToDirect(const glm::vec3& destination) override;
    void TravelTo(const glm::vec3& destination) override;
    void TravelTo(std::shared_ptr<std::vector<glm::vec3>> route) override;
    std::vector<glm::vec3> FindRoute(const glm::vec3& origin, const glm::vec3& destination) override;
    void FindRoute(const glm::vec3& origin, const glm::vec3& destination,
                   std::vector<glm::vec3>& into) override;

    engine::rx::ReactiveProperty<bool>& TravelCompleted() override { return _travelCompleted; }
    engine::rx::ReactiveProperty<float>& DistanceTraveled() override { return _distanceTraveled; }
    engine::rx::BehaviorSubject<float>& TravelSpeed() override { return _travelSpeed; }

    glm::vec3 NextWayPoint() override;
    bool HasRoute() override;

    // The route still to go (null when none), for views and tests.
    const std::vector<glm::vec3>* CurrentPath() const { return _currentPath.get(); }
    const glm::vec3& CurrentPoint() const { return _currentPoint; }
    // Null when the scene has no graph of GraphTag.
    engine::nav::WaypointPathFinder* Graph() const { return _pathFinder; }

protected:
    // The creation steps every follower shares; subclasses run it first from their Init.
    void InitBase(IIdGenerator<std::int64_t>& ids, SettingsState& settings,
                  engine::nav::IWaypointGraphs* graphs);

    // Turns the measured transform's heading toward `next` by `factor` of the remaining angle, about
    // the up axis only (agents move on the ground plane; a tilted transform is stood upright). No
    // turn when it stands on the point or right above it, and no write when it already faces it.
    void TurnToward(const glm::vec3& next, float factor);

    // Fills `out` with the path finder's route from origin to destination (origin first).
    void Search(const glm::vec3& origin, const glm::vec3& destination, std::vector<glm::vec3>& out);

    std::shared_ptr<std::vector<glm::vec3>> _currentPath;
    glm::vec3 _currentPoint{0.0f};
    float _timeStep = 1.0f / 90.0f;
    // Measured, turned and (for vehicles) moved.
    engine::core::Transform* _transform = nullptr;
    engine::nav::WaypointPathFinder* _pathFinder = nullptr;

private:
    engine::rx::ReactiveProperty<bool> _travelCompleted{false};
    engine::rx::ReactiveProperty<float> _distanceTraveled{0.0f};
    engine::rx::BehaviorSubject<float> _travelSpeed{DefaultTravelSpeed};
    // Routes this follower makes itself live here, so following them does not allocate.
    std::shared_ptr<std::vector<glm::vec3>> _ownRoute = std::make_shared<std::vector<glm::vec3>>();
    engine::rx::Subscription _timeStepChanged;
};

} // namespace App
