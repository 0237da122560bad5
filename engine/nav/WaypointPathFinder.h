#pragma once

#include "engine/nav/WaypointGraph.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <utility>
#include <vector>

namespace engine::nav {

// Shortest routes over one waypoint graph, smoothed into a curve an agent can steer along.
//
// FindPath joins the origin and the destination to their nearest nodes, runs Dijkstra between the
// two (among equally short paths the one whose nodes were settled first wins: nearer, then lower
// index, so the result never depends on anything but the graph), then lays a centripetal
// Catmull-Rom curve through origin, path nodes and destination with SamplesPerSegment points per
// segment. The route:
//   - starts exactly at the origin and ends exactly at the destination;
//   - is the single point [origin] when origin equals destination;
//   - otherwise holds at least three points, so a follower that drops its two leading points still
//     has the destination to drive to;
//   - goes straight from origin to destination (with the midpoint between them) when the graph
//     offers no path: an empty graph, or nearest nodes in parts of the graph that do not meet.
//     FindPath then returns false; true means the route follows the graph.
// The graph must outlive the finder. Searching reuses the finder's buffers, so it allocates only
// while they grow to the graph's size (the first search), and `out` only while it grows.
class WaypointPathFinder {
public:
    static constexpr int DefaultSamplesPerSegment = 4;

    explicit WaypointPathFinder(const WaypointGraph& graph, int samplesPerSegment = DefaultSamplesPerSegment);

    bool FindPath(const glm::vec3& origin, const glm::vec3& destination, std::vector<glm::vec3>& out);

    const WaypointGraph& Graph() const { return _graph; }
    int SamplesPerSegment() const { return _samplesPerSegment; }

    // The graph nodes of the last search, origin side first; empty when it went straight.
    const std::vector<std::int32_t>& LastNodes() const { return _nodePath; }

private:
    bool ShortestPath(std::int32_t from, std::int32_t to);
    void Smooth(std::vector<glm::vec3>& out) const;

    const WaypointGraph& _graph;
    int _samplesPerSegment;

    std::vector<float> _distance;
    std::vector<std::int32_t> _previous;
    std::vector<char> _settled;
    std::vector<std::pair<float, std::int32_t>> _heap;
    std::vector<std::int32_t> _nodePath;
    std::vector<glm::vec3> _controlPoints;
};

} // namespace engine::nav
