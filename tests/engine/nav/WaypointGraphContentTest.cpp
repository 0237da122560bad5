/*
 * Turns waypoint graphs written as scene JSON into components, then checks that a good one can be
 * fetched by tag and asked for routes, and that a malformed one is refused with an error naming
 * the bad field. Both tests go through Build, which parses the text, builds the objects into the
 * fixture's scene and resolves references last. The lookup then works on what Build left in that
 * scene.
 */
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentNode.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavComponentTypes.h"
#include "engine/nav/WaypointGraphComponent.h"
#include "engine/nav/WaypointGraphs.h"
#include "engine/nav/WaypointPathFinder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine::nav {
namespace {

class WaypointGraphContentTest : public ::testing::Test {
protected:
    // Has to happen before Build, which finds the "WaypointGraph" type through this registry.
    WaypointGraphContentTest() { RegisterNavComponents(_registry); }

    core::SceneObject& Build(std::string_view json) {
        const content::ContentNode node = content::ContentNode::Parse("scenes/Test.json", json);
        content::ComponentBuildContext context(_scene, nullptr);
        core::SceneObject& root =
            content::BuildObjectTree(node, nullptr, {_registry, _layers, nullptr}, context);
        context.ResolveReferences();
        return root;
    }

    content::ComponentRegistry _registry;
    core::Layers _layers;
    core::Scene _scene{"Stage"};
};

TEST_F(WaypointGraphContentTest, AGraphIsFoundByItsTagAndServesRoutes) {
    // The object is inactive, so the lookup by tag must reach inactive objects too.
    Build(
        R"({"name": "Roads", "tag": "RoadPathFinder", "active": false, "components": [{"type": "WaypointGraph",
              "Nodes": [[0, 0, 0], [10, 0, 0], [10, 0, 10]], "Edges": [[0, 1], [1, 2]], "SamplesPerSegment": 2}]})");
    SceneWaypointGraphs graphs(_scene);
    WaypointPathFinder& finder = graphs.Get("RoadPathFinder");
    EXPECT_EQ(finder.Graph().NodeCount(), 3u);
    EXPECT_EQ(finder.SamplesPerSegment(), 2);
    std::vector<glm::vec3> route;
    EXPECT_TRUE(finder.FindPath({0, 0, -1}, {10, 0, 11}, route));
    // The origin lies 1 unit from node 0 and the destination 1 unit from node 2; the two edges
    // join them only through node 1.
    EXPECT_EQ(finder.LastNodes(), (std::vector<std::int32_t>{0, 1, 2}));

    // Find answers null for an unknown tag, while Get throws an error that quotes the tag.
    EXPECT_EQ(graphs.Find("ForkliftPathFinder"), nullptr);
    try {
        graphs.Get("ForkliftPathFinder");
        FAIL() << "a missing graph must be reported";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("\"ForkliftPathFinder\""), std::string::npos)
            << error.what();
    }
}

TEST_F(WaypointGraphContentTest, BrokenGraphsNameTheField) {
    struct Case {
        const char* Json;
        const char* Field;
    };
    // In order: an index past the single node, an edge from a node to itself, an edge with one
    // end, a node with two coordinates, zero samples, and no Edges key.
    const Case cases[] = {
        {R"({"name": "G", "components": [{"type": "WaypointGraph", "Nodes": [[0, 0, 0]], "Edges": [[0, 1]]}]})",
         "Edges[0]"},
        {R"({"name": "G", "components": [{"type": "WaypointGraph", "Nodes": [[0, 0, 0], [1, 0, 0]], "Edges": [[1, 1]]}]})",
         "Edges[0]"},
        {R"({"name": "G", "components": [{"type": "WaypointGraph", "Nodes": [[0, 0, 0], [1, 0, 0]], "Edges": [[0]]}]})",
         "Edges[0]"},
        {R"({"name": "G", "components": [{"type": "WaypointGraph", "Nodes": [[0, 0]], "Edges": []}]})",
         "Nodes[0]"},
        {R"({"name": "G", "components": [{"type": "WaypointGraph", "Nodes": [], "Edges": [], "SamplesPerSegment": 0}]})",
         "SamplesPerSegment"},
        {R"({"name": "G", "components": [{"type": "WaypointGraph", "Nodes": []}]})", "Edges"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Json);
        try {
            Build(c.Json);
            // FAIL returns from the test, so the cases after an accepted one do not run.
            FAIL() << "accepted";
        } catch (const content::ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(c.Field), std::string::npos) << error.what();
        }
    }
}

} // namespace
} // namespace engine::nav
