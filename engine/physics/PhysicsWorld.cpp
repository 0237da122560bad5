/*
 * Casts rays by testing the gathered colliders one after another, without a spatial index. Both
 * casts turn down unusable rays, bring the direction to unit length, refill the collider list and
 * skip colliders that are disabled or off the layer mask. Raycast narrows its limit with each
 * nearer hit, while RaycastAll fills the caller's buffer and sorts it at the end. The list is
 * shared, so two casts must not run on one world at the same time.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {

namespace {

// Room reserved up front, not a limit: the list can grow past it.
constexpr std::size_t InitialColliderCapacity = 256;

// A zero or non-finite direction cannot be normalized. Infinity is a valid distance, being the
// default limit. NaN needs its own test, because it fails the comparison with zero and would pass
// as not negative.
bool Usable(const Ray& ray, float maxDistance) {
    const float length = glm::length(ray.Direction);
    return std::isfinite(length) && length > 0.0f && !(maxDistance < 0.0f) && !std::isnan(maxDistance);
}

} // namespace

PhysicsWorld::PhysicsWorld(const core::SceneManager& scenes)
    : _scenes(&scenes) {
    _colliders.reserve(InitialColliderCapacity);
}

PhysicsWorld::PhysicsWorld(const core::Scene& scene)
    : _scene(&scene) {
    _colliders.reserve(InitialColliderCapacity);
}

void PhysicsWorld::GatherColliders() {
    if (_scenes != nullptr) {
        _scenes->FindComponentsOfType<Collider>(false, _colliders);
    } else {
        _scene->FindComponentsOfType<Collider>(false, _colliders);
    }
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask) {
    if (!Usable(ray, maxDistance)) {
        return false;
    }
    // Unit length makes distances world units: a surface 5 units away along (0, 0, 2) is reported
    // at 5, not 2.5. SphereCollider's formula also depends on it.
    const Ray unit{ray.Origin, glm::normalize(ray.Direction)};
    GatherColliders();
    bool found = false;
    float best = maxDistance;
    for (Collider* collider : _colliders) {
        const int layer = collider->Object().Layer();
        if (!collider->Enabled() || !OnMask(layer, layerMask)) {
            continue;
        }
        float distance = 0.0f;
        glm::vec3 normal(0.0f);
        // Passing best as the limit lets colliders drop farther hits themselves. A hit at exactly
        // best still comes back, and the strict comparison then keeps the earlier collider;
        // testing found first lets a hit at exactly maxDistance count.
        if (collider->IntersectRay(unit, best, distance, normal) && (!found || distance < best)) {
            found = true;
            best = distance;
            hit = {unit.GetPoint(distance), normal, distance, collider, &collider->Object(), layer};
        }
    }
    return found;
}

std::size_t PhysicsWorld::RaycastAll(const Ray& ray, std::span<RaycastHit> results, float maxDistance,
                                     std::uint32_t layerMask) {
    if (results.empty() || !Usable(ray, maxDistance)) {
        return 0;
    }
    const Ray unit{ray.Origin, glm::normalize(ray.Direction)};
    GatherColliders();
    std::size_t count = 0;
    for (Collider* collider : _colliders) {
        const int layer = collider->Object().Layer();
        if (!collider->Enabled() || !OnMask(layer, layerMask)) {
            continue;
        }
        float distance = 0.0f;
        glm::vec3 normal(0.0f);
        if (!collider->IntersectRay(unit, maxDistance, distance, normal)) {
            continue;
        }
        const RaycastHit hit{unit.GetPoint(distance), normal, distance, collider, &collider->Object(), layer};
        if (count < results.size()) {
            results[count++] = hit;
            continue;
        }
        // Full: the new hit takes the place of the farthest one when it is nearer.
        auto farthest =
            std::max_element(results.begin(), results.end(), [](const RaycastHit& a, const RaycastHit& b) {
                return a.Distance < b.Distance;
            });
        // With slots at 3, 8, 5 and a new hit at 6, the 8 is replaced, leaving 3, 6, 5 for the
        // sort below.
        if (distance < farthest->Distance) {
            *farthest = hit;
        }
    }
    // Stable, so equal distances keep the scene order; merge-based stable sort may allocate, so an
    // insertion sort does it in place (the buffer is small).
    for (std::size_t i = 1; i < count; ++i) {
        // Copied out because the shift overwrites its slot. In 3, 6, 5 the 6 moves up one place
        // and the 5 lands between; an equal distance stops the shift.
        const RaycastHit moving = results[i];
        std::size_t j = i;
        for (; j > 0 && results[j - 1].Distance > moving.Distance; --j) {
            results[j] = results[j - 1];
        }
        results[j] = moving;
    }
    return count;
}

} // namespace engine::physics
