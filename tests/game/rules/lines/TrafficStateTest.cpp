/*
 * Checks that the traffic state turns spawn markers found in a scene into a fixed list of world
 * positions. Markers are gathered from the scene first and handed to the state's constructor,
 * which reads them once. Scenes are built both by hand and from JSON content, so the marker's type
 * name in content is covered too.
 */
#include "game/rules/traffic/TrafficState.h"

#include "game/composition/FrameAssets.h"
#include "game/model/layout/TrafficSpawnBehavior.h"

#include "engine/compose/SceneContexts.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentNode.h"
#include "engine/content/SceneFiles.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <vector>

namespace App::Tests {
namespace {

// The true flag asks for markers on inactive objects as well. The pointers belong to the scene and
// must not outlive it.
std::vector<TrafficSpawnBehavior*> MarkersOf(const engine::core::Scene& scene) {
    std::vector<TrafficSpawnBehavior*> markers;
    scene.FindComponentsOfType<TrafficSpawnBehavior>(true, markers);
    return markers;
}

TEST(TrafficStateTest, SpawnPointsAreTheMarkersInSceneOrderInactiveOnesIncluded) {
    engine::core::Scene scene("Road");
    auto& road = scene.CreateObject("Road");
    road.GetTransform().SetPosition({100, 0, 0});
    // Positions are local, so a marker under the road at x = 100 ends up with 100 added to its x,
    // while one with a null parent stands where it is put.
    auto addMarker = [&scene](const char* name, const glm::vec3& local,
                              engine::core::Transform* parent) -> auto& {
        auto& object = scene.CreateObject(name, parent);
        object.GetTransform().SetLocalPosition(local);
        object.AddComponent<TrafficSpawnBehavior>();
        return object;
    };
    addMarker("North", {0, 0, 50}, &road.GetTransform());
    auto& closed = addMarker("Closed", {0, 0, -50}, &road.GetTransform());
    closed.SetActive(false);
    scene.CreateObject("Lamp", &road.GetTransform()); // no marker
    addMarker("Gate", {-20, 0, 0}, nullptr);

    const Traffic::TrafficState state(MarkersOf(scene));

    // World points in scene order: the closed marker keeps its place between the others, and the
    // lamp adds nothing.
    EXPECT_EQ(state.SpawnPoints(), (std::vector<glm::vec3>{{100, 0, 50}, {100, 0, -50}, {-20, 0, 0}}));
    EXPECT_TRUE(state.TrafficVehicles().empty());

    // Fixed for the stage: markers moving afterwards change nothing.
    road.GetTransform().SetPosition({0, 0, 0});
    // A live reading would now give (0, 0, 50), as the road has moved to the origin.
    EXPECT_EQ(state.SpawnPoints().front(), glm::vec3(100, 0, 50));
}

TEST(TrafficStateTest, NoMarkersGiveNoSpawnPoints) {
    const std::vector<TrafficSpawnBehavior*> none;
    const Traffic::TrafficState state(none);
    EXPECT_TRUE(state.SpawnPoints().empty());
}

TEST(TrafficStateTest, StageContentNamesTheMarker) {
    engine::content::ComponentRegistry components;
    engine::content::AssetDatabase assets;
    engine::compose::ComponentInjectors injectors;
    // Registration has to come before the scene is built, since the content refers to the
    // component by its type name only.
    RegisterGameContentTypes(components, assets, injectors);
    engine::core::Layers layers;
    const engine::content::ObjectTreeEnvironment environment{components, layers, &assets};

    engine::core::Scene scene("Stage");
    engine::content::BuildScene(scene, engine::content::ContentNode::Parse("Stage.json", R"({"objects": [
        {"name": "Spawn A", "position": [1, 0, 2], "components": [{"type": "TrafficSpawnBehavior"}]},
        {"name": "Spawn B", "position": [3, 0, 4], "active": false,
         "components": [{"type": "TrafficSpawnBehavior"}]}
    ]})"),
                                environment);

    const Traffic::TrafficState state(MarkersOf(scene));
    // Spawn B is inactive in the content and still counts, as it does for a scene built by hand.
    EXPECT_EQ(state.SpawnPoints(), (std::vector<glm::vec3>{{1, 0, 2}, {3, 0, 4}}));
}

} // namespace
} // namespace App::Tests
