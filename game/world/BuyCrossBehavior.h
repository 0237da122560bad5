#pragma once

#include "engine/core/Component.h"
#include "engine/di/MemoryPool.h"

#include <glm/vec3.hpp>

namespace App {

// The buy marker over a building that is not bought yet. Its looping bounce belongs to the view's
// own behaviour, which the world work completes.
class BuyCrossBehavior final : public engine::core::Component {
public:
    class Pool : public engine::di::MemoryPool<BuyCrossBehavior, glm::vec3> {
    public:
        using engine::di::MemoryPool<BuyCrossBehavior, glm::vec3>::MemoryPool;
    };

    // Shows the marker at that world position.
    void Spawn(glm::vec3 position);
    void Despawn();

    glm::vec3 WorldPosition() const;
};

} // namespace App
