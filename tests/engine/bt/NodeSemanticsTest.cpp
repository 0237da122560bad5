/*
 * Runs small behavior trees against a scripted agent and compares the exact sequence of calls it
 * receives. Each table row gives a tree, the answers of its actions and conditions, a number of
 * ticks, and the events and final status expected. One parameterized test plays every row, so a
 * new rule needs only a new row. The order of events matters as much as the status, since it shows
 * which nodes ran in which tick.
 */
#include "TreeFixtures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine::bt {
namespace {

using testing::Act;
using testing::Composite;
using testing::Cond;
using testing::Decorator;
using ::testing::ElementsAreArray;
using testing::TreeFixture;

constexpr Status R = Status::Running;
constexpr Status S = Status::Success;
constexpr Status F = Status::Failure;

struct SemanticsCase {
    std::string Name;
    std::string Root;
    // Answers for each action id, used up one per update: {R, R, S} keeps an action running for
    // two ticks and finishes it in the third.
    std::map<int, std::deque<Status>> Updates;
    // An id that is missing here counts as false; several rows leave the map empty to make their
    // condition fail.
    std::map<int, bool> Checks;
    int Ticks;
    std::vector<std::string> Events; // "--" between ticks
    Status Last;
};

// Lets GoogleTest print a row by its name. It has to stay in the namespace of SemanticsCase to be
// found.
std::ostream& operator<<(std::ostream& out, const SemanticsCase& c) {
    return out << c.Name;
}

class NodeSemanticsTest : public ::testing::TestWithParam<SemanticsCase> {};

TEST_P(NodeSemanticsTest, RunsAsTheTableSays) {
    const SemanticsCase& c = GetParam();
    TreeFixture fixture;
    fixture.Agent.Updates = c.Updates;
    fixture.Agent.Checks = c.Checks;
    TreeRunner& runner = fixture.MakeRunner(testing::TreeJson(c.Root));
    for (int tick = 0; tick < c.Ticks; ++tick) {
        if (tick > 0) {
            // Pushed before every tick but the first, so a tick in which no node runs still shows
            // up, as a trailing "--".
            fixture.Agent.Events.push_back("--");
        }
        runner.Tick();
    }
    EXPECT_THAT(fixture.Agent.Events, ElementsAreArray(c.Events));
    // The status of the last tick only; results of earlier ticks show in the events alone.
    EXPECT_EQ(runner.LastStatus(), c.Last);
}

// In the resuming row, tick 1 checks the condition and starts action 2, tick 2 only updates it,
// and tick 3 finishes it and runs action 3 at once, with no second check. In the parallel row,
// action 2 fails in tick 2, so action 1 is ended while still Running and the whole node fails.
const SemanticsCase SemanticsCases[] = {
    {"SequenceRunsEveryChildInOneTick",
     Composite("Sequence", {Cond(1), Act(2), Act(3)}),
     {{2, {S}}, {3, {S}}},
     {{1, true}},
     1,
     {"check 1", "start 2", "update 2", "end 2 Success", "start 3", "update 3", "end 3 Success"},
     S},
    {"SequenceStopsAtTheFirstFailure",
     Composite("Sequence", {Act(1), Act(2), Act(3)}),
     {{1, {S}}, {2, {F}}},
     {},
     1,
     {"start 1", "update 1", "end 1 Success", "start 2", "update 2", "end 2 Failure"},
     F},
    {"SelectorTakesTheFirstSuccess",
     Composite("Selector", {Cond(1), Act(2), Act(3)}),
     {{2, {S}}},
     {},
     1,
     {"check 1", "start 2", "update 2", "end 2 Success"},
     S},
    {"SelectorFailsWhenEveryChildFails",
     Composite("Selector", {Cond(1), Act(2)}),
     {{2, {F}}},
     {},
     1,
     {"check 1", "start 2", "update 2", "end 2 Failure"},
     F},
    {"RunningActionResumesWithoutRetestingEarlierConditions",
     Composite("Sequence", {Cond(1), Act(2), Act(3)}),
     {{2, {R, R, S}}, {3, {S}}},
     {{1, true}},
     3,
     {"check 1", "start 2", "update 2", "--", "update 2", "--", "update 2", "end 2 Success", "start 3",
      "update 3", "end 3 Success"},
     S},
    {"InverterSwapsTheResult",
     Decorator("Inverter", Composite("Sequence", {Cond(1)})),
     {},
     {{1, true}},
     1,
     {"check 1"},
     F},
    {"InverterPassesRunningOn",
     Decorator("Inverter", Act(1)),
     {{1, {R, F}}},
     {},
     2,
     {"start 1", "update 1", "--", "update 1", "end 1 Failure"},
     S},
    {"ParallelEndsWithTheFirstChildToFinishAndEndsTheOthers",
     Composite("Parallel", {Act(1), Act(2)}),
     {{1, {R, R}}, {2, {R, F}}},
     {},
     2,
     {"start 1", "update 1", "start 2", "update 2", "--", "update 1", "update 2", "end 2 Failure",
      "end 1 Running"},
     F},
    {"WaitUntilRetestsEachTickUntilTrue",
     Decorator("WaitUntil", Cond(1)),
     {},
     {},
     2,
     {"check 1", "--", "check 1"},
     R},
    {"RepeatStartsAFinishedChildOnTheNextTickOnly",
     Decorator("Repeat", Composite("Sequence", {Act(1), Act(2)})),
     {{1, {S, S}}, {2, {S, S}}},
     {},
     2,
     {"start 1", "update 1", "end 1 Success", "start 2", "update 2", "end 2 Success", "--", "start 1",
      "update 1", "end 1 Success", "start 2", "update 2", "end 2 Success"},
     R},
    {"FinishedTreeWithoutRepeatWaitsForRestart",
     Act(1),
     {{1, {S, S}}},
     {},
     2,
     {"start 1", "update 1", "end 1 Success", "--"},
     S},
};

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, NodeSemanticsTest, ::testing::ValuesIn(SemanticsCases),
                         [](const auto& info) { return info.param.Name; });

} // namespace
} // namespace engine::bt
