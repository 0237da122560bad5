/*
 * Tells the component registry how to fill box and sphere colliders from content fields. Each read
 * is given the collider's own current value, so the default numbers are written only in the
 * collider classes.
 */
#include "engine/physics/PhysicsComponentTypes.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentNode.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine::physics {

void RegisterPhysicsComponents(content::ComponentRegistry& registry) {
    registry.Register<BoxCollider>("BoxCollider", [](BoxCollider& box, const content::ContentNode& fields,
                                                     content::ComponentBuildContext&) {
        box.Center = fields.GetVec3("Center", box.Center);
        box.Size = fields.GetVec3("Size", box.Size);
        // Zero passes, so a flat box such as (2, 0, 2) is accepted while (2, -1, 2) is not.
        // BoxCollider takes the absolute size when casting, so a negative one would otherwise go
        // unnoticed.
        if (box.Size.x < 0.0f || box.Size.y < 0.0f || box.Size.z < 0.0f) {
            fields.Get("Size").Fail("a box size is not negative");
        }
    });
    registry.Register<SphereCollider>(
        "SphereCollider",
        [](SphereCollider& sphere, const content::ContentNode& fields, content::ComponentBuildContext&) {
            sphere.Center = fields.GetVec3("Center", sphere.Center);
            sphere.Radius = fields.GetFloat("Radius", sphere.Radius);
            // SphereCollider also casts with the absolute radius, so this check is what makes a
            // negative value visible; zero is accepted.
            if (sphere.Radius < 0.0f) {
                fields.Get("Radius").Fail("a radius is not negative");
            }
        });
}

} // namespace engine::physics
