#pragma once

#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace engine::core {
class Scene;
class SceneManager;
} // namespace engine::core

namespace engine::physics {

class Collider;

// Ray casts against the enabled colliders on active objects of the loaded scenes (or of one scene).
// Colliders are gathered at each cast, so objects that move, switch on and off or come from a pool
// need no registration; a cast allocates nothing once its scratch list has grown.
class PhysicsWorld {
public:
    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;
    static constexpr float Unlimited = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(const core::SceneManager& scenes);
    explicit PhysicsWorld(const core::Scene& scene);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The nearest hit within maxDistance on a layer of the mask; ties go to the earlier collider in
    // scene order. False (and `hit` untouched) when nothing is hit.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Unlimited,
                 std::uint32_t layerMask = AllLayers);

    // Every hit within maxDistance into `results`, nearest first; answers how many were written.
    // With more hits than slots the nearest ones are kept.
    std::size_t RaycastAll(const Ray& ray, std::span<RaycastHit> results, float maxDistance = Unlimited,
                           std::uint32_t layerMask = AllLayers);

private:
    void GatherColliders();
    static bool OnMask(int layer, std::uint32_t mask) {
        return layer >= 0 && layer < 32 && (mask & (1u << static_cast<unsigned>(layer))) != 0;
    }

    const core::SceneManager* _scenes = nullptr;
    const core::Scene* _scene = nullptr;
    std::vector<Collider*> _colliders;
};

} // namespace engine::physics
