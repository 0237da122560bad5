/*
 * Tests the errand that rents a tool, and two rules shared by the four customer errands on the
 * stage. A rental starts with TakeItem and is settled when the service ends: a stored tool moves
 * to the rented set, its cost is added to the money and the picking errand sees the tool as well.
 * Because nothing is settled earlier, the tests can empty the storage or end the visit during the
 * service. Ending a visit has to undo whatever the customer still holds, since the same customer
 * object serves the next visitor.
 */
#include "tests/game/world/customers/ErrandTestStage.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace App::Tests {
namespace {

TEST(CustomerRentToolAITest, RentsAStoredToolChargesItAndPlaysThePaidSound) {
    ErrandTestStage stage;
    const auto tools = stage.Stock(1);
    auto& desk = stage.ToolDesk();
    const auto line = stage.Line(desk);
    ASSERT_TRUE(stage.Rent->CanGetInLine(line));
    const float money = stage.Money();

    stage.Rent->TakeItem(desk.SpeedSeconds());
    EXPECT_FALSE(stage.Rent->TakeItemCompleted());
    ASSERT_GT(stage.StepsUntilDone(*stage.Rent), 0);

    EXPECT_EQ(stage.Rent->RentedTool.Value(), tools[0]);
    // The tool must be in one place at a time: out of the storage and in the rented set.
    EXPECT_EQ(stage.Stored(), 0);
    EXPECT_TRUE(stage.Rental().Rented.Contains(tools[0]));
    EXPECT_FLOAT_EQ(stage.Money(), money + tools[0]->RentalCost);
    EXPECT_EQ(stage.World.Played(GameSoundType::CustomerPaid), 1);
    // The picking errand follows the held tool.
    EXPECT_EQ(stage.Pick->RentedTool(), tools[0]);
}

TEST(CustomerRentToolAITest, AnEmptyStorageAtTheEndGivesNoToolNoChargeAndNoSound) {
    ErrandTestStage stage;
    const auto tools = stage.Stock(1);
    auto& desk = stage.ToolDesk();
    stage.Rent->TakeItem(desk.SpeedSeconds());
    // Scrapped while the customer was being served.
    stage.Rental().ToolStorage().RemoveItem(tools[0]);
    const float money = stage.Money();
    ASSERT_GT(stage.StepsUntilDone(*stage.Rent), 0);

    EXPECT_EQ(stage.Rent->RentedTool.Value(), nullptr);
    EXPECT_FLOAT_EQ(stage.Money(), money);
    EXPECT_EQ(stage.World.Played(GameSoundType::CustomerPaid), 0);
}

TEST(CustomerRentToolAITest, AdmitsOnlyWhileTheLineIsShorterThanTheStoredTools) {
    ErrandTestStage stage;
    stage.Stock(2);
    const auto line = stage.Line(stage.ToolDesk());
    EXPECT_FALSE(stage.Rent->CanGetInLine(nullptr));
    // With two tools stored, a line of 1 is still shorter and admits, while a line of 2 is not.
    line->EnterCustomerLine(1);
    EXPECT_TRUE(stage.Rent->CanGetInLine(line));
    line->EnterCustomerLine(2);
    EXPECT_FALSE(stage.Rent->CanGetInLine(line));
}

TEST(CustomerRentToolAITest, ACustomerHoldingAToolIsNotAdmittedAgain) {
    ErrandTestStage stage;
    // Two tools are stocked so that one is left after the rental. The line is empty and a tool is
    // available, so holding one is the only ground for refusal.
    stage.Stock(2);
    auto& desk = stage.ToolDesk();
    stage.Rent->TakeItem(desk.SpeedSeconds());
    ASSERT_GT(stage.StepsUntilDone(*stage.Rent), 0);
    EXPECT_FALSE(stage.Rent->CanGetInLine(stage.Line(desk)));
}

// Nothing of a visit survives into the next customer of the pooled object.
TEST(CustomerRentToolAITest, AToolNotReturnedGoesBackToTheStorageWhenTheVisitEnds) {
    ErrandTestStage stage;
    const auto tools = stage.Stock(1);
    stage.Rent->TakeItem(stage.ToolDesk().SpeedSeconds());
    ASSERT_GT(stage.StepsUntilDone(*stage.Rent), 0);
    // Taken after the rental, so the increase by one below is the doing of EndVisit alone.
    const int returned = stage.Rental().ToolsReturned.Value();

    stage.EndVisit();

    EXPECT_EQ(stage.Rent->RentedTool.Value(), nullptr);
    EXPECT_EQ(stage.Pick->RentedTool(), nullptr);
    EXPECT_EQ(stage.Stored(), 1);
    EXPECT_FALSE(stage.Rental().Rented.Contains(tools[0]));
    EXPECT_EQ(stage.Rental().ToolsReturned.Value(), returned + 1);
    stage.BeginVisit();
    // A tool left over from the last customer would make the return errand admit the new one.
    EXPECT_FALSE(stage.Return->CanGetInLine(stage.Line(stage.ToolDesk())));
}

TEST(CustomerRentToolAITest, AVisitEndingMidServiceRentsNothing) {
    ErrandTestStage stage;
    stage.Stock(1);
    stage.Rent->TakeItem(stage.ToolDesk().SpeedSeconds());
    stage.World.Steps(10);
    stage.EndVisit();
    // 1080 steps are 12 seconds, time enough for a service that was not cancelled to finish and
    // rent the tool after all.
    stage.World.Steps(90 * 12);
    EXPECT_EQ(stage.Rent->RentedTool.Value(), nullptr);
    EXPECT_EQ(stage.Stored(), 1);
    EXPECT_EQ(stage.World.Played(GameSoundType::CustomerPaid), 0);
}

TEST(CustomerErrandsTest, OperationsAnErrandDoesNotOfferAreNotImplemented) {
    ErrandTestStage stage;
    EXPECT_THROW(stage.Rent->ReturnItem(1.0f), std::logic_error);
    EXPECT_THROW(stage.Pick->ReturnItem(1.0f), std::logic_error);
    EXPECT_THROW(stage.Checkout->ReturnItem(1.0f), std::logic_error);
    EXPECT_THROW(stage.Return->TakeItem(1.0f), std::logic_error);
}

TEST(CustomerErrandsTest, EachErrandLogsUnderItsOwnName) {
    ErrandTestStage stage;
    // The stage's errands have different types; holding them as CustomerAI pointers lets one loop
    // check them all.
    const std::vector<std::pair<CustomerAI*, const char*>> errands = {
        {stage.Rent, "CustomerRentToolAI"},
        {stage.Pick, "CustomerPartPickAI"},
        {stage.Checkout, "CustomerPartCheckoutAI"},
        {stage.Return, "CustomerReturnToolAI"},
    };
    for (const auto& [errand, name] : errands) {
        // Logger() returns the interface, which is cast to the concrete logger to read its name
        // and level. A cast that fails gives null, and the ASSERT stops before it is used.
        auto* logger = dynamic_cast<Quillaret::Common::FeatureLogger*>(&errand->Logger());
        ASSERT_NE(logger, nullptr) << name;
        EXPECT_EQ(logger->FeatureName(), name);
        EXPECT_EQ(logger->Level(), Quillaret::Common::FeatureLoggingLevel::Warning) << name;
    }
}

} // namespace
} // namespace App::Tests
