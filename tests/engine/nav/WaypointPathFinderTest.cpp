/*
 * Pins down how a route is found over a waypoint graph: which nodes the two ends join, which of
 * several paths wins, how the path is sampled into points, and what comes back when the graph
 * cannot connect the ends. Tests build small graphs, hand them to a finder, and read the route it
 * fills and LastNodes, the node indexes of the latest search. The last two tests check the graph's
 * own rules for edges and the finder's lower limit on samples.
 */
#include "engine/nav/WaypointPathFinder.h"

#include "tests/support/AllocationCounter.h"

#include "engine/nav/WaypointGraph.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace engine::nav {
namespace {

// Nodes get their index from their place in the first list, and the edges refer to those indexes.
WaypointGraph MakeGraph(std::initializer_list<glm::vec3> nodes,
                        std::initializer_list<std::pair<int, int>> edges) {
    WaypointGraph graph;
    for (const glm::vec3& node : nodes) {
        graph.AddNode(node);
    }
    // Edges come after all nodes because AddEdge throws for an index that has no node yet.
    for (const auto& [a, b] : edges) {
        graph.AddEdge(a, b);
    }
    return graph;
}

// True when the route passes exactly through `point` (graph nodes are samples of the curve).
bool Visits(const std::vector<glm::vec3>& route, const glm::vec3& point) {
    for (const glm::vec3& p : route) {
        if (p == point) {
            return true;
        }
    }
    return false;
}

// A square with two equally long sides from corner 0 to corner 3, and a tail 3-4.
//   1 ---- 3 ---- 4
//   |      |
//   0 ---- 2
WaypointGraph Square() {
    return MakeGraph({{0, 0, 0}, {0, 0, 10}, {10, 0, 0}, {10, 0, 10}, {20, 0, 10}},
                     {{0, 1}, {0, 2}, {1, 3}, {2, 3}, {3, 4}});
}

TEST(WaypointPathFinderTest, RoutesStartAtTheOriginEndAtTheDestinationAndKeepThreePoints) {
    const WaypointGraph square = Square();
    const WaypointGraph empty;
    const WaypointGraph single = MakeGraph({{5, 0, 5}}, {});
    struct Case {
        const char* Name;
        // A reference, so the graphs above must outlive this table and the finders built from it.
        const WaypointGraph& Graph;
        int Samples;
        glm::vec3 Origin;
        glm::vec3 Destination;
        bool ThroughGraph;
    };
    // The tightest cases use one sample per segment. With a single node there are two segments,
    // origin to node and node to destination, giving 2 * 1 + 1 = 3 points, just the minimum. Where
    // the ends lie on nodes 0 and 2, the first and last segments have no length, yet three points
    // are still required.
    const Case cases[] = {
        {"across the square", square, 4, {-1, 0, -1}, {21, 0, 11}, true},
        {"one point per segment", square, 1, {-1, 0, -1}, {21, 0, 11}, true},
        {"origin and destination on nodes", square, 1, {0, 0, 0}, {10, 0, 0}, true},
        {"both ends nearest the same node", square, 1, {0.5f, 0, 0}, {0, 0, 0.5f}, true},
        {"empty graph goes straight", empty, 4, {0, 0, 0}, {8, 0, 0}, false},
        {"single node", single, 1, {0, 0, 0}, {10, 0, 10}, true},
        {"ends on one node of a one-node graph", single, 1, {5, 0, 5}, {5.0001f, 0, 5}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WaypointPathFinder finder(c.Graph, c.Samples);
        std::vector<glm::vec3> route;
        // The result tells whether the graph was used; the route is filled either way, with a
        // straight line when it was not.
        EXPECT_EQ(finder.FindPath(c.Origin, c.Destination, route), c.ThroughGraph);
        ASSERT_GE(route.size(), 3u);
        EXPECT_EQ(route.front(), c.Origin);
        EXPECT_EQ(route.back(), c.Destination);
    }
}

TEST(WaypointPathFinderTest, TheSamePointGivesARouteOfThatPointAlone) {
    const WaypointGraph square = Square();
    WaypointPathFinder finder(square);
    // Starts with stale points to show that FindPath replaces the contents instead of appending to
    // them.
    std::vector<glm::vec3> route{{1, 2, 3}, {4, 5, 6}};
    EXPECT_TRUE(finder.FindPath({3, 0, 3}, {3, 0, 3}, route));
    // The one exception to the three-point minimum: equal ends give a single point and still count
    // as success.
    EXPECT_EQ(route, (std::vector<glm::vec3>{{3, 0, 3}}));
}

TEST(WaypointPathFinderTest, TheShortestPathPassesThroughEveryNodeOnItInOrder) {
    // A long way round (0-5-6-4) beside the square's shorter one (0-1-3-4 or 0-2-3-4).
    WaypointGraph graph = Square();
    // Square already holds nodes 0 to 4, so these two become 5 and 6.
    graph.AddNode({-30, 0, 0});
    graph.AddNode({-30, 0, 40});
    graph.AddEdge(0, 5);
    graph.AddEdge(5, 6);
    graph.AddEdge(6, 4);
    WaypointPathFinder finder(graph, 4);
    std::vector<glm::vec3> route;
    ASSERT_TRUE(finder.FindPath({0, 0, -2}, {22, 0, 10}, route));
    // Both ways from 0 to 4 have three edges, so length must decide: 10 + 10 + 10 = 30 through the
    // square against 30 + 40 + about 58 by the detour.
    EXPECT_EQ(finder.LastNodes(), (std::vector<std::int32_t>{0, 1, 3, 4}));
    // Four segments (origin-0, 0-1, 1-3, 3-4) and the last one to the destination, 4 points each.
    EXPECT_EQ(route.size(), 5u * 4u + 1u);
    for (int node : {0, 1, 3, 4}) {
        EXPECT_TRUE(Visits(route, graph.Node(node))) << "node " << node;
    }
    EXPECT_FALSE(Visits(route, graph.Node(5)));
}

TEST(WaypointPathFinderTest, EquallyShortPathsAndEquallyNearNodesAreChosenTheSameWayEveryTime) {
    const WaypointGraph square = Square();
    WaypointPathFinder finder(square, 1);
    std::vector<glm::vec3> route;
    // Corner 0 to corner 3: sides 0-1-3 and 0-2-3 are both 20 long; the lower node settles first.
    ASSERT_TRUE(finder.FindPath({0, 0, 0}, {10, 0, 10}, route));
    EXPECT_EQ(finder.LastNodes(), (std::vector<std::int32_t>{0, 1, 3}));
    // The centre of the square is as near to all four corners: the lowest index joins it.
    ASSERT_TRUE(finder.FindPath({5, 0, 5}, {20, 0, 10}, route));
    EXPECT_EQ(finder.LastNodes().front(), 0);
    // Asked again, the same answer.
    const std::vector<glm::vec3> first = route;
    ASSERT_TRUE(finder.FindPath({5, 0, 5}, {20, 0, 10}, route));
    EXPECT_EQ(route, first);
}

TEST(WaypointPathFinderTest, PartsThatDoNotMeetGiveAStraightRoute) {
    // Two separate roads; the destination is nearest to the other one.
    const WaypointGraph graph = MakeGraph({{0, 0, 0}, {10, 0, 0}, {0, 0, 50}, {10, 0, 50}}, {{0, 1}, {2, 3}});
    WaypointPathFinder finder(graph, 4);
    std::vector<glm::vec3> route;
    // The origin joins node 0 and the destination node 3, which no chain of edges connects.
    EXPECT_FALSE(finder.FindPath({1, 0, 1}, {9, 0, 49}, route));
    EXPECT_TRUE(finder.LastNodes().empty());
    // The fallback is origin, midpoint and destination whatever the sample count: (1 + 9) / 2 = 5
    // and (1 + 49) / 2 = 25.
    EXPECT_EQ(route, (std::vector<glm::vec3>{{1, 0, 1}, {5, 0, 25}, {9, 0, 49}}));
    // Within one part the graph still serves.
    EXPECT_TRUE(finder.FindPath({-1, 0, 0}, {11, 0, 0}, route));
    // The same finder succeeds right after a failed search, so a failure must leave nothing
    // behind.
    EXPECT_EQ(finder.LastNodes(), (std::vector<std::int32_t>{0, 1}));
}

TEST(WaypointPathFinderTest, TheCurveStaysNearTheWaypointsAroundACorner) {
    // An L-shaped road; the smoothed corner may not swing far outside the straight legs.
    const WaypointGraph graph = MakeGraph({{0, 0, 0}, {0, 0, 20}, {20, 0, 20}}, {{0, 1}, {1, 2}});
    WaypointPathFinder finder(graph, 8);
    std::vector<glm::vec3> route;
    ASSERT_TRUE(finder.FindPath({0, 0, -0.2f}, {20, 0, 20}, route));
    for (const glm::vec3& p : route) {
        // The legs run along x = 0 and z = 20, so these bounds let the curve overshoot them by at
        // most 1.5 units. All inputs have y = 0, and smoothing must not lift the curve off that
        // plane.
        EXPECT_GE(p.x, -1.5f);
        EXPECT_LE(p.z, 21.5f);
        EXPECT_GE(p.z, -1.5f);
        EXPECT_FLOAT_EQ(p.y, 0.0f);
    }
}

TEST(WaypointPathFinderTest, SearchesAfterTheFirstAllocateNothing) {
    WaypointGraph graph;
    for (int i = 0; i < 50; ++i) {
        // Lays out five rows of ten nodes, 5 units apart: node 23 lands at (15, 0, 10).
        graph.AddNode({static_cast<float>(i % 10) * 5.0f, 0.0f, static_cast<float>(i / 10) * 5.0f});
    }
    for (int i = 0; i < 50; ++i) {
        // The last node of a row gets no edge to the next index, which starts the following row:
        // node 9 is at x = 45 and node 10 at x = 0.
        if (i % 10 != 9) {
            graph.AddEdge(i, i + 1);
        }
        if (i + 10 < 50) {
            graph.AddEdge(i, i + 10);
        }
    }
    WaypointPathFinder finder(graph);
    std::vector<glm::vec3> route;
    // A search from corner to corner lets the finder and the route grow their storage before
    // counting starts.
    finder.FindPath({0, 0, 0}, {45, 0, 20}, route);
    // Spare room keeps growth of the caller's own vector out of the count.
    route.reserve(route.size() * 2);
    tests::support::AllocationCounter allocations;
    finder.FindPath({45, 0, 20}, {0, 0, 0}, route);
    finder.FindPath({10, 0, 5}, {30, 0, 15}, route);
    EXPECT_EQ(allocations.Count(), 0u);
}

TEST(WaypointGraphTest, EdgesAreUndirectedKeptOnceAndCheckedForTheirNodes) {
    // The second edge is the first one reversed and must not be stored again.
    WaypointGraph graph = MakeGraph({{0, 0, 0}, {3, 0, 4}, {9, 0, 9}}, {{0, 1}, {1, 0}});
    EXPECT_EQ(graph.EdgeCount(), 1u);
    ASSERT_EQ(graph.Neighbours(1).size(), 1u);
    EXPECT_EQ(graph.Neighbours(1)[0].To, 0);
    // From (3, 0, 4) to (0, 0, 0) the length is sqrt(9 + 16) = 5.
    EXPECT_FLOAT_EQ(graph.Neighbours(1)[0].Length, 5.0f);
    // With three nodes the valid indexes are 0 to 2. An index past the end, a negative one and an
    // edge from a node to itself are all refused.
    EXPECT_THROW(graph.AddEdge(0, 3), std::invalid_argument);
    EXPECT_THROW(graph.AddEdge(-1, 0), std::invalid_argument);
    EXPECT_THROW(graph.AddEdge(2, 2), std::invalid_argument);
    // Nodes 0 and 1 share part 0, and the unconnected node 2 forms part 1.
    EXPECT_EQ(graph.Components(), (std::vector<std::int32_t>{0, 0, 1}));
    // An empty graph has no nearest node, and -1 says so; it must not be used as an index.
    EXPECT_EQ(WaypointGraph().Nearest({1, 1, 1}), -1);
}

TEST(WaypointGraphTest, AFinderNeedsAPointPerSegment) {
    const WaypointGraph graph;
    EXPECT_THROW(WaypointPathFinder(graph, 0), std::invalid_argument);
}

} // namespace
} // namespace engine::nav
