/*
 * Gives the agent tests a small scene and the helpers that fill it with waypoint graphs, vehicles
 * and walkers. Followers made here share the fixture's ids, settings and graph lookup, so changing
 * a setting or adding a graph in a test reaches them through those objects. A graph and its
 * followers meet by tag, and the tests add the graph first. The scene owns the objects; the
 * helpers hand out references into it.
 */
#pragma once

#include "game/frame/SettingsState.h"
#include "game/shared/IdGenerator.h"
#include "game/world/agents/IWalkerModels.h"
#include "game/world/agents/PeoplePathFinderComponent.h"
#include "game/world/agents/VehiclePathFinderComponent.h"

#include "engine/app/FixedStepClock.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/WaypointGraphComponent.h"
#include "engine/nav/WaypointGraphs.h"
#include "engine/random/ScriptedRandom.h"
#include "engine/render/Animator.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace App::Tests {

// Stands in for the customer: the figure models and the animator slot a walker's follower uses.
class TestWalker final : public engine::core::Component, public IWalkerModels {
public:
    // Not owned: the scene holds these objects, as children of the walker's transform.
    std::vector<engine::core::SceneObject*> ModelObjects;
    // Null until a figure is chosen. A test that sets it beforehand makes the follower keep that
    // figure.
    engine::render::Animator* ChosenAnimator = nullptr;

    const std::vector<engine::core::SceneObject*>& Models() const override { return ModelObjects; }
    engine::render::Animator* Animator() const override { return ChosenAnimator; }
    void SetAnimator(engine::render::Animator* animator) override { ChosenAnimator = animator; }
};

// A stage scene with waypoint graphs by tag and followers made as their pools would make them.
class AgentTestScene : public ::testing::Test {
protected:
    // The same step the followers take by default, so an animator stepped by hand keeps pace with
    // Travel().
    static constexpr float Step = 1.0f / 90.0f;

    engine::nav::WaypointGraphComponent& AddGraph(const std::string& tag,
                                                  std::initializer_list<glm::vec3> nodes,
                                                  std::initializer_list<std::pair<int, int>> edges,
                                                  int samples = 1) {
        engine::nav::WaypointGraph graph;
        for (const glm::vec3& node : nodes) {
            graph.AddNode(node);
        }
        // Edges name nodes by their place in the list, so the nodes go in first: {0, 1} joins the
        // first two.
        for (const auto& [a, b] : edges) {
            graph.AddEdge(a, b);
        }
        auto& object = Scene.CreateObject(tag);
        object.SetTag(tag);
        auto& component = object.AddComponent<engine::nav::WaypointGraphComponent>();
        component.SetGraph(std::move(graph), samples);
        return component;
    }

    VehiclePathFinderComponent& Vehicle(const glm::vec3& at, const std::string& tag = "RoadPathFinder") {
        auto& object = Scene.CreateObject("Truck");
        // Placed before Init(), so the follower is already at its start when it is set up.
        object.GetTransform().SetPosition(at);
        auto& follower = object.AddComponent<VehiclePathFinderComponent>(tag);
        follower.Init(Ids, Settings, &Graphs);
        return follower;
    }

    // A walker with `models` figure models, each with its own animator.
    TestWalker& Walker(int models) {
        auto& object = Scene.CreateObject("Customer");
        auto& walker = object.AddComponent<TestWalker>();
        for (int i = 0; i < models; ++i) {
            auto& model = Scene.CreateObject("Model" + std::to_string(i), &object.GetTransform());
            model.AddComponent<engine::render::Animator>().WalkSpeed = 9.0f;
            walker.ModelObjects.push_back(&model);
        }
        return walker;
    }
    PeoplePathFinderComponent& WalkerFollower(TestWalker& walker) {
        // Init() draws from Random when the walker has models but no animator yet, so a test
        // pushes that draw first. With no models it throws std::logic_error.
        auto& follower =
            walker.Object().AddComponent<PeoplePathFinderComponent>(std::string("JunkyardPathFinder"));
        follower.Init(Ids, Settings, &Graphs, Random);
        return follower;
    }

    // Steps until the follower reports arrival; the number of steps, or -1 after `limit`.
    static int TravelUntilArrived(IPathFinder& follower, int limit = 10000) {
        for (int step = 1; step <= limit; ++step) {
            if (follower.Travel()) {
                return step;
            }
        }
        return -1;
    }

    // The order matters: Settings is built from Clock and Graphs from Scene. Destruction runs
    // backwards, so the scene and its followers go while the settings, ids and random source they
    // were given still exist.
    engine::app::FixedStepClock Clock;
    SettingsState Settings{Clock, false, false};
    IdGenerator Ids;
    engine::random::ScriptedRandom Random;
    engine::core::Scene Scene{"Stage"};
    engine::nav::SceneWaypointGraphs Graphs{Scene};
};

} // namespace App::Tests
