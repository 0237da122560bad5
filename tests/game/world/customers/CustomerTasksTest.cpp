/*
 * Tests the customer behavior tree tasks one at a time, each as the root of a small tree built
 * from JSON. The scripted line, errand and parking stand in for the game, and the tree reads and
 * writes the fixture's fields through blackboard bindings, so a test sets a field, ticks, and then
 * checks the status and the recorded calls. A task that is not finished stays Running and goes on
 * at the next tick, which lets a test change the world between ticks. No time passes and nobody
 * really walks: positions, arrival and completion are whatever the test sets.
 */
#include "game/world/customers/CustomerTasks.h"

#include "game/model/places/ICustomerLine.h"
#include "game/model/places/ParkingSpot.h"
#include "game/world/agents/AgentTasks.h"
#include "game/world/agents/IPathFinder.h"

#include "engine/bt/BehaviorTreeAsset.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/bt/TreeRunner.h"
#include "engine/content/ContentNode.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/rx/ReactiveProperty.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace App::Tests {
namespace {

using engine::bt::Status;

// A line whose end the test moves by hand.
class TestLine final : public AppData::Entities::ICustomerLine {
public:
    std::int64_t Id() const override { return 1; }
    glm::vec3 EnterCustomerLine(std::int64_t id) override {
        // The slot number is the length before the customer is added, so the first one gets 0, the
        // head of the line.
        _positions.Add(id, {CustomerLineLength(), glm::vec3(0.0f)});
        return glm::vec3(0.0f);
    }
    void ExitCustomerLine(std::int64_t id) override { _positions.Remove(id); }
    bool IsCustomerWaitingInLineById(std::int64_t id) const override {
        return _positions.Find(id) != nullptr;
    }
    int CustomerLineLength() const override { return _positions.Count(); }
    float SpeedSeconds() const override { return 7.0f; }
    const AppData::Entities::CustomerLinePositions& LinePositions() const override { return _positions; }
    const engine::rx::IReadOnlyReactiveProperty<glm::vec3>& WorldPositionEndOfLine() const override {
        return End;
    }

    // Public so that a test can move the end between two ticks. The line hands out a reference to
    // this property, so readers see the new value at once.
    engine::rx::ReactiveProperty<glm::vec3> End{glm::vec3(10.0f, 0.0f, 0.0f)};

private:
    AppData::Entities::CustomerLinePositions _positions;
};

// An errand the test scripts: which line it offers, whether it admits, where the customer stands and
// whether a walk step arrives; it records what the tasks ask of it.
class TestErrand final : public ICustomerAI {
public:
    // A task that asks for the logger makes the test fail with this exception instead of logging
    // unnoticed.
    Quillaret::Common::IFeatureLogger& Logger() override { throw std::logic_error("no logger"); }
    void SetLogger(std::shared_ptr<Quillaret::Common::IFeatureLogger>) override {}
    // Null is turned away first, so Refused, which starts as null, turns away no real line until a
    // test sets it.
    bool CanGetInLine(const Line& line) override { return line != nullptr && Admits && line != Refused; }
    glm::vec3 LineWorldPosition(const Line&) override { return Slot; }
    int LinePosition(const Line&) override { return SlotNumber; }
    Line GetLine() override { return Offered; }
    void EnterLine(const Line& line) override { line->EnterCustomerLine(CustomerId); }
    void ExitLine(const Line& line) override { line->ExitCustomerLine(CustomerId); }
    void TakeItem(float seconds) override { TakenFor = seconds; }
    bool TakeItemCompleted() override { return Done; }
    void ReturnItem(float seconds) override { ReturnedFor = seconds; }
    bool ReturnItemCompleted() override { return Done; }
    glm::vec3 CustomerPosition() override { return Position; }
    int PartsToBuy() override { return 3; }
    bool Travel() override {
        // Counted on every call, whether or not the step arrives, so tests can tell that a tick
        // moved the customer.
        ++Steps;
        return Arrives;
    }
    // Straight walks and routed walks are recorded apart, because the choice between the two is
    // part of what the tasks are tested for.
    void SetDestinationDirect(const glm::vec3& destination) override { Direct.push_back(destination); }
    void SetDestination(const glm::vec3& destination) override { Routed.push_back(destination); }
    bool ReachedDestination() override { return Arrives; }

    Line Offered;
    Line Refused;
    bool Admits = true;
    bool Arrives = false;
    bool Done = false;
    glm::vec3 Position{0.0f};
    glm::vec3 Slot{0.0f};
    int SlotNumber = 0;
    std::int64_t CustomerId = 0;
    // The value -1 means never asked, as no service time is negative.
    float TakenFor = -1.0f;
    float ReturnedFor = -1.0f;
    int Steps = 0;
    std::vector<glm::vec3> Routed;
    std::vector<glm::vec3> Direct;
};

class TestParking final : public ICustomerParkingAI {
public:
    std::shared_ptr<AppData::Entities::ParkingSpot> GetFreeParkingSpot() override {
        ++Taken;
        // Spot may be null, which stands for a full parking lot. The claim is counted all the
        // same, so a task that claims without checking first gives itself away.
        return Spot;
    }
    void FreeParkingSpot() override { ++Freed; }
    bool IsParkingAvailable() override { return Spot != nullptr; }

    std::shared_ptr<AppData::Entities::ParkingSpot> Spot;
    int Taken = 0;
    int Freed = 0;
};

class CustomerTasksTest : public ::testing::Test {
protected:
    CustomerTasksTest() {
        // Both sets of tasks have to be registered before Run, since loading a tree looks its
        // tasks up in this registry.
        RegisterAgentTasks(_tasks);
        RegisterCustomerTasks(_tasks);
        auto& object = _scene.CreateObject("Customer");
        _customer = &object.AddComponent<CustomerComponent>();
        // By default the errand offers the fixture's line; tests that need another or none replace
        // it before ticking.
        _errand.Offered = _line;
    }

    // A tree of one task over the test's errand, parking, line and values.
    std::unique_ptr<engine::bt::TreeRunner> Run(const std::string& node, const std::string& task,
                                                const std::string& parameters) {
        // Variables marked Bound get their storage from the fixture, while Near and Retries carry
        // fixed values of their own. A task's parameters name these variables, or give a value in
        // place.
        const std::string json = R"({"type": "BehaviorTree",
            "Variables": {"Errand": {"Type": "ICustomerAI", "Bound": true},
                          "Parking": {"Type": "ICustomerParkingAI", "Bound": true},
                          "Line": {"Type": "ICustomerLine", "Bound": true},
                          "Destination": {"Type": "Vec3", "Bound": true},
                          "Attempts": {"Type": "int", "Bound": true},
                          "Near": {"Type": "float", "Value": 2.0},
                          "Retries": {"Type": "int", "Value": 5}},
            "Root": {"Node": ")" +
                                 node + R"(", "Task": ")" + task + R"(", "Parameters": )" + parameters + "}}";
        auto tree = engine::bt::LoadBehaviorTree(
            engine::content::ContentNode::Parse("content/trees/Test.json", json), _tasks);
        auto runner = std::make_unique<engine::bt::TreeRunner>(std::move(tree), *_customer);
        auto& blackboard = runner->GetBlackboard();
        // The bindings refer to members of the fixture, so a test can change a field after the
        // tree is built and read back what a task wrote. The fixture outlives the runner, which
        // each test holds as a local.
        blackboard.Bind("Errand", _errandField);
        blackboard.Bind("Parking", _parkingField);
        blackboard.Bind("Line", _lineField);
        blackboard.Bind("Destination", _destination);
        blackboard.Bind("Attempts", _attempts);
        return runner;
    }
    std::unique_ptr<engine::bt::TreeRunner> TravelToEndOfLine() {
        return Run("Action", "CustomerTravelToEndOfLine",
                   R"({"CustomerAI": "Errand", "CurrentLine": "Line", "CurrentDestination": "Destination",
                       "DistanceBeforeEnteringLine": "Near", "MaxRetryAttempts": "Retries", "Attempts": "Attempts"})");
    }

    engine::bt::TaskRegistry _tasks;
    engine::core::Scene _scene{"Test"};
    CustomerComponent* _customer = nullptr;
    std::shared_ptr<TestLine> _line = std::make_shared<TestLine>();
    TestErrand _errand;
    TestParking _parking;
    // Pointers of the interface type, matching the variable types declared in the JSON. They stay
    // valid when a test assigns a new value to _errand, since the object keeps its address.
    ICustomerAI* _errandField = &_errand;
    ICustomerParkingAI* _parkingField = &_parking;
    // Starts as null. The travel task fills it with the line it chose, and the other tests set it
    // themselves.
    CustomerLine _lineField;
    glm::vec3 _destination{0.0f};
    int _attempts = 0;
};

TEST_F(CustomerTasksTest, TravelToEndOfLineFailsAtOnceWhenTheErrandHasNoLine) {
    // With no line offered the task must give up in the first tick, before any route is asked for.
    _errand.Offered = nullptr;
    auto tree = TravelToEndOfLine();
    tree->Tick();
    EXPECT_EQ(tree->LastStatus(), Status::Failure);
    EXPECT_TRUE(_errand.Routed.empty());
    EXPECT_EQ(_errand.Steps, 0) << "no step taken";
}

TEST_F(CustomerTasksTest, TravelToEndOfLineSucceedsWithOneAttemptWhenTheEndStayedPut) {
    auto tree = TravelToEndOfLine();
    tree->Tick();
    ASSERT_EQ(_errand.Routed.size(), 1u) << "a route to the end of the chosen line";
    EXPECT_EQ(_errand.Routed[0], _line->End.Value());
    EXPECT_EQ(_lineField, _line);
    // The customer stands at the origin and the end is at 10, well outside the distance of 2 given
    // by Near.
    EXPECT_EQ(tree->LastStatus(), Status::Running) << "still far away";

    // 1.5 from the end is within the 2.0 of Near, so the task succeeds although no walk step ever
    // reported arrival.
    _errand.Position = _line->End.Value() + glm::vec3(0.0f, 0.0f, 1.5f);
    tree->Tick();
    EXPECT_EQ(tree->LastStatus(), Status::Success);
    EXPECT_EQ(_attempts, 1);
}

TEST_F(CustomerTasksTest, TravelToEndOfLineFollowsAMovedEndStraightWhenCloseAndByRouteWhenFar) {
    struct Case {
        glm::vec3 NewEnd;
        // Measured from the customer's later position of 9.5, the first new end is 1.5 away and
        // inside Near, the second is 20.5 away and outside it. That difference decides between a
        // straight walk and a new route.
        bool Straight;
    } cases[] = {{{11.0f, 0.0f, 0.0f}, true}, {{30.0f, 0.0f, 0.0f}, false}};
    for (const Case& test : cases) {
        // Clears the recorded calls of the previous case. The line is shared between the cases, so
        // its end is put back as well.
        _errand = TestErrand{};
        _errand.Offered = _line;
        _line->End.Set({10.0f, 0.0f, 0.0f});
        auto tree = TravelToEndOfLine();
        tree->Tick();
        _line->End.Set(test.NewEnd);
        // Still 5 from the old end, so the moved end is not acted upon yet and the one recorded
        // destination is the first route.
        _errand.Position = {5.0f, 0.0f, 0.0f};
        tree->Tick();
        EXPECT_EQ(_errand.Direct.size() + _errand.Routed.size(), 1u) << "nothing changes while far away";
        // Now 0.5 from the old end, which is close enough for the task to notice that the end has
        // moved. It keeps running even in the near case, since it has to head for the new end
        // first.
        _errand.Position = {9.5f, 0.0f, 0.0f};
        tree->Tick();
        EXPECT_EQ(tree->LastStatus(), Status::Running);
        EXPECT_EQ(_destination, test.NewEnd);
        if (test.Straight) {
            ASSERT_EQ(_errand.Direct.size(), 1u);
            EXPECT_EQ(_errand.Direct[0], test.NewEnd);
        } else {
            // The first entry is the route made when the line was chosen, the second the one to
            // the moved end.
            ASSERT_EQ(_errand.Routed.size(), 2u);
            EXPECT_EQ(_errand.Routed[1], test.NewEnd);
        }
    }
}

TEST_F(CustomerTasksTest, TravelToEndOfLineChoosesAgainWhenTheLineStopsAdmitting) {
    auto tree = TravelToEndOfLine();
    tree->Tick();
    auto other = std::make_shared<TestLine>();
    other->End.Set({-20.0f, 0.0f, 0.0f});
    _errand.Offered = other;
    _errand.Arrives = true;
    // Refuses the old line alone, so the new offer is still admitted and the task has somewhere to
    // go.
    _errand.Refused = _line;
    tree->Tick();
    EXPECT_EQ(_lineField, other);
    EXPECT_EQ(_errand.Routed.back(), other->End.Value());
}

TEST_F(CustomerTasksTest, WaitInLineWalksToItsSlotAndSucceedsOnlyAtTheHead) {
    _lineField = _line;
    // Entered under the component's own id, because the task checks that the line still holds this
    // customer. The next test leaves this out and gets a failure.
    _line->EnterCustomerLine(_customer->Id);
    auto tree =
        Run("Action", "CustomerWaitInLine",
            R"({"CustomerAI": "Errand", "CustomerLine": "Line", "CurrentDestination": "Destination"})");
    _errand.Slot = {3.0f, 0.0f, 0.0f};
    _errand.SlotNumber = 1;
    tree->Tick();
    EXPECT_EQ(tree->LastStatus(), Status::Running) << "still walking";
    // A new slot is not headed for until the current walk has arrived.
    EXPECT_TRUE(_errand.Direct.empty());

    _errand.Arrives = true;
    tree->Tick();
    ASSERT_EQ(_errand.Direct.size(), 1u);
    EXPECT_EQ(_destination, _errand.Slot);
    tree->Tick();
    // Arriving is not enough: slot 1 has someone ahead, and the task waits for slot 0.
    EXPECT_EQ(tree->LastStatus(), Status::Running) << "at slot 1";
    _errand.SlotNumber = 0;
    tree->Tick();
    EXPECT_EQ(tree->LastStatus(), Status::Success);
}

TEST_F(CustomerTasksTest, WaitInLineGivesUpWhenTheLineNoLongerHoldsTheCustomer) {
    _lineField = _line;
    auto tree =
        Run("Action", "CustomerWaitInLine",
            R"({"CustomerAI": "Errand", "CustomerLine": "Line", "CurrentDestination": "Destination"})");
    // A slot other than 0 rules out success at the head, so the failure comes from the customer's
    // absence from the line.
    _errand.SlotNumber = 1;
    tree->Tick();
    EXPECT_EQ(tree->LastStatus(), Status::Failure);
}

TEST_F(CustomerTasksTest, TravelRouteSucceedsWithinDistanceEvenWithRouteLeft) {
    auto tree = Run(
        "Action", "CustomerTravelRoute",
        R"({"CustomerAI": "Errand", "CurrentDestination": "Destination", "DistanceToComplete": {"Value": 1.0}})");
    // Set after the tree was built, which works because the variable is bound to this field.
    _destination = {10.0f, 0.0f, 0.0f};
    tree->Tick();
    EXPECT_EQ(tree->LastStatus(), Status::Running);
    // Exactly 1.0 from the destination, so the limit itself counts as within distance. Arrives is
    // still false, which stands for a route with some way left.
    _errand.Position = {9.0f, 0.0f, 0.0f};
    tree->Tick();
    EXPECT_EQ(tree->LastStatus(), Status::Success);
    EXPECT_EQ(_errand.Steps, 2) << "the step is still taken on the last tick";
}

TEST_F(CustomerTasksTest, TheServiceTasksRunForTheLinesServiceTimeUntilDone) {
    _lineField = _line;
    for (const char* task : {"CustomerTakeItem", "CustomerReturnItem"}) {
        // Reset for the second task, which would otherwise find the service completed on its first
        // tick.
        _errand.Done = false;
        auto tree = Run("Action", task, R"({"CustomerAI": "Errand", "CustomerLine": "Line"})");
        tree->Tick();
        EXPECT_EQ(tree->LastStatus(), Status::Running) << task;
        _errand.Done = true;
        tree->Tick();
        EXPECT_EQ(tree->LastStatus(), Status::Success) << task;
    }
    // 7 is the SpeedSeconds of the test line, so each task passed on the line's service time and
    // not one of its own.
    EXPECT_EQ(_errand.TakenFor, 7.0f);
    EXPECT_EQ(_errand.ReturnedFor, 7.0f);
}

TEST_F(CustomerTasksTest, EnterLineFailsWhenTheLineRefusesAndJoinsOtherwise) {
    _lineField = _line;
    _errand.Admits = false;
    auto refused = Run("Action", "CustomerEnterLine", R"({"CustomerAI": "Errand", "CustomerLine": "Line"})");
    refused->Tick();
    // The line must stay empty as well: a task that joined first and failed afterwards would leave
    // the customer in it.
    EXPECT_EQ(refused->LastStatus(), Status::Failure);
    EXPECT_EQ(_line->CustomerLineLength(), 0);
    _errand.Admits = true;
    // A finished tree has to be restarted before it runs again. The same runner serves both
    // halves, with its bindings unchanged.
    refused->Restart();
    refused->Tick();
    EXPECT_EQ(refused->LastStatus(), Status::Success);
    EXPECT_EQ(_line->CustomerLineLength(), 1);
}

TEST_F(CustomerTasksTest, DriveToJunkyardFailsWithoutASpotAndClaimsNothing) {
    // One parking object fills both roles. Its Spot is null, so neither the yard nor the parts
    // shop has a free place.
    auto tree =
        Run("Action", "DriveToJunkyard", R"({"ParkingAI": "Parking", "ParkingPartsShopAI": "Parking"})");
    tree->Tick();
    EXPECT_EQ(tree->LastStatus(), Status::Failure);
    // Availability is asked before a spot is claimed, so a refused customer never reaches
    // GetFreeParkingSpot.
    EXPECT_EQ(_parking.Taken, 0);
}

TEST_F(CustomerTasksTest, NextPartToTakeCountsDownToZero) {
    auto tree = Run("Condition", "CustomerNextPartToTake", R"({"NumberOfPartsToTake": "Attempts"})");
    // The count goes from 2 to 1 and from 1 to 0, each time with success. At 0 the condition fails
    // and leaves the count alone, so it never becomes negative.
    _attempts = 2;
    std::vector<Status> results;
    for (int i = 0; i < 3; ++i) {
        tree->Restart();
        tree->Tick();
        results.push_back(tree->LastStatus());
    }
    EXPECT_EQ(results, (std::vector<Status>{Status::Success, Status::Success, Status::Failure}));
    EXPECT_EQ(_attempts, 0);
}

} // namespace
} // namespace App::Tests
