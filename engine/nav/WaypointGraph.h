#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

namespace engine::nav {

// An authored road network: points in world space joined by undirected edges whose length is the
// straight distance between their ends. Built once when content loads; read-only afterwards.
class WaypointGraph {
public:
    struct Edge {
        std::int32_t To = 0;
        float Length = 0.0f;
    };

    // Returns the new node's index (nodes are numbered in the order they are added).
    std::int32_t AddNode(const glm::vec3& position);
    // Throws std::invalid_argument for an index out of range or an edge from a node to itself.
    // An edge given twice is kept once.
    void AddEdge(std::int32_t a, std::int32_t b);

    std::size_t NodeCount() const { return _nodes.size(); }
    std::size_t EdgeCount() const { return _edgeCount; }
    const glm::vec3& Node(std::int32_t index) const { return _nodes[static_cast<std::size_t>(index)]; }
    const std::vector<glm::vec3>& Nodes() const { return _nodes; }
    std::span<const Edge> Neighbours(std::int32_t index) const;

    // The node closest to `point` (the lowest index among equally close ones); -1 for an empty graph.
    std::int32_t Nearest(const glm::vec3& point) const;

    // Connected parts, numbered from 0 in the order of their lowest node; one entry per node.
    std::vector<std::int32_t> Components() const;

private:
    std::vector<glm::vec3> _nodes;
    std::vector<std::vector<Edge>> _edges;
    std::size_t _edgeCount = 0;
};

} // namespace engine::nav
