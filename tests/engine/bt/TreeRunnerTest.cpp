/*
 * Ticks small trees by hand and compares what their leaves logged in the agent with the exact
 * sequence expected. A typical test builds a runner from JSON with MakeRunner, binds the agent's
 * fields, scripts the leaves by id, ticks, and then reads Events or the blackboard. Hooks run
 * inside a leaf's update and let a test change the list, end an action or restart the tree in the
 * middle of a tick. Binding has to follow MakeRunner, since a new runner brings its own
 * blackboard.
 */
#include "TreeFixtures.h"
#include "tests/support/AllocationCounter.h"

#include "engine/io/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine::bt {
namespace {

using testing::Act;
using testing::Composite;
using testing::Cond;
using testing::Decorator;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::Job;
using testing::ScriptedAction;
using testing::TreeFixture;
using testing::TreeJson;

constexpr Status S = Status::Success;
constexpr Status R = Status::Running;

// GoogleTest builds a new fixture object for each test, so registry, agent and runner do not carry
// over from one test to the next.
class TreeRunnerTest : public ::testing::Test, public TreeFixture {
protected:
    // The index is the task's position in the tree, not its Id: in a sequence of Act(1) and
    // Act(2), index 0 is the task with Id 1. A bad index or a task of another class throws instead
    // of giving a wrong reference. Call it after MakeRunner, as it goes through Runner.
    ScriptedAction& ActionAt(std::size_t index) {
        return dynamic_cast<ScriptedAction&>(*Runner->Tasks().at(index));
    }
    // The marker splits the log, so a test can tell what happened in this tick from what came
    // before it.
    void TickMarked() {
        Agent.Events.push_back("--");
        Runner->Tick();
    }
};

// The three Bound variables take their values from the agent through BindJobs. Current is filled
// by an iterator or by the test, and Count starts at 10 in each runner.
const std::string JobVariables =
    R"({"Jobs": {"Type": "List<Job>", "Bound": true}, "Current": {"Type": "Job"},
        "Speed": {"Type": "float", "Bound": true}, "Count": {"Type": "int", "Value": 10},
        "Ready": {"Type": "bool", "Bound": true}})";

std::string Record() {
    return R"({"Node": "Action", "Task": "Record", "Parameters": {"Job": "Current", "Speed": "Speed"}})";
}

// With no StopOn, the iterator walks the list to its end. It puts the element into Current before
// running the child, which is how Record gets to see it.
std::string IterateJobs(const std::string& child) {
    return R"({"Node": "Iterator", "List": "Jobs", "Element": "Current", "Child": )" + child + "}";
}

// The blackboard refers to the agent's fields rather than copying them, so tests may assign Jobs
// or Speed afterwards and the next tick sees the new values.
void BindJobs(TreeRunner& runner, testing::TestAgent& agent) {
    runner.GetBlackboard().Bind("Jobs", agent.Jobs);
    runner.GetBlackboard().Bind("Speed", agent.Speed);
    runner.GetBlackboard().Bind("Ready", agent.Ready);
}

TEST_F(TreeRunnerTest, IteratorWalksASnapshotWhileTheListChanges) {
    MakeRunner(
        TreeJson(Decorator("Repeat", IterateJobs(Composite("Sequence", {Record(), Act(7)}))), JobVariables));
    BindJobs(*Runner, Agent);
    Agent.Speed = 5.0f;
    Agent.Jobs = {std::make_shared<Job>(Job{1}), std::make_shared<Job>(Job{2}),
                  std::make_shared<Job>(Job{3})};
    // Three successes serve the first walk and the fourth serves the single job of the second.
    Agent.Updates[7] = {S, S, S, S};
    bool replaced = false;
    // Runs during the update for job 1, while the iterator still has jobs 2 and 3 ahead of it.
    Agent.OnUpdateHooks[7] = [&] {
        if (!replaced) {
            replaced = true; // the list now drops the jobs being walked (the snapshot keeps them alive)
            Agent.Jobs = {std::make_shared<Job>(Job{9})};
        }
    };
    Agent.Events.clear();

    // Every leaf finishes at once, so the whole walk fits in one tick. The Repeat does not begin
    // its next round until the following tick, which is why job 9 is missing here.
    Runner->Tick();
    EXPECT_THAT(Agent.Events, ElementsAre("job 1 speed 5", "start 7", "update 7", "end 7 Success",
                                          "job 2 speed 5", "start 7", "update 7", "end 7 Success",
                                          "job 3 speed 5", "start 7", "update 7", "end 7 Success"));
    Agent.Events.clear();
    Runner->Tick(); // the repeat walks the new list
    EXPECT_THAT(Agent.Events, ElementsAre("job 9 speed 5", "start 7", "update 7", "end 7 Success"));
    EXPECT_EQ(Runner->GetBlackboard().Get<std::shared_ptr<Job>>("Current")->Number, 9);
}

TEST_F(TreeRunnerTest, IteratorStopsOnTheFirstMatchWhenAsked) {
    // Job 1 fails, so the walk goes on. Job 2 succeeds and ends it, and job 3 is not visited.
    const std::string stopOnSuccess =
        R"({"Node": "Iterator", "List": "Jobs", "Element": "Current", "StopOn": "Success", "Child": )" +
        Composite("Sequence", {Record(), Act(7)}) + "}";
    MakeRunner(TreeJson(stopOnSuccess, JobVariables));
    BindJobs(*Runner, Agent);
    Agent.Jobs = {std::make_shared<Job>(Job{1}), std::make_shared<Job>(Job{2}),
                  std::make_shared<Job>(Job{3})};
    Agent.Updates[7] = {Status::Failure, S};
    Runner->Tick();
    EXPECT_THAT(Agent.Events, ElementsAre("job 1 speed 0", "start 7", "update 7", "end 7 Failure",
                                          "job 2 speed 0", "start 7", "update 7", "end 7 Success"));
    EXPECT_EQ(Runner->LastStatus(), S);

    Agent.Jobs.clear(); // nothing to walk: no element succeeded
    Runner->Restart();
    Runner->Tick();
    EXPECT_EQ(Runner->LastStatus(), Status::Failure);
}

// Act 1 has no script, so NextUpdate answers Running and the action is still under way when
// Restart comes. It is ended with status Running, which marks an interruption rather than a
// result.
TEST_F(TreeRunnerTest, RespawnedAgentEntersItsTaskOnTheFirstTick) {
    MakeRunner(TreeJson(Decorator("Repeat", IterateJobs(Act(1))), JobVariables));
    BindJobs(*Runner, Agent);
    Agent.Jobs = {std::make_shared<Job>(Job{1})};
    Runner->Tick();
    // Despawn ends the trip; the next visit's tick starts the task again at once.
    Runner->Restart();
    Agent.Jobs = {std::make_shared<Job>(Job{2})};
    TickMarked();
    EXPECT_THAT(Agent.Events,
                ElementsAre("start 1", "update 1", "end 1 Running", "--", "start 1", "update 1"));
}

TEST_F(TreeRunnerTest, ParametersReadAndWriteThroughTheirVariables) {
    const std::string bump = R"({"Node": "Action", "Task": "Bump", "Parameters": {"Counter": "Count"}})";
    // Without a Parameters entry the Counter belongs to this task alone, so its increment does not
    // reach Count: 10 + 1 + 1 gives 12, not 13.
    const std::string privateBump = R"({"Node": "Action", "Task": "Bump"})";
    MakeRunner(TreeJson(Composite("Sequence", {bump, bump, privateBump, Record()}), JobVariables));
    BindJobs(*Runner, Agent);
    Agent.Speed = 3.0f;
    // No iterator fills Current in this tree, so the test sets it before Record reads it.
    Runner->GetBlackboard().Set("Current", std::make_shared<Job>(Job{4}));
    Runner->Tick();
    EXPECT_EQ(Runner->GetBlackboard().Get<int>("Count"), 12); // both bumps share "Count", from 10
    EXPECT_THAT(Agent.Events, ElementsAre("job 4 speed 3"));

    // Instances of one asset have their own values.
    testing::TestAgent other;
    // Built from the same asset after the first runner has raised its Count to 12, yet it starts
    // from the declared 10.
    TreeRunner second(Tree, other);
    EXPECT_EQ(second.GetBlackboard().Get<int>("Count"), 10);
}

TEST_F(TreeRunnerTest, EndActionFromOutsideEndsTheActionOnTheNextTick) {
    MakeRunner(TreeJson(Composite("Sequence", {Act(1), Act(2)})));
    Runner->Tick();
    ActionAt(1).EndAction(false); // not running yet: ignored
    // The call leaves a request that the next tick carries out, so the action still counts as
    // running just below. That tick ends it without another update: the log has no second \"update
    // 1\" after the marker.
    ActionAt(0).EndAction(true);  // a tween callback between ticks
    EXPECT_TRUE(ActionAt(0).IsRunning());
    TickMarked();
    EXPECT_THAT(Agent.Events,
                ElementsAre("start 1", "update 1", "--", "end 1 Success", "start 2", "update 2"));
    EXPECT_TRUE(ActionAt(1).IsRunning());
}

TEST_F(TreeRunnerTest, EndActionFromItsOwnUpdateWinsOverTheReturnedStatus) {
    MakeRunner(TreeJson(Composite("Selector", {Act(1), Act(2)})));
    // The hook runs inside the update of Act 1, whose empty script then returns Running. The
    // request made here takes precedence over that status.
    Agent.OnUpdateHooks[1] = [&] { ActionAt(0).EndAction(false); };
    Runner->Tick(); // returns Running but ended itself with failure: the selector moves on
    EXPECT_THAT(Agent.Events, ElementsAre("start 1", "update 1", "end 1 Failure", "start 2", "update 2"));
}

// One way of interrupting the tree from inside a leaf's update. Events is the full log, including
// the \"--\" and \"restart\" marks the test itself adds.
struct InterruptCase {
    std::string Name;
    // True calls Stop, false calls Restart.
    bool Stop;
    Status Returned; // what the interrupting update returns
    std::vector<std::string> Events;
};

class TreeInterruptTest : public ::testing::TestWithParam<InterruptCase>, public TreeFixture {};

TEST_P(TreeInterruptTest, EndsTheTickAndCallsOnEndOnce) {
    const InterruptCase& c = GetParam();
    MakeRunner(TreeJson(Decorator("Repeat", Composite("Sequence", {Act(1), Act(2)}))));
    // The first update returns the status under test. The S is for the second visit, so that the
    // sequence gets on to Act 2.
    Agent.Updates[1] = {c.Returned, S};
    Agent.Updates[2] = {R};
    Agent.OnUpdateHooks[1] = [&] {
        // Removing the hook lets the second visit run undisturbed. ScriptedAction calls a copy, so
        // the function being executed survives the erase.
        Agent.OnUpdateHooks.erase(1);
        if (c.Stop) {
            Runner->Stop();
        } else {
            Runner->Restart();
        }
    };
    Runner->Tick();
    EXPECT_FALSE(Runner->IsTicking());
    EXPECT_EQ(Runner->IsStopped(), c.Stop);
    Agent.Events.push_back("--");
    // After a Restart this tick enters the tree from its root. After a Stop it does nothing, and
    // only the Restart below brings the runner back to life.
    Runner->Tick();
    if (c.Stop) {
        Agent.Events.push_back("restart");
        Runner->Restart();
        Runner->Tick();
    }
    EXPECT_EQ(Agent.Events, c.Events);
}

// When the interrupting update returns Success, the action ends with that status, but the sequence
// still does not go on to Act 2 in the same tick. When it returns Running, the action ends as
// Running.
const InterruptCase InterruptCases[] = {
    {"RestartWhileRunning",
     false,
     R,
     {"start 1", "update 1", "end 1 Running", "--", "start 1", "update 1", "end 1 Success", "start 2",
      "update 2"}},
    {"RestartAsTheActionSucceeds",
     false,
     S,
     {"start 1", "update 1", "end 1 Success", "--", "start 1", "update 1", "end 1 Success", "start 2",
      "update 2"}},
    {"StopWhileRunning",
     true,
     R,
     {"start 1", "update 1", "end 1 Running", "--", "restart", "start 1", "update 1", "end 1 Success",
      "start 2", "update 2"}},
};

INSTANTIATE_TEST_SUITE_P(Table, TreeInterruptTest, ::testing::ValuesIn(InterruptCases),
                         [](const auto& info) { return info.param.Name; });

// The first Restart ends Act 2 with status Running. The second Restart and the Stop find nothing
// active, so OnEnd is not called again and the log stays at four entries.
TEST_F(TreeRunnerTest, RestartBetweenTicksEndsTheRunningActionOnce) {
    MakeRunner(TreeJson(Composite("Sequence", {Cond(1), Act(2)})));
    Agent.Checks[1] = true;
    Runner->Tick();
    Runner->Restart();
    Runner->Restart();
    Runner->Stop();
    EXPECT_THAT(Agent.Events, ElementsAre("check 1", "start 2", "update 2", "end 2 Running"));
    Runner->Tick(); // stopped
    EXPECT_EQ(Agent.Events.size(), 4u);
}

TEST_F(TreeRunnerTest, DespawnDuringATickRunsNothingMoreOfTheTree) {
    const std::string touch = R"({"Node": "Action", "Task": "Touch", "Parameters": {"Held": "Held"}})";
    MakeRunner(TreeJson(Decorator("Repeat", Composite("Sequence", {touch, Act(1), touch})),
                        R"({"Held": {"Type": "JobRef", "Bound": true}})"));
    Runner->GetBlackboard().Bind("Held", Agent.Held);
    // Held is a plain pointer into Carried, so both have to be set together whenever a new job is
    // made.
    const auto spawn = [&](int number) {
        Agent.Carried = std::make_unique<Job>(Job{number});
        Agent.Held = Agent.Carried.get();
    };
    spawn(1);
    // Success in the first visit would normally lead the sequence to the second Touch, so its
    // absence from the log is due to the Restart alone.
    Agent.Updates[1] = {S, R};
    // The task's step hands the agent back to its pool: its visit's data is freed at once and the
    // tree restarts; the second Touch would read freed memory if the tick went on.
    Agent.OnUpdateHooks[1] = [&] {
        Agent.OnUpdateHooks.erase(1);
        Agent.Carried.reset();
        Runner->Restart();
    };
    Runner->Tick();
    spawn(2);
    TickMarked();
    EXPECT_THAT(Agent.Events, ElementsAre("touch 1", "start 1", "update 1", "end 1 Success", "--", "touch 2",
                                          "start 1", "update 1"));
}

TEST_F(TreeRunnerTest, BindingChecksTypesAndReportsUnboundVariables) {
    MakeRunner(TreeJson(Act(1), JobVariables));
    float wrong = 0.0f;
    // A field of the wrong type throws and leaves Jobs unbound, as the list below shows, while a
    // name the tree does not declare merely returns false.
    EXPECT_THROW(Runner->GetBlackboard().Bind("Jobs", wrong), std::logic_error);
    EXPECT_FALSE(Runner->GetBlackboard().Bind("Elsewhere", wrong));
    EXPECT_TRUE(Runner->GetBlackboard().Bind("Speed", Agent.Speed));
    EXPECT_THROW(Runner->GetBlackboard().Get<int>("Speed"), std::logic_error);
    // Current and Count are not declared Bound, so they are not listed.
    EXPECT_THAT(Runner->GetBlackboard().Unbound(), ElementsAre("Jobs", "Ready"));

    io::ScopedLogCapture log;
    // Missing bindings are logged rather than thrown, and two ticks still give one line per
    // variable.
    Runner->Tick();
    Runner->Tick();
    EXPECT_THAT(
        log.Lines(io::LogChannel::Error),
        ElementsAre(
            "behaviour tree Test: variable \"Jobs\" is declared Bound but the agent bound no field to it",
            "behaviour tree Test: variable \"Ready\" is declared Bound but the agent bound no field to it"));
}

TEST_F(TreeRunnerTest, TaskOfAnotherAgentTypeIsRefused) {
    // Loading succeeds because no agent is involved yet. The mismatch comes to light when a runner
    // joins the tree to an agent.
    const auto tree =
        testing::ParseTree(Registry, TreeJson(R"({"Node": "Action", "Task": "OtherAgentAction"})"));
    EXPECT_THROW(TreeRunner(tree, Agent), std::logic_error);
    testing::OtherAgent other;
    EXPECT_NO_THROW(TreeRunner(tree, other));
}

TEST_F(TreeRunnerTest, SteadyStateTicksAllocateNothing) {
    // Bump writes nothing to the agent's Events. A scripted leaf would append strings there and so
    // allocate, which would spoil the count.
    const std::string bump = R"({"Node": "Action", "Task": "Bump", "Parameters": {"Counter": "Count"}})";
    const std::string waitReady = Decorator("WaitUntil", R"({"Node": "IsTrue", "Variable": "Ready"})");
    const std::string hasJobs = R"({"Node": "ListNotEmpty", "Variable": "Jobs"})";
    MakeRunner(
        TreeJson(Decorator("Repeat", Composite("Selector",
                                               {Composite("Sequence", {Decorator("Inverter", hasJobs), bump}),
                                                Composite("Parallel", {IterateJobs(bump), waitReady})})),
                 JobVariables));
    BindJobs(*Runner, Agent);
    for (int i = 0; i < 20; ++i) {
        Agent.Jobs.push_back(std::make_shared<Job>(Job{i}));
    }
    Runner->Tick(); // the first tick checks the bindings
    const int before = Runner->GetBlackboard().Get<int>("Count");
    {
        tests::support::AllocationCounter allocations;
        for (int i = 0; i < 200; ++i) {
            Runner->Tick();
        }
        EXPECT_EQ(allocations.Count(), 0u);
    }
    // Shows that the measured ticks did real work: 200 ticks over 20 jobs add 4000 to Count.
    EXPECT_EQ(Runner->GetBlackboard().Get<int>("Count"), before + 200 * 20);
}

} // namespace
} // namespace engine::bt
