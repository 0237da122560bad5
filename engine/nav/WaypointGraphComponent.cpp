/*
 * Owns a graph together with the path finder that refers to it, starting with an empty graph and
 * replacing both as a pair.
 */
#include "engine/nav/WaypointGraphComponent.h"

#include <utility>

namespace engine::nav {

WaypointGraphComponent::WaypointGraphComponent()
    : _graph(std::make_unique<WaypointGraph>())
    , _pathFinder(std::make_unique<WaypointPathFinder>(*_graph)) {}

void WaypointGraphComponent::SetGraph(WaypointGraph graph, int samplesPerSegment) {
    auto owned = std::make_unique<WaypointGraph>(std::move(graph));
    // This throws for fewer than one sample, before either member has changed. Moving the pointer
    // afterwards keeps the graph's address, so the finder's reference holds.
    _pathFinder = std::make_unique<WaypointPathFinder>(*owned, samplesPerSegment);
    _graph = std::move(owned);
}

} // namespace engine::nav
