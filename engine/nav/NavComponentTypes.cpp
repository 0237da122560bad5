/*
 * Registers the builder that turns a "WaypointGraph" content node into a component. It reads the
 * nodes, then the edges that refer to them by index, then the sampling count, and hands the
 * finished graph to the component last.
 */
#include "engine/nav/NavComponentTypes.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentNode.h"
#include "engine/nav/WaypointGraphComponent.h"

#include <string>

namespace engine::nav {

void RegisterNavComponents(content::ComponentRegistry& registry) {
    registry.Register<WaypointGraphComponent>("WaypointGraph", [](WaypointGraphComponent& component,
                                                                  const content::ContentNode& fields,
                                                                  content::ComponentBuildContext&) {
        WaypointGraph graph;
        for (const content::ContentNode& node : fields.Get("Nodes").Items()) {
            graph.AddNode(node.AsVec3());
        }
        // Taken after all nodes are added, so an edge may name any of them: with 3 nodes, indices
        // 0 to 2 pass and 3 is rejected.
        const auto count = static_cast<int>(graph.NodeCount());
        for (const content::ContentNode& edge : fields.Get("Edges").Items()) {
            // Must come before the At calls, which need both elements to be there.
            if (!edge.IsArray() || edge.Size() != 2) {
                edge.Fail("an edge is a pair of node indices [a, b]");
            }
            const int a = edge.At(0).AsInt();
            const int b = edge.At(1).AsInt();
            if (a < 0 || b < 0 || a >= count || b >= count) {
                edge.Fail("the graph has nodes 0 to " + std::to_string(count - 1));
            }
            if (a == b) {
                edge.Fail("an edge joins two different nodes");
            }
            graph.AddEdge(a, b);
        }
        // The field is optional; without it the path finder's default applies.
        const int samples = fields.GetInt("SamplesPerSegment", WaypointPathFinder::DefaultSamplesPerSegment);
        if (samples < 1) {
            fields.Get("SamplesPerSegment").Fail("a segment has at least one point");
        }
        component.SetGraph(std::move(graph), samples);
    });
}

} // namespace engine::nav
