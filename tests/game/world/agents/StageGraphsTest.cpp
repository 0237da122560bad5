/*
 * Checks the first stage's waypoint graphs against the places agents travel between. The fixture
 * reads the scene file once per test, records the position of its objects by path, and builds real
 * components only for the waypoint graph objects. Places() then groups the recorded positions by
 * the tag of the graph that has to serve them. The test looks up each tag's path finder and
 * requires one connected graph, a node at every place and a route between every two different
 * places.
 */
#include "tests/game/world/support/WorldSourceRoot.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentNode.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavComponentTypes.h"
#include "engine/nav/WaypointGraphs.h"
#include "engine/nav/WaypointPathFinder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <glm/geometric.hpp>
#include <map>
#include <string>
#include <vector>

namespace App::Tests {
namespace {

using engine::content::ContentNode;

// The first stage's graphs and the places its agents travel between, read from the scene file.
class StageGraphsTest : public ::testing::Test {
protected:
    StageGraphsTest() {
        // The registry has to know the graph components before an object tree is built from it.
        engine::nav::RegisterNavComponents(_registry);
        const ContentNode scene =
            ContentNode::Load(WorldSourceRoot() / "content/scenes/Stage1.json", "scenes/Stage1.json");
        for (const ContentNode& object : scene.Get("objects").Items()) {
            Collect(object, glm::vec3(0.0f), "");
            if (object.GetString("name") == "WaypointGraphs") {
                engine::content::ComponentBuildContext context(_scene, nullptr);
                engine::content::BuildObjectTree(object, nullptr, {_registry, _layers, nullptr}, context);
                // References are resolved once the whole tree is built, so they can point at
                // objects created later in it.
                context.ResolveReferences();
            }
        }
    }

    // World positions of every object by path; layout objects carry no rotation or scale.
    void Collect(const ContentNode& node, glm::vec3 origin, const std::string& parent) {
        const std::string path =
            parent.empty() ? node.GetString("name") : parent + "/" + node.GetString("name");
        // Only offsets add up: a child at (0, 0, 5) under a parent at (10, 0, 0) is recorded at
        // (10, 0, 5). A missing position counts as zero.
        const glm::vec3 at = origin + node.GetVec3("position", glm::vec3(0.0f));
        // Paths are keys, so names must differ among siblings; a repeated one would replace the
        // earlier position.
        _positions[path] = at;
        if (const auto kids = node.Find("children")) {
            for (const ContentNode& child : kids->Items()) {
                _children[path].push_back(path + "/" + child.GetString("name"));
                Collect(child, at, path);
            }
        }
    }

    glm::vec3 At(const std::string& path) const {
        const auto found = _positions.find(path);
        // An unknown path is reported but doesn't stop the test, so several renamed objects show
        // up in a single run.
        EXPECT_NE(found, _positions.end()) << path;
        return found != _positions.end() ? found->second : glm::vec3(0.0f);
    }
    std::vector<glm::vec3> Children(const std::string& path, bool firstGrandchild = false) const {
        std::vector<glm::vec3> out;
        const auto found = _children.find(path);
        EXPECT_NE(found, _children.end()) << path;
        if (found != _children.end()) {
            for (const std::string& child : found->second) {
                // With firstGrandchild set, the place is the first child of each child in file
                // order, such as a spot belonging to a desk. A child with no children of its own
                // makes at() throw.
                out.push_back(firstGrandchild ? At(_children.at(child).front()) : At(child));
            }
        }
        return out;
    }
    static void Add(std::vector<glm::vec3>& to, const std::vector<glm::vec3>& more) {
        to.insert(to.end(), more.begin(), more.end());
    }

    std::map<std::string, std::vector<glm::vec3>> Places() const {
        std::map<std::string, std::vector<glm::vec3>> places;
        // Adding further tags to a std::map leaves this reference valid. A place may be listed
        // under several tags, as the road points are for both road and traffic, and is then
        // checked on each graph.
        auto& road = places["RoadPathFinder"];
        Add(road, Children("Layout/Road"));
        Add(road, Children("Layout/UnloadingAreas"));
        Add(road, Children("Layout/ServiceParking"));
        Add(road, Children("Layout/CoreParkingSpots"));
        Add(road, Children("Layout/PartsShopParkingSpots"));

        auto& forklift = places["ForkliftPathFinder"];
        Add(forklift, Children("Layout/UnloadingAreas", true));
        Add(forklift, Children("Layout/YardSpots"));
        Add(forklift, Children("Layout/Crushers"));
        forklift.push_back(At("Layout/RecycleLoadingScrapPile"));
        Add(forklift, Children("Layout/ServiceParking"));

        auto& walkers = places["JunkyardPathFinder"];
        walkers.push_back(At("CustomerSpawn"));
        Add(walkers, Children("Layout/CoreParkingSpots"));
        Add(walkers, Children("Layout/PartsShopParkingSpots"));
        for (const glm::vec3& spot : Children("Layout/YardSpots")) {
            // The walkers' place is 4 units along +x from the yard spot, so their graph needs a
            // node there and not at the spot itself.
            walkers.push_back(spot + glm::vec3(4.0f, 0.0f, 0.0f));
        }
        for (const char* desks : {"Layout/CheckoutDesks", "Layout/PartsDesks", "Layout/ToolDesks"}) {
            Add(walkers, Children(desks, true));
        }

        auto& traffic = places["TrafficPathFinder"];
        Add(traffic, Children("Layout/Road"));
        traffic.push_back(At("Layout/BarnFindUnloading"));
        traffic.push_back(At("Layout/RecycleLoadingPickUp"));
        // A fixed point that isn't read from the scene: moving the matching traffic node means
        // changing it here too.
        traffic.push_back({193.1f, 0.0f, -4.6f});
        return places;
    }

    engine::content::ComponentRegistry _registry;
    engine::core::Layers _layers;
    engine::core::Scene _scene{"Stage1"};
    std::map<std::string, glm::vec3> _positions;
    // Holds full paths in file order, so an entry can be looked up in _positions directly.
    std::map<std::string, std::vector<std::string>> _children;
};

TEST_F(StageGraphsTest, EveryPlaceOfEachGraphReachesEveryOtherOverTheGraph) {
    engine::nav::SceneWaypointGraphs graphs(_scene);
    for (const auto& [tag, places] : Places()) {
        SCOPED_TRACE(tag);
        engine::nav::WaypointPathFinder* finder = graphs.Find(tag);
        ASSERT_NE(finder, nullptr);
        // Without a minimum, a tag with an empty list would pass the loops below without checking
        // anything.
        ASSERT_GE(places.size(), 4u);
        // There is one part number per node; a node outside part 0 can't be reached from the rest.
        for (std::int32_t part : finder->Graph().Components()) {
            EXPECT_EQ(part, 0) << "the graph falls apart";
        }
        for (const glm::vec3& place : places) {
            const glm::vec3& node = finder->Graph().Node(finder->Graph().Nearest(place));
            // The search also accepts ends away from a node, so a moved place could still get a
            // route. This check catches it.
            EXPECT_LT(glm::distance(node, place), 0.05f) << "a place off the graph";
        }
        std::vector<glm::vec3> route;
        for (std::size_t a = 0; a < places.size(); ++a) {
            for (std::size_t b = 0; b < places.size(); ++b) {
                // Compares positions, not indices, because a place listed twice needs no route to
                // itself. Other pairs are tried in both directions.
                if (places[a] == places[b]) {
                    continue;
                }
                ASSERT_TRUE(finder->FindPath(places[a], places[b], route)) << a << " to " << b;
                EXPECT_EQ(route.back(), places[b]);
            }
        }
    }
}

} // namespace
} // namespace App::Tests
