/*
 * Checks how an errand chooses among the lines it can see, joins and leaves them, passes
 * destinations to the walker and runs a timed service. PlainLineAI is the smallest concrete
 * errand; LengthLine serves the choice tests, while the joining tests use real
 * CustomerLineStraight objects. The fixture's collection feeds the errands, so lines added later
 * in a test reach them. Tests that join a line call Visit first, because it gives each customer
 * the id under which the line holds its slot.
 */
#include "game/world/customers/CustomerLineAI.h"

#include "game/shared/IIdGenerator.h"
#include "game/world/lines/CustomerLineStraight.h"
#include "tests/game/world/customers/CustomerActivityTestStage.h"

#include "engine/rx/ReactiveCollection.h"
#include "engine/rx/ReactiveProperty.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace App::Tests {
namespace {

using engine::io::LogChannel;

// A line errand with nothing of its own: any line admits, the service counts its completions.
class PlainLineAI final : public CustomerLineAI {
public:
    using InitInject = engine::di::Inject<>;
    void Init() {}

    // The set is built on the collection rather than on its present contents, so UseLines can run
    // while the collection is still empty.
    template <class T>
    void UseLines(const engine::rx::ReactiveCollection<std::shared_ptr<T>>& lines) {
        _availableLines = CustomerLineSet(lines);
    }
    bool CanGetInLine(const Line& line) override { return line != nullptr; }
    void TakeItem(float seconds) override { StartService(seconds); }
    void ReturnItem(float) override { NotImplemented("ReturnItem"); }

    int Completed = 0;
    std::vector<float> Progressed;

protected:
    void OnServiceProgress(float progress) override { Progressed.push_back(progress); }
    void OnServiceCompleted() override { ++Completed; }
};

// A line that only has a length.
class LengthLine final : public AppData::Entities::ICustomerLine {
public:
    explicit LengthLine(std::int64_t id, int length)
        : _id(id)
        , Length(length) {}
    std::int64_t Id() const override { return _id; }
    glm::vec3 EnterCustomerLine(std::int64_t) override { return glm::vec3(0.0f); }
    void ExitCustomerLine(std::int64_t) override {}
    bool IsCustomerWaitingInLineById(std::int64_t) const override { return false; }
    int CustomerLineLength() const override { return Length; }
    float SpeedSeconds() const override { return 10.0f; }
    const AppData::Entities::CustomerLinePositions& LinePositions() const override { return _positions; }
    const engine::rx::IReadOnlyReactiveProperty<glm::vec3>& WorldPositionEndOfLine() const override {
        return _end;
    }

private:
    std::int64_t _id;

public:
    // Public and mutable so that a test can change it between two GetLine calls, as when y goes
    // from 1 to 5 and drops to the back.
    int Length;

private:
    AppData::Entities::CustomerLinePositions _positions;
    engine::rx::ReactiveProperty<glm::vec3> _end{glm::vec3(0.0f)};
};

TEST(CustomerLineAIDrawTest, TheEaseInTableFavoursShortLines) {
    // The position in a row is the draw, the value there is the chosen index and the row's size is
    // the number of lines. With four lines the draws 0 to 3 give 0, 0, 2, 3, so the shortest line
    // wins two draws in four and index 1 is never picked. With two or three lines each draw maps
    // to itself.
    const std::vector<std::vector<int>> expected = {
        {0, 1}, {0, 1, 2}, {0, 0, 2, 3}, {0, 0, 1, 2, 4}, {0, 0, 1, 2, 3, 5}};
    for (const auto& indexes : expected) {
        const int n = static_cast<int>(indexes.size());
        for (int r = 0; r < n; ++r) {
            EXPECT_EQ(CustomerLineAI::EaseInIndex(r, n), indexes[static_cast<std::size_t>(r)])
                << "n=" << n << " r=" << r;
        }
    }
    EXPECT_EQ(CustomerLineAI::EaseInIndex(0, 1), 0);
}

class CustomerLineAITest : public ::testing::Test {
protected:
    CustomerLineAITest()
        : stage(true) {}

    PlainLineAI& Errand(CustomerObject& customer) {
        auto& errand = stage.Add<PlainLineAI>(customer);
        errand.UseLines(lines);
        return errand;
    }
    // Builds a real line whose first slot is at `at`; unlike LengthLine it keeps track of who
    // waits in it and where.
    std::shared_ptr<CustomerLineStraight> DeskLine(const glm::vec3& at) {
        auto& start = stage.World.Stage().Scene().CreateObject("LineStart");
        start.GetTransform().SetPosition(at);
        return std::make_shared<CustomerLineStraight>(
            start.GetTransform(), stage.Get<IIdGenerator<std::int64_t>>(),
            std::make_shared<Quillaret::Common::FeatureLogger>(
                "BaseCustomerLine", Quillaret::Common::FeatureLoggingLevel::Warning));
    }

    CustomerActivityTestStage stage;
    engine::rx::ReactiveCollection<std::shared_ptr<AppData::Entities::ICustomerLine>> lines;
};

TEST_F(CustomerLineAITest, GetLineSortsByLengthKeepingOrderAndDrawsFromTheSortedLines) {
    auto customer = stage.MakeCustomer();
    auto& errand = Errand(customer);
    EXPECT_EQ(errand.GetLine(), nullptr);

    auto x = std::make_shared<LengthLine>(1, 3);
    lines.Add(x);
    // One line: chosen without a draw (the scripted source would throw on one).
    EXPECT_EQ(errand.GetLine(), x);

    // Equal lengths test the tie: y was added before z and must stay ahead of it, while x, added
    // first, moves to the back because its length is 3.
    auto y = std::make_shared<LengthLine>(2, 1);
    auto z = std::make_shared<LengthLine>(3, 1);
    lines.Add(y);
    lines.Add(z);
    // Sorted Y, Z, X; the draws 0, 1, 2 of three lines pick the indexes 0, 1, 2.
    for (int r : {0, 1, 2}) {
        stage.Draws.PushWhole(r);
    }
    EXPECT_EQ(errand.GetLine(), y);
    EXPECT_EQ(errand.GetLine(), z);
    EXPECT_EQ(errand.GetLine(), x);

    // The set is live and lengths are read at each call.
    y->Length = 5;
    auto w = std::make_shared<LengthLine>(4, 0);
    lines.Add(w);
    // Sorted W(0), Z(1), X(3), Y(5): draws 0 and 3 of four lines pick indexes 0 and 3.
    stage.Draws.PushWhole(0);
    stage.Draws.PushWhole(3);
    EXPECT_EQ(errand.GetLine(), w);
    EXPECT_EQ(errand.GetLine(), y);
    EXPECT_EQ(stage.Draws.PendingWholes(), 0u);
}

TEST_F(CustomerLineAITest, JoiningAndLeavingGoToTheLineWhichHoldsTheSlots) {
    auto line = DeskLine({10.0f, 0.0f, 5.0f});
    lines.Add(line);
    auto a = stage.MakeCustomer();
    auto b = stage.MakeCustomer();
    auto& first = Errand(a);
    auto& second = Errand(b);
    // The ids must differ before anyone joins; without a visit both customers would still have id
    // 0 and the line could not tell them apart.
    stage.Visit(a, false);
    stage.Visit(b, false);
    const CustomerLineSet::Line shared = line;

    first.EnterLine(shared);
    second.EnterLine(shared);
    EXPECT_EQ(first.LinePosition(shared), 0);
    EXPECT_EQ(second.LinePosition(shared), 1);
    EXPECT_EQ(first.LineWorldPosition(shared), glm::vec3(10.0f, 0.0f, 5.0f));
    // The second slot lies 1.5 units behind the first along z: 5.0 - 1.5 = 3.5.
    EXPECT_EQ(second.LineWorldPosition(shared), glm::vec3(10.0f, 0.0f, 3.5f));

    first.ExitLine(shared);
    EXPECT_FALSE(line->IsCustomerWaitingInLineById(a.Customer->Id));
    // Leaving closes the gap: the second customer moves from slot 1 to slot 0 and takes over the
    // first one's position.
    EXPECT_EQ(second.LinePosition(shared), 0);
    EXPECT_EQ(second.LineWorldPosition(shared), glm::vec3(10.0f, 0.0f, 5.0f));
    // Not in the line: no slot.
    EXPECT_EQ(first.LinePosition(shared), -1);
}

TEST_F(CustomerLineAITest, EndVisitLeavesEveryLineStillHoldingTheCustomerEvenOneGoneFromTheSet) {
    auto kept = DeskLine({0.0f, 0.0f, 0.0f});
    auto gone = DeskLine({20.0f, 0.0f, 0.0f});
    lines.Add(kept);
    lines.Add(gone);
    auto a = stage.MakeCustomer();
    auto b = stage.MakeCustomer();
    auto& leaver = Errand(a);
    auto& other = Errand(b);
    stage.Visit(a, false);
    stage.Visit(b, false);
    leaver.EnterLine(kept);
    other.EnterLine(kept);
    leaver.EnterLine(gone);
    // The vehicle or desk of a line may leave the state while the customer still waits in it.
    lines.Remove(gone);

    // The errand joined both lines but only `kept` is still in the collection, so a walk over the
    // available lines would miss `gone` and leave the customer in its slot. The other customer
    // stays in `kept`, whose length drops from 2 to 1.
    leaver.EndVisit();
    EXPECT_FALSE(kept->IsCustomerWaitingInLineById(a.Customer->Id));
    EXPECT_FALSE(gone->IsCustomerWaitingInLineById(a.Customer->Id));
    EXPECT_EQ(kept->CustomerLineLength(), 1);
    EXPECT_EQ(other.LinePosition(kept), 0);
    // Nothing left to leave: a second end is quiet.
    stage.ClearLog();
    leaver.EndVisit();
    EXPECT_EQ(stage.Logged(LogChannel::Warning, ""), 0);
}

TEST_F(CustomerLineAITest, RepeatedDestinationsRouteAgainAndZeroIsRefused) {
    auto customer = stage.MakeCustomer();
    auto& errand = Errand(customer);
    stage.Visit(customer, false);

    errand.SetDestination(glm::vec3(0.0f));
    EXPECT_EQ(stage.Logged(LogChannel::Warning, "DefaultLogger: with destination of zero"), 1);
    EXPECT_EQ(stage.Logged(LogChannel::Warning, "same as current destination"), 0)
        << "a repeated destination is only a trace line";
    // The current destination would read zero whether or not the call had stored it; the empty
    // Routed list is what shows that the walker was never asked.
    EXPECT_TRUE(customer.Walker->Routed.empty());
    EXPECT_EQ(errand.CurrentDestination(), glm::vec3(0.0f));

    stage.ClearLog();
    const glm::vec3 end{4.0f, 0.0f, 2.0f};
    errand.SetDestination(end);
    errand.SetDestination(end);
    EXPECT_EQ(stage.Logged(LogChannel::Warning, "same as current destination"), 0);
    EXPECT_EQ(customer.Walker->Routed, (std::vector<glm::vec3>{end, end})) << "the route starts again";

    errand.SetDestinationDirect({1.0f, 0.0f, 1.0f});
    EXPECT_EQ(customer.Walker->Direct, (std::vector<glm::vec3>{{1.0f, 0.0f, 1.0f}}));
    EXPECT_EQ(errand.CurrentDestination(), glm::vec3(1.0f, 0.0f, 1.0f));

    // The walker reports arrival by default, so it has to be told otherwise. One step after both
    // calls shows that Travel moves the walker while ReachedDestination only asks.
    customer.Walker->Arrived = false;
    EXPECT_FALSE(errand.Travel());
    EXPECT_FALSE(errand.ReachedDestination());
    EXPECT_EQ(customer.Walker->Steps, 1);
}

TEST_F(CustomerLineAITest, TheCustomerIsReadThroughItsComponentAndFigure) {
    auto customer = stage.MakeCustomer({7.0f, 0.0f, -2.0f});
    auto& errand = Errand(customer);
    // Before a visit the component has no customer record, so both values read as 0 rather than
    // failing.
    EXPECT_EQ(errand.CustomerId(), 0);
    EXPECT_EQ(errand.PartsToBuy(), 0);
    auto record = stage.Visit(customer, false);
    record->PartsToBuy = 3;
    EXPECT_EQ(errand.CustomerId(), record->Id);
    EXPECT_EQ(errand.PartsToBuy(), 3);
    // Moving the figure alone, away from the object at (7, 0, -2), shows that the customer's
    // position is taken from the figure's transform.
    customer.Figure->GetTransform().SetPosition({8.0f, 0.0f, -1.0f});
    EXPECT_EQ(errand.CustomerPosition(), glm::vec3(8.0f, 0.0f, -1.0f));
    EXPECT_EQ(&errand.FigureTransform(), &customer.Figure->GetTransform());
    EXPECT_THROW(errand.ReturnItem(1.0f), std::logic_error);
}

TEST_F(CustomerLineAITest, DoneIsTheServiceOfThisActivityNotALeftoverBar) {
    auto customer = stage.MakeCustomer();
    auto& errand = Errand(customer);
    stage.Visit(customer, false);
    EXPECT_FALSE(errand.TakeItemCompleted()) << "no service yet";
    EXPECT_EQ(errand.CurrentProgressComponentUI(), nullptr);

    errand.TakeItem(0.5f);
    EXPECT_FALSE(errand.TakeItemCompleted());
    // The stage steps 90 times a second, so a service of 0.5 seconds takes 45 steps and reports
    // its progress once in each.
    stage.World.Steps(45);
    EXPECT_TRUE(errand.TakeItemCompleted());
    EXPECT_TRUE(errand.ReturnItemCompleted());
    EXPECT_EQ(errand.Completed, 1);
    EXPECT_EQ(errand.Progressed.size(), 45u);
    ASSERT_NE(errand.CurrentProgressComponentUI(), nullptr);
    // The finished bar stays attached at 1.0, so completion can't be read from it: the next
    // service would count as done at its start.
    EXPECT_EQ(errand.CurrentProgressComponentUI()->Progress(), 1.0f);

    // A new service is not done because the last bar was full.
    errand.TakeItem(0.5f);
    EXPECT_FALSE(errand.TakeItemCompleted());
    stage.World.Steps(10);
    // The visit ends mid-service: the bar goes back without the service's effect.
    errand.EndVisit();
    EXPECT_FALSE(errand.TakeItemCompleted());
    EXPECT_FALSE(errand.ServiceRunning());
    // Ninety steps are twice the length of the service, so one that had kept running would have
    // raised Completed to 2.
    stage.World.Steps(90);
    EXPECT_EQ(errand.Completed, 1);
    // The errand still points at its last bar after the visit, so the pool is asked whether that
    // bar is in use.
    EXPECT_FALSE(stage.Get<ProgressComponentUI::Pool>().IsActive(*errand.CurrentProgressComponentUI()));

    errand.BeginVisit();
    EXPECT_FALSE(errand.TakeItemCompleted());
}

} // namespace
} // namespace App::Tests
