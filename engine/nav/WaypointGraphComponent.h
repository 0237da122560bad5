#pragma once

#include "engine/core/Component.h"
#include "engine/nav/WaypointGraph.h"
#include "engine/nav/WaypointPathFinder.h"

#include <memory>

namespace engine::nav {

// A waypoint graph placed in a scene. Agents find it by its object's tag ("RoadPathFinder" and so
// on); its nodes are world positions (the object's own transform does not move them).
// Content: {"type": "WaypointGraph", "Nodes": [[x, y, z], ...], "Edges": [[a, b], ...],
//           "SamplesPerSegment": 4}
class WaypointGraphComponent final : public core::Component {
public:
    WaypointGraphComponent();

    // Replaces the graph; path finders handed out before stay tied to the old one until then.
    void SetGraph(WaypointGraph graph, int samplesPerSegment = WaypointPathFinder::DefaultSamplesPerSegment);

    const WaypointGraph& Graph() const { return *_graph; }
    WaypointPathFinder& PathFinder() { return *_pathFinder; }

private:
    std::unique_ptr<WaypointGraph> _graph;
    std::unique_ptr<WaypointPathFinder> _pathFinder;
};

} // namespace engine::nav
