/*
 * Follows one tool from storage through a rental and back again, checking that the return errand
 * admits a customer just while a tool is held. The rental errand must finish first, as it supplies
 * the tool.
 */
#include "tests/game/world/customers/ErrandTestStage.h"

#include <gtest/gtest.h>

namespace App::Tests {
namespace {

TEST(CustomerReturnToolAITest, AdmitsOnlyWhileAToolIsHeldAndPutsItBack) {
    ErrandTestStage stage;
    const auto tools = stage.Stock(1);
    auto& desk = stage.ToolDesk();
    const auto line = stage.Line(desk);
    EXPECT_FALSE(stage.Return->CanGetInLine(line));

    stage.Rent->TakeItem(desk.SpeedSeconds());
    ASSERT_GT(stage.StepsUntilDone(*stage.Rent), 0);
    ASSERT_EQ(stage.Stored(), 0);
    EXPECT_TRUE(stage.Return->CanGetInLine(line));
    EXPECT_FALSE(stage.Return->CanGetInLine(nullptr));
    // Read before the return, so the count must rise by exactly one.
    const int returned = stage.Rental().ToolsReturned.Value();

    stage.Return->ReturnItem(desk.SpeedSeconds());
    EXPECT_FALSE(stage.Return->ReturnItemCompleted());
    EXPECT_GT(stage.StepsUntilDone(*stage.Return), 0);

    EXPECT_EQ(stage.Rent->RentedTool.Value(), nullptr);
    EXPECT_EQ(stage.Stored(), 1);
    EXPECT_TRUE(stage.Rental().Rented.Empty());
    EXPECT_EQ(stage.Rental().ToolsReturned.Value(), returned + 1);
    EXPECT_FALSE(stage.Return->CanGetInLine(line));
    // Once returned, the end of the visit has nothing to give back.
    stage.EndVisit();
    // A second increase would mean that the same tool was given back twice.
    EXPECT_EQ(stage.Rental().ToolsReturned.Value(), returned + 1);
}

} // namespace
} // namespace App::Tests
