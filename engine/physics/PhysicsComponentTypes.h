#pragma once

namespace engine::content {
class ComponentRegistry;
}

namespace engine::physics {

// Registers "BoxCollider" {Center, Size} and "SphereCollider" {Center, Radius} for scenes and
// templates.
void RegisterPhysicsComponents(content::ComponentRegistry& registry);

} // namespace engine::physics
