/*
 * Runs a customer's part-picking errand on a full stage and checks what it does to the vehicle,
 * the tool, the yard and the customer's hands. The usual path is to park a vehicle, let GetLine
 * choose it, let TakeItem reserve a part and start the timed picking, then step the world until
 * the errand is done and the part sits in CollectedParts. GetLine comes before TakeItem, because
 * TakeItem is given nothing but seconds and works on the vehicle chosen earlier. The tool comes
 * from the rental errand on the same stage, so RentTool runs first where one is needed. Time is
 * counted in world steps, 90 to a second.
 */
#include "game/model/upgrades/EntityProperty.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/rules/customers/TakePartByCustomerCompletedHandler.h"
#include "game/rules/jobs/JobsState.h"
#include "tests/game/world/customers/ErrandTestStage.h"

#include "engine/math/Color.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace App::Tests {
namespace {

using AppData::Entities::JunkVehicle;

// Looks through the forklift jobs alone and skips null entries, so an emptied slot in the list
// cannot crash the search.
bool HasJob(Jobs::JobsState& jobs, const char* type) {
    return std::any_of(jobs.ForkliftJobs.begin(), jobs.ForkliftJobs.end(),
                       [type](const auto& job) { return job != nullptr && job->JobType() == type; });
}

// A tool that takes `seconds` a part, rented by the customer.
ErrandTestStage::ToolPtr RentTool(ErrandTestStage& stage, float seconds) {
    // With a single tool in stock, the one the rental errand hands over must be tools[0], which is
    // why the returned pointer is the rented tool. EXPECT is used instead of ASSERT because a
    // GoogleTest ASSERT cannot be used in a function that returns a value.
    const auto tools = stage.Stock(1);
    stage.Rent->TakeItem(stage.ToolDesk().SpeedSeconds());
    EXPECT_GT(stage.StepsUntilDone(*stage.Rent), 0);
    // Set after the rental is over, so the given seconds describe picking and have no part in how
    // long the rental took.
    tools[0]->ToolSpeedSeconds.Set(seconds);
    return tools[0];
}

TEST(CustomerPartPickAITest, PickingTakesTheToolsSecondsOrTenWithoutOne) {
    struct Case {
        bool WithTool;
        float Seconds;
    };
    // The case without a tool pins the fallback of ten seconds, and the three-second tool shows
    // that the tool's own value replaces it.
    for (const Case& c : {Case{true, 3.0f}, Case{false, 10.0f}}) {
        SCOPED_TRACE(c.WithTool ? "with a tool" : "without a tool");
        ErrandTestStage stage;
        if (c.WithTool) {
            RentTool(stage, 3.0f);
        }
        const auto vehicle = stage.Park(7, 3);
        ASSERT_EQ(stage.Pick->GetLine(), vehicle);

        // The line's own service time does not count.
        stage.Pick->TakeItem(vehicle->SpeedSeconds());
        ASSERT_EQ(stage.Pick->ReservedParts().size(), 1u);
        EXPECT_FLOAT_EQ(stage.Pick->PartPickTimeSeconds(), c.Seconds);
        const int steps = stage.StepsUntilDone(*stage.Pick);
        // At 90 steps a second, 3 seconds give 270 steps and 10 seconds give 900. One step of
        // slack allows for rounding when the small time steps are added up.
        EXPECT_NEAR(steps, std::lround(c.Seconds * 90.0f), 1);
        EXPECT_EQ(stage.Pick->CollectedParts.size(), 1u);
    }
}

TEST(CustomerPartPickAITest, APickedPartLeavesItsVehicleAndWearsTheToolOnce) {
    ErrandTestStage stage;
    // A fresh tool's health is its base health times the quality upgrade's value.
    stage.Get<Upgrades::UpgradeState>().Find("ToolQuality")->FindProperty("ToolQuality")->Value.Set(1.0f);
    const auto tool = RentTool(stage, 3.0f);
    const float health = tool->Health.Value();
    // Health has to be well above zero, or subtracting the wear below could not be told apart from
    // a value that stops at zero.
    ASSERT_GT(health, 0.5f);
    // Read before the picking so that the expected loss is fixed in advance: one picked part costs
    // one use.
    const float wear = tool->ToolUseDamage();
    const auto vehicle = stage.Park(7, 3);
    stage.Pick->GetLine();
    stage.Pick->TakeItem(0.0f);
    // Kept in a local because ReservedParts is empty once the picking is done.
    const auto part = stage.Pick->ReservedParts().at(0);
    EXPECT_TRUE(part->TakenByCustomer.Value());
    stage.World.Steps(90);
    // 90 steps are one second of the tool's three, hence a progress of one third.
    EXPECT_NEAR(part->PickingProgress.Value(), 1.0f / 3.0f, 0.02f);

    ASSERT_GT(stage.StepsUntilDone(*stage.Pick), 0);

    EXPECT_FALSE(vehicle->Parts.ContainsKey(part->Name));
    ASSERT_EQ(stage.Pick->CollectedParts.size(), 1u);
    EXPECT_EQ(stage.Pick->CollectedParts[0], part);
    EXPECT_NEAR(tool->Health.Value(), health - wear, 1e-5f);
    EXPECT_TRUE(stage.Pick->ReservedParts().empty());
    EXPECT_EQ(stage.Pick->CurrentYardVehicle(), nullptr);
    // The part's icon floats above the customer in white.
    const auto texts = stage.Notifications();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->Text(), part->FontSprite);
    EXPECT_EQ(texts[0]->Color(), engine::math::Color::White());
}

TEST(CustomerPartPickAITest, TheLastPartSendsTheVehicleOutOfTheYardToBeScrapped) {
    ErrandTestStage stage;
    const auto vehicle = stage.Park(7, 1);
    // Guards the later check: without it, a vehicle that never got into the yard list would also
    // pass as having left.
    ASSERT_TRUE(stage.Yard().JunkVehiclesInYard.Contains(vehicle));
    stage.Pick->GetLine();
    stage.Pick->TakeItem(0.0f);
    // The vehicle was parked with one part, so this single picking is what empties it.
    ASSERT_GT(stage.StepsUntilDone(*stage.Pick), 0);

    EXPECT_FALSE(vehicle->HasPartsRemaining());
    EXPECT_FALSE(stage.Yard().JunkVehiclesInYard.Contains(vehicle));
    EXPECT_TRUE(HasJob(stage.Get<Jobs::JobsState>(), INTO_CRUSHER));
    EXPECT_EQ(stage.Pick->CollectedParts.size(), 1u);
}

TEST(CustomerPartPickAITest, GetLineNeverChoosesAVehicleWhoseLineIsFull) {
    ErrandTestStage stage;
    const auto full = stage.Park(7, 1);
    const auto open = stage.Park(8, 3);
    // One customer waits at the one-part vehicle: its line is as long as its unreserved parts.
    full->EnterCustomerLine(1);
    EXPECT_FALSE(stage.Pick->CanGetInLine(full));
    EXPECT_TRUE(stage.Pick->CanGetInLine(open));
    // Repeated so that a wrong choice which turns up just now and then is still likely to be
    // caught.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(stage.Pick->GetLine(), open);
    }
    // With no vehicle to pick from, the last choice stays.
    open->EnterCustomerLine(2);
    open->EnterCustomerLine(3);
    open->EnterCustomerLine(4);
    EXPECT_EQ(stage.Pick->GetLine(), nullptr);
    EXPECT_EQ(stage.Pick->CurrentYardVehicle(), open);
}

TEST(CustomerPartPickAITest, AdmitsOnlyYardVehicles) {
    ErrandTestStage stage;
    EXPECT_FALSE(stage.Pick->CanGetInLine(nullptr));
    const auto vehicle = stage.Park(7, 2);
    EXPECT_TRUE(stage.Pick->CanGetInLine(vehicle));
    // A desk's line is a real, non-null line, so the refusal here comes from its not being a yard
    // vehicle.
    EXPECT_FALSE(stage.Pick->CanGetInLine(stage.Line(stage.CheckoutDesk())));
}

// A vehicle with nothing left to reserve adds no empty entry, and the customer is not kept waiting.
TEST(CustomerPartPickAITest, NothingToReserveAddsNoEntryAndEndsAtOnce) {
    ErrandTestStage stage;
    const auto vehicle = stage.Park(7, 1);
    stage.Pick->GetLine();
    // The player takes the only part after the vehicle was chosen but before the customer
    // reserves, which leaves TakeItem with a chosen vehicle and no available part.
    vehicle->AvailableParts().at(0)->TakenByPlayer.Set(true);
    ASSERT_TRUE(vehicle->AvailableParts().empty());

    stage.Pick->TakeItem(0.0f);

    EXPECT_TRUE(stage.Pick->ReservedParts().empty());
    EXPECT_TRUE(stage.Pick->TakeItemCompleted());
    // 990 steps are 11 seconds, longer than the ten a picking without a tool takes, so a picking
    // started by mistake would have ended by now.
    stage.World.Steps(90 * 11);
    EXPECT_TRUE(stage.Pick->CollectedParts.empty());
    EXPECT_FALSE(stage.World.Stage().Logged("was unable to collect part"));
}

// A part joins the customer's hands only when the yard lets it go.
TEST(CustomerPartPickAITest, APartTheYardDoesNotGiveUpIsNotCollected) {
    ErrandTestStage stage;
    // Never parked: the yard has no vehicle of this id.
    const auto stray = stage.World.Yard.Vehicle(99, 1000.0f, 1);
    const auto part = stray->AvailableParts().at(0);
    // Marked by hand as a reservation would mark it, so the test can see that a failed collection
    // clears the mark again.
    part->TakenByCustomer.Set(true);

    stage.Pick->CollectPart(part);

    EXPECT_TRUE(stage.Pick->CollectedParts.empty());
    EXPECT_FALSE(part->TakenByCustomer.Value());
    EXPECT_TRUE(stage.World.Stage().Logged("This vehicle does not exist in yard."));
}

TEST(CustomerPartPickAITest, CollectingNoPartLogsTheError) {
    ErrandTestStage stage;
    stage.Pick->CollectPart(nullptr);
    EXPECT_TRUE(stage.World.Stage().Logged("was unable to collect part when trying to collect parts"));
    EXPECT_TRUE(stage.Pick->CollectedParts.empty());
}

// Nothing of a visit survives into the next customer of the pooled object.
TEST(CustomerPartPickAITest, TheEndOfAVisitReleasesReservationsAndDropsUnpaidParts) {
    ErrandTestStage stage;
    const auto vehicle = stage.Park(7, 3);
    // The first picking runs to its end and leaves a part in the hands. The second is cut off
    // after one of its ten seconds, so the visit ends with one collected part and one reservation
    // at the same time.
    stage.Pick->GetLine();
    stage.Pick->TakeItem(0.0f);
    ASSERT_GT(stage.StepsUntilDone(*stage.Pick), 0);
    ASSERT_EQ(stage.Pick->CollectedParts.size(), 1u);
    stage.Pick->GetLine();
    stage.Pick->TakeItem(0.0f);
    const auto reserved = stage.Pick->ReservedParts().at(0);
    stage.World.Steps(90);

    stage.EndVisit();

    EXPECT_FALSE(reserved->TakenByCustomer.Value());
    EXPECT_FLOAT_EQ(reserved->PickingProgress.Value(), 0.0f);
    // Of three parts one was collected and stays gone, while the reserved one counts as available
    // again, which leaves two.
    EXPECT_EQ(vehicle->AvailableParts().size(), 2u);
    EXPECT_TRUE(stage.Pick->ReservedParts().empty());
    EXPECT_TRUE(stage.Pick->CollectedParts.empty());
    EXPECT_EQ(stage.Pick->CurrentYardVehicle(), nullptr);
    EXPECT_FALSE(stage.Checkout->CanGetInLine(stage.Line(stage.CheckoutDesk())));
    // The given-up picking never completes later on.
    stage.World.Steps(90 * 11);
    EXPECT_TRUE(vehicle->Parts.ContainsKey(reserved->Name));
    EXPECT_TRUE(stage.Pick->CollectedParts.empty());
    stage.BeginVisit();
    // The first picking of the last visit did complete, and a leftover completed flag would let
    // the next customer skip the service.
    EXPECT_FALSE(stage.Pick->TakeItemCompleted());
}

TEST(CustomerPartPickAITest, ReservedNamesAndProgressCoverEveryReservation) {
    ErrandTestStage stage;
    stage.Park(7, 3);
    stage.Pick->GetLine();
    stage.Pick->TakeItem(0.0f);
    const auto first = stage.Pick->ReservedParts().at(0);
    // With a single reservation the joined text is just that part's name, with no separator.
    EXPECT_EQ(stage.Pick->ReservedPartNames(), first->Name);
    stage.Pick->UpdateReservedPartProgress(0.5f);
    EXPECT_FLOAT_EQ(first->PickingProgress.Value(), 0.5f);
}

} // namespace
} // namespace App::Tests
