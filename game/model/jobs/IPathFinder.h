#pragma once

#include <glm/vec3.hpp>
#include <vector>

namespace AppData::Entities {

// What the jobs need of a path follower: a planned route from a start to an end, both included.
// The world's path followers implement it.
class IPathFinder {
public:
    virtual ~IPathFinder() = default;
    virtual std::vector<glm::vec3> FindRoute(const glm::vec3& from, const glm::vec3& to) = 0;
};

} // namespace AppData::Entities
