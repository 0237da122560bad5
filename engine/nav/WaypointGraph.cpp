/*
 * Builds an undirected graph as one edge list per node and answers nearest-node and connectivity
 * queries on it. AddNode grows the position list and the table of edge lists together, so one
 * index addresses both. AddEdge stores a link in the lists of both its ends, which lets
 * Components, or any walk through Neighbours, cross it either way. Nodes have to be added before
 * the edges that name them.
 */
#include "engine/nav/WaypointGraph.h"

#include <glm/geometric.hpp>
#include <limits>
#include <stdexcept>
#include <string>

namespace engine::nav {

std::int32_t WaypointGraph::AddNode(const glm::vec3& position) {
    _nodes.push_back(position);
    _edges.emplace_back();
    return static_cast<std::int32_t>(_nodes.size() - 1);
}

void WaypointGraph::AddEdge(std::int32_t a, std::int32_t b) {
    const auto count = static_cast<std::int32_t>(_nodes.size());
    if (a < 0 || b < 0 || a >= count || b >= count) {
        throw std::invalid_argument("waypoint edge " + std::to_string(a) + "-" + std::to_string(b) +
                                    " names a node the graph does not have (" + std::to_string(count) +
                                    " nodes)");
    }
    if (a == b) {
        throw std::invalid_argument("waypoint edge " + std::to_string(a) + "-" + std::to_string(b) +
                                    " joins a node to itself");
    }
    // One list is enough to find a duplicate, because an edge is stored at both ends: after 2-5,
    // adding 5-2 finds 2 in the list of node 5.
    for (const Edge& edge : _edges[static_cast<std::size_t>(a)]) {
        if (edge.To == b) {
            return;
        }
    }
    const float length = glm::distance(Node(a), Node(b));
    _edges[static_cast<std::size_t>(a)].push_back({b, length});
    _edges[static_cast<std::size_t>(b)].push_back({a, length});
    ++_edgeCount;
}

// The index is not checked. The span views the stored list, so adding nodes or edges can leave it
// dangling.
std::span<const WaypointGraph::Edge> WaypointGraph::Neighbours(std::int32_t index) const {
    return _edges[static_cast<std::size_t>(index)];
}

std::int32_t WaypointGraph::Nearest(const glm::vec3& point) const {
    std::int32_t best = -1;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < _nodes.size(); ++i) {
        const glm::vec3 offset = _nodes[i] - point;
        // The squared distance ranks nodes as the distance does, without a square root. A point
        // with a NaN coordinate is less than nothing, so the result stays -1.
        const float distance = glm::dot(offset, offset);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<std::int32_t>(i);
        }
    }
    return best;
}

std::vector<std::int32_t> WaypointGraph::Components() const {
    std::vector<std::int32_t> part(_nodes.size(), -1);
    std::vector<std::int32_t> stack;
    std::int32_t next = 0;
    for (std::size_t start = 0; start < _nodes.size(); ++start) {
        if (part[start] >= 0) {
            continue;
        }
        part[start] = next;
        stack.push_back(static_cast<std::int32_t>(start));
        while (!stack.empty()) {
            const std::int32_t node = stack.back();
            stack.pop_back();
            for (const Edge& edge : Neighbours(node)) {
                if (part[static_cast<std::size_t>(edge.To)] < 0) {
                    // Numbered when pushed rather than when popped, so a node enters the stack
                    // once even if several neighbours reach it. Four nodes with the single edge
                    // 0-2 give 0, 1, 0, 2.
                    part[static_cast<std::size_t>(edge.To)] = next;
                    stack.push_back(edge.To);
                }
            }
        }
        ++next;
    }
    return part;
}

} // namespace engine::nav
