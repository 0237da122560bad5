/*
 * Runs the navigate and home actions as one-node behavior trees and checks how they end and where
 * the vehicle stands. A test places a vehicle with an agent on the same object, sets the agent's
 * task or home, then has a tree built from JSON text and bound to the agent's fields. Ticking the
 * runner drives the vehicle, so the results are read from the runner's last status, the task's
 * route and the object's transform. The agent's fields are filled before the first tick, and the
 * action tasks are registered before a tree is loaded.
 */
#include "game/world/agents/AgentTasks.h"

#include "game/model/jobs/TowTruckTasks.h"
#include "game/world/agents/BehaviorEntity.h"
#include "tests/game/world/agents/AgentTestScene.h"

#include "engine/bt/BehaviorTreeAsset.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/bt/TreeRunner.h"
#include "engine/content/ContentNode.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <memory>
#include <string>
#include <vector>

namespace App::Tests {
namespace {

// An agent with the fields the trees bind.
class TestAgent final : public BehaviorEntity {
public:
    // Shared with the test, which keeps its own pointer to look at the task's route and completion
    // after the run.
    std::shared_ptr<AppData::Entities::BaseTask> Current;
    // Points at the follower on the agent's own scene object and doesn't own it; null until
    // Agent() sets it.
    IPathFinder* PathFinder = nullptr;
};

// A task that isn't a NavigateTask, for the case where the navigate action has to refuse.
class OtherTask final : public AppData::Entities::BaseTask {
public:
    OtherTask()
        : BaseTask(99, "Pick up") {}
};

class AgentTasksTest : public AgentTestScene {
protected:
    // Run() loads trees against this registry, so the action names have to be in it by then.
    AgentTasksTest() { RegisterAgentTasks(_tasks); }

    // A tree of one action over the agent's fields.
    std::unique_ptr<engine::bt::TreeRunner> Run(TestAgent& agent, const std::string& action) {
        // Only the parameters differ between the actions: NavigateAction takes the task, and
        // whatever else is passed gets the home location. All three variables are declared in both
        // cases, so the same three binds below fit either tree.
        const std::string json =
            R"({"type": "BehaviorTree",
            "Variables": {"Task": {"Type": "BaseTask", "Bound": true},
                          "PathFinder": {"Type": "IPathFinder", "Bound": true},
                          "Home": {"Type": "Vec3", "Bound": true}},
            "Root": {"Node": "Action", "Task": ")" +
            action + R"(", "Parameters": )" +
            (action == "NavigateAction" ? R"({"Task": "Task", "PathFinder": "PathFinder"})"
                                        : R"({"HomeLocation": "Home", "PathFinder": "PathFinder"})") +
            "}}";
        auto tree = engine::bt::LoadBehaviorTree(
            engine::content::ContentNode::Parse("content/trees/Test.json", json), _tasks);
        auto runner = std::make_unique<engine::bt::TreeRunner>(std::move(tree), agent);
        auto& blackboard = runner->GetBlackboard();
        blackboard.Bind("Task", agent.Current);
        blackboard.Bind("PathFinder", agent.PathFinder);
        blackboard.Bind("Home", agent.Home);
        return runner;
    }

    TestAgent& Agent(const glm::vec3& at) {
        auto& follower = Vehicle(at);
        auto& agent = follower.Object().AddComponent<TestAgent>();
        agent.PathFinder = &follower;
        return agent;
    }

    // Returns the number of the tick that ended the run, or -1 if it is still running after the
    // limit. Callers assert more than 1, which rules out both the timeout and a tree that finishes
    // on its first tick.
    static int TickUntilDone(engine::bt::TreeRunner& runner, int limit = 10000) {
        for (int tick = 1; tick <= limit; ++tick) {
            runner.Tick();
            if (runner.LastStatus() != engine::bt::Status::Running) {
                return tick;
            }
        }
        return -1;
    }

    engine::bt::TaskRegistry _tasks;
};

TEST_F(AgentTasksTest, NavigateDrivesATaskRouteToItsEndAndCompletesTheTask) {
    auto& agent = Agent({0, 0, 0});
    auto task = std::make_shared<AppData::Entities::NavigateTask>(
        "Drive to Sedan", std::vector<glm::vec3>{{0, 0, 4}, {4, 0, 4}}, Ids);
    agent.Current = task;
    auto runner = Run(agent, "NavigateAction");
    ASSERT_GT(TickUntilDone(*runner), 1);
    EXPECT_EQ(runner->LastStatus(), engine::bt::Status::Success);
    EXPECT_TRUE(task->Completed().Value());
    EXPECT_TRUE(task->Route.empty());
    // A point counts as reached from less than 1 away, so the vehicle stops short of the last
    // point, not on it.
    EXPECT_LT(glm::distance(agent.GetTransform().Position(), glm::vec3(4, 0, 4)), 1.0f);
}

TEST_F(AgentTasksTest, NavigateFailsAtOnceForATaskOfAnotherKindOrNoTask) {
    auto& agent = Agent({0, 0, 0});
    auto runner = Run(agent, "NavigateAction");
    // One runner serves both cases, so Restart() has to clear the first failure before the null
    // task is tried.
    for (auto task : {std::shared_ptr<AppData::Entities::BaseTask>(std::make_shared<OtherTask>()),
                      std::shared_ptr<AppData::Entities::BaseTask>()}) {
        agent.Current = task;
        runner->Restart();
        runner->Tick();
        EXPECT_EQ(runner->LastStatus(), engine::bt::Status::Failure);
        EXPECT_EQ(agent.GetTransform().Position(), glm::vec3(0.0f));
    }
}

TEST_F(AgentTasksTest, HomeDrivesOverTheGraphAndSucceedsOnArrival) {
    AddGraph("RoadPathFinder", {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}}, {{0, 1}, {1, 2}}, 2);
    auto& agent = Agent({0, 0, -1});
    // Start and home both lie 1 unit outside the graph's end nodes, so the drive also covers the
    // stretches on and off the graph.
    agent.Home = {10, 0, 11};
    auto runner = Run(agent, "HomeAction");
    ASSERT_GT(TickUntilDone(*runner), 1);
    EXPECT_EQ(runner->LastStatus(), engine::bt::Status::Success);
    EXPECT_LT(glm::distance(agent.GetTransform().Position(), agent.Home), 1.0f);
    EXPECT_TRUE(agent.PathFinder->TravelCompleted().Value());
}

TEST_F(AgentTasksTest, ANavigateTreeRestartedOnTheWayGoesOnFromWhereItWas) {
    auto& agent = Agent({0, 0, 0});
    auto task = std::make_shared<AppData::Entities::NavigateTask>(
        "Drive to Unloading Area", std::vector<glm::vec3>{{0, 0, 3}, {0, 0, 6}, {0, 0, 9}}, Ids);
    agent.Current = task;
    auto runner = Run(agent, "NavigateAction");
    // At 10 units a second and 90 steps a second, 40 steps cover about 4.4 units: enough to use up
    // the point at z = 3, but not the one at z = 6.
    for (int i = 0; i < 40; ++i) {
        runner->Tick();
    }
    const std::size_t left = task->Route.size();
    ASSERT_LT(left, 3u);
    runner->Restart();
    runner->Tick();
    // A restart that refilled the route or put the vehicle back at its start would break one of
    // these two checks.
    EXPECT_LE(task->Route.size(), left);
    EXPECT_GT(agent.GetTransform().Position().z, 2.0f);
}

} // namespace
} // namespace App::Tests
