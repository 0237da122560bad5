/*
 * Checks which route planner tow-truck jobs get: a follower object of their own when the stage
 * binds no planner, or else the planner the stage bound. The fixture lays a small tagged road in a
 * scene and binds what a follower needs into a stage container. One test resolves the planner
 * through a child container filled by the installer, the other through the job factory's
 * sub-container. Both finish their stage bindings before they start the stage.
 */
#include "game/world/towtruck/TowTruckJobInstaller.h"

#include "game/frame/SettingsState.h"
#include "game/model/jobs/IPathFinder.h"
#include "game/model/jobs/TowTruckJob.h"
#include "game/shared/IdGenerator.h"
#include "game/world/agents/VehiclePathFinderComponent.h"
#include "game/world/towtruck/TowTruckBehavior.h"
#include "tests/game/rules/RulesTestStage.h"

#include "engine/app/FixedStepClock.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/nav/WaypointGraph.h"
#include "engine/nav/WaypointGraphComponent.h"
#include "engine/nav/WaypointGraphs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <memory>

namespace App::Tests {
namespace {

// The stage's parts a job follower needs, and a road with one corner at (0, 0, 50).
class TowTruckJobInstallerTest : public ::testing::Test {
protected:
    TowTruckJobInstallerTest() {
        engine::nav::WaypointGraph graph;
        // Start and end are joined only through the corner, 50 + 50 units of road. The straight
        // line between them is about 71 units and passes the corner at about 35.
        const auto start = graph.AddNode({0.0f, 0.0f, 0.0f});
        const auto corner = graph.AddNode({0.0f, 0.0f, 50.0f});
        const auto end = graph.AddNode({50.0f, 0.0f, 50.0f});
        graph.AddEdge(start, corner);
        graph.AddEdge(corner, end);
        auto& road = scene.CreateObject("Road");
        // The same tag the world stage puts on its tow-truck road.
        road.SetTag(TowTruckBehavior::RoadGraphTag);
        road.AddComponent<engine::nav::WaypointGraphComponent>().SetGraph(std::move(graph));

        stage.Bind<engine::core::Scene>().FromInstance(scene);
        stage.Bind<IIdGenerator<std::int64_t>>().To<IdGenerator>().AsSingle();
        stage.Bind<SettingsState>().FromInstance(std::make_unique<SettingsState>(steps, true, true));
        stage.Bind<engine::nav::IWaypointGraphs>().FromInstance(
            std::make_unique<engine::nav::SceneWaypointGraphs>(scene));
    }

    // The facade, built over the stage as the stage builds it.
    AppData::Entities::IPathFinder& Planner() {
        // The order matters: the parent starts first, the child over it gets the installer's
        // bindings before its own start, and the planner is resolved last.
        stage.Start();
        _facade = std::make_unique<engine::di::Container>(stage);
        TowTruckJobInstaller().InstallBindings(*_facade);
        _facade->Start();
        return _facade->Resolve<AppData::Entities::IPathFinder>();
    }

    // The clock and the scene are declared before the container they are handed to, so they are
    // destroyed after it.
    engine::app::FixedStepClock steps;
    engine::core::Scene scene{"Stage1"};
    engine::di::Container stage;

private:
    // Kept as a member so the planner returned by reference outlives the call. Declared last, so
    // it goes before its parent container.
    std::unique_ptr<engine::di::Container> _facade;
};

TEST_F(TowTruckJobInstallerTest, JobsPlanOnTheRoadWithAFollowerOfTheirOwn) {
    auto& planner = Planner();
    // Null unless the interface is served by the follower component, so the assert has to come
    // before the uses below.
    auto* follower = dynamic_cast<VehiclePathFinderComponent*>(&planner);
    ASSERT_NE(follower, nullptr);
    EXPECT_EQ(follower->Object().Name(), TowTruckJobInstaller::ObjectName);
    ASSERT_NE(follower->GetTransform().Parent(), nullptr);
    EXPECT_EQ(follower->GetTransform().Parent()->Object().Name(), TowTruckJobInstaller::GroupName);

    const auto route = planner.FindRoute({0.0f, 0.0f, 0.0f}, {50.0f, 0.0f, 50.0f});
    ASSERT_FALSE(route.empty());
    EXPECT_EQ(route.back(), glm::vec3(50.0f, 0.0f, 50.0f));
    // Round the corner, not across the field.
    const bool nearCorner = std::any_of(route.begin(), route.end(), [](const glm::vec3& point) {
        // A straight route would come no nearer to the corner than about 35 units, so a point
        // within 5 means the road was followed.
        return glm::length(point - glm::vec3(0.0f, 0.0f, 50.0f)) < 5.0f;
    });
    EXPECT_TRUE(nearCorner);
}

TEST_F(TowTruckJobInstallerTest, APlannerTheStageBindsItselfIsKept) {
    StraightPathFinder straight;
    // Bound before the factory's sub-container is built, so the installer meets a stage that
    // already has a planner.
    stage.Bind<AppData::Entities::IPathFinder>().FromInstance(straight);
    stage.Bind<AppData::Entities::TowTruckJob::Factory>().FromSubContainer<TowTruckJobInstaller>().AsSingle();
    stage.Start();
    // Building the facade makes no follower of its own.
    stage.Resolve<AppData::Entities::TowTruckJob::Factory>();
    EXPECT_EQ(scene.FindObject(TowTruckJobInstaller::ObjectName, true), nullptr);
}

} // namespace
} // namespace App::Tests
