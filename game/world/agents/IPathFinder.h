#pragma once

#include "game/model/jobs/IPathFinder.h"

#include "engine/rx/BehaviorSubject.h"
#include "engine/rx/ReactiveProperty.h"

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace App {

// A path follower: it moves or steers its scene object along a route of points, one simulation step
// at a time. A driver gives a route (TravelTo or TravelToDirect) and then calls Travel() once per
// step until it returns true; watchers may follow TravelCompleted instead. It is also the jobs'
// route planner (FindRoute), so one follower serves both.
class IPathFinder : public AppData::Entities::IPathFinder {
public:
    // One step along the route; true when no route is left (arrived, or nothing to do).
    virtual bool Travel() = 0;
    // A route of the destination alone, without a search.
    virtual void TravelToDirect(const glm::vec3& destination) = 0;
    // A route over the follower's waypoint graph from where it stands to the destination.
    virtual void TravelTo(const glm::vec3& destination) = 0;
    // Follows the given list itself, consuming it in place as points are reached (a null or empty
    // list: the next Travel reports arrival). Sharing keeps the list alive while it is followed.
    virtual void TravelTo(std::shared_ptr<std::vector<glm::vec3>> route) = 0;
    // Plans without following: the points after the origin, ending at the destination; a new list
    // owned by the caller.
    std::vector<glm::vec3> FindRoute(const glm::vec3& origin, const glm::vec3& destination) override = 0;
    // The same plan written into `into` (emptied first), so a caller that plans often reuses its list.
    virtual void FindRoute(const glm::vec3& origin, const glm::vec3& destination,
                           std::vector<glm::vec3>& into) {
        into = FindRoute(origin, destination);
    }

    // False while a route is followed, true once it is used up.
    virtual engine::rx::ReactiveProperty<bool>& TravelCompleted() = 0;
    // Total distance moved (vehicles only).
    virtual engine::rx::ReactiveProperty<float>& DistanceTraveled() = 0;
    // World units per simulated second (vehicles only); agents link their entity's speed into it.
    virtual engine::rx::BehaviorSubject<float>& TravelSpeed() = 0;

    // The point being steered to, after consuming it when it is reached.
    virtual glm::vec3 NextWayPoint() = 0;
    // Whether route points remain (marks the travel completed when none do).
    virtual bool HasRoute() = 0;
};

} // namespace App
