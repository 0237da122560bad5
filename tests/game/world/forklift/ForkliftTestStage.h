#pragma once

// The world test stage with forklifts, tow trucks and crushers made from the shipped templates and
// trees, on a small forklift graph beside the tow trucks' road. Every sound has a short clip, so the
// plays are recorded and one-shots go back to their pool.

#include "tests/game/world/support/WorldTestStage.h"

#include "engine/nav/WaypointGraph.h"
#include "engine/nav/WaypointGraphComponent.h"

#include <cstdint>

namespace App::Tests {

class ForkliftTestStage : public WorldTestStage {
public:
    explicit ForkliftTestStage(RulesSceneLayout layout = {})
        : WorldTestStage(layout,
                         {"trees/TowTruck.json", "trees/Forklift.json", "templates/TowTruck.json",
                          "templates/Forklift.json", "templates/Crusher.json", "templates/ScrapCube.json"}) {
        LayFloor();
        LayRoad();
    }

private:
    // A spine through the rows of the test scene's places, with a side road to each place.
    void LayFloor() {
        engine::nav::WaypointGraph graph;
        std::int32_t previous = -1;
        for (float z = 30.0f; z <= 140.0f; z += 10.0f) {
            const std::int32_t node = graph.AddNode({-8.0f, 0.0f, z});
            if (previous >= 0) {
                graph.AddEdge(previous, node);
            }
            previous = node;
        }
        auto& floor = Stage().Scene().CreateObject("ForkliftFloor");
        floor.SetTag(ForkliftBehavior::GraphTag);
        floor.AddComponent<engine::nav::WaypointGraphComponent>().SetGraph(std::move(graph));
    }
};

} // namespace App::Tests
