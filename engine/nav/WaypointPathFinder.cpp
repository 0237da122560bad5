#include "engine/nav/WaypointPathFinder.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <stdexcept>

namespace engine::nav {

namespace {

// Closer than this, two control points are one: a curve segment of no length only repeats points.
constexpr float SamePointDistance = 1e-3f;

// Min-heap order on (distance, node): equal distances settle the lower index first.
bool HeapAfter(const std::pair<float, std::int32_t>& a, const std::pair<float, std::int32_t>& b) {
    return a > b;
}

// Knot spacing of the centripetal curve (square root of the chord length); never zero.
float KnotStep(const glm::vec3& a, const glm::vec3& b) {
    return std::max(std::sqrt(glm::distance(a, b)), 1e-4f);
}

// Barry and Goldman's pyramid for one segment p1..p2 of a centripetal Catmull-Rom curve.
glm::vec3 CurvePoint(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                     float fraction) {
    const float t0 = 0.0f;
    const float t1 = t0 + KnotStep(p0, p1);
    const float t2 = t1 + KnotStep(p1, p2);
    const float t3 = t2 + KnotStep(p2, p3);
    const float t = t1 + (t2 - t1) * fraction;
    const glm::vec3 a1 = p0 * ((t1 - t) / (t1 - t0)) + p1 * ((t - t0) / (t1 - t0));
    const glm::vec3 a2 = p1 * ((t2 - t) / (t2 - t1)) + p2 * ((t - t1) / (t2 - t1));
    const glm::vec3 a3 = p2 * ((t3 - t) / (t3 - t2)) + p3 * ((t - t2) / (t3 - t2));
    const glm::vec3 b1 = a1 * ((t2 - t) / (t2 - t0)) + a2 * ((t - t0) / (t2 - t0));
    const glm::vec3 b2 = a2 * ((t3 - t) / (t3 - t1)) + a3 * ((t - t1) / (t3 - t1));
    return b1 * ((t2 - t) / (t2 - t1)) + b2 * ((t - t1) / (t2 - t1));
}

} // namespace

WaypointPathFinder::WaypointPathFinder(const WaypointGraph& graph, int samplesPerSegment)
    : _graph(graph)
    , _samplesPerSegment(samplesPerSegment) {
    if (samplesPerSegment < 1) {
        throw std::invalid_argument("a waypoint path needs at least one point per segment");
    }
}

bool WaypointPathFinder::FindPath(const glm::vec3& origin, const glm::vec3& destination,
                                  std::vector<glm::vec3>& out) {
    out.clear();
    _nodePath.clear();
    if (origin == destination) {
        out.push_back(origin);
        return true;
    }

    const std::int32_t from = _graph.Nearest(origin);
    const std::int32_t to = _graph.Nearest(destination);
    if (from < 0 || !ShortestPath(from, to)) {
        // Nothing to follow: straight there, so the agent still moves.
        _nodePath.clear();
        out.push_back(origin);
        out.push_back((origin + destination) * 0.5f);
        out.push_back(destination);
        return false;
    }

    _controlPoints.clear();
    _controlPoints.push_back(origin);
    for (const std::int32_t node : _nodePath) {
        const glm::vec3& position = _graph.Node(node);
        if (glm::distance(position, _controlPoints.back()) > SamePointDistance) {
            _controlPoints.push_back(position);
        }
    }
    // The route ends at the destination itself, even when a node lies on it.
    if (_controlPoints.size() > 1 && glm::distance(destination, _controlPoints.back()) <= SamePointDistance) {
        _controlPoints.back() = destination;
    } else {
        _controlPoints.push_back(destination);
    }

    Smooth(out);
    if (out.size() < 3) {
        out.insert(out.begin() + 1, (origin + destination) * 0.5f);
    }
    return true;
}

bool WaypointPathFinder::ShortestPath(std::int32_t from, std::int32_t to) {
    const std::size_t count = _graph.NodeCount();
    _distance.assign(count, std::numeric_limits<float>::infinity());
    _previous.assign(count, -1);
    _settled.assign(count, 0);
    _heap.clear();
    _heap.reserve(count + _graph.EdgeCount() * 2);

    _distance[static_cast<std::size_t>(from)] = 0.0f;
    _heap.emplace_back(0.0f, from);
    while (!_heap.empty()) {
        std::pop_heap(_heap.begin(), _heap.end(), HeapAfter);
        const auto [distance, node] = _heap.back();
        _heap.pop_back();
        auto& settled = _settled[static_cast<std::size_t>(node)];
        if (settled) {
            continue;
        }
        settled = 1;
        if (node == to) {
            break;
        }
        for (const WaypointGraph::Edge& edge : _graph.Neighbours(node)) {
            const auto next = static_cast<std::size_t>(edge.To);
            const float through = distance + edge.Length;
            // Strictly shorter only: the first settled predecessor keeps an equal path.
            if (!_settled[next] && through < _distance[next]) {
                _distance[next] = through;
                _previous[next] = node;
                _heap.emplace_back(through, edge.To);
                std::push_heap(_heap.begin(), _heap.end(), HeapAfter);
            }
        }
    }
    if (!_settled[static_cast<std::size_t>(to)]) {
        return false;
    }
    _nodePath.clear();
    for (std::int32_t node = to; node >= 0; node = _previous[static_cast<std::size_t>(node)]) {
        _nodePath.push_back(node);
    }
    std::reverse(_nodePath.begin(), _nodePath.end());
    return true;
}

void WaypointPathFinder::Smooth(std::vector<glm::vec3>& out) const {
    const std::vector<glm::vec3>& c = _controlPoints;
    const std::size_t last = c.size() - 1;
    for (std::size_t i = 0; i < last; ++i) {
        const glm::vec3& p1 = c[i];
        const glm::vec3& p2 = c[i + 1];
        // Beyond the ends the curve continues the end segments straight on.
        const glm::vec3 p0 = i > 0 ? c[i - 1] : p1 * 2.0f - p2;
        const glm::vec3 p3 = i + 2 <= last ? c[i + 2] : p2 * 2.0f - p1;
        out.push_back(p1);
        for (int sample = 1; sample < _samplesPerSegment; ++sample) {
            out.push_back(CurvePoint(p0, p1, p2, p3, static_cast<float>(sample) / _samplesPerSegment));
        }
    }
    out.push_back(c[last]);
}

} // namespace engine::nav
