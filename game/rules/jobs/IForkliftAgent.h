#pragma once

#include <cstdint>

namespace App::Jobs {

// What the job board asks of a forklift's scene agent while it applies a task: attach the scene
// object of that entity id (a vehicle or a cube) to the forks.
class IForkliftAgent {
public:
    virtual ~IForkliftAgent() = default;
    virtual void ParentObjectById(std::int64_t childId) = 0;
};

} // namespace App::Jobs
