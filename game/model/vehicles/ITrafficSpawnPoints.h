#pragma once

#include <glm/vec3.hpp>
#include <vector>

namespace AppData::Entities {

// The road's spawn points, where offered vehicles wait and customer cars come from. The traffic
// state implements it.
class ITrafficSpawnPoints {
public:
    virtual ~ITrafficSpawnPoints() = default;
    virtual const std::vector<glm::vec3>& SpawnPoints() const = 0;
};

} // namespace AppData::Entities
