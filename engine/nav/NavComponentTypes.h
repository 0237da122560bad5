#pragma once

namespace engine::content {
class ComponentRegistry;
}

namespace engine::nav {

// Registers "WaypointGraph" {Nodes, Edges, SamplesPerSegment} for scenes and templates.
void RegisterNavComponents(content::ComponentRegistry& registry);

} // namespace engine::nav
