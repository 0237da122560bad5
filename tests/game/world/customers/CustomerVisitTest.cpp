/*
 * Steps the world through customer visits and compares the yard, the desks and the money before
 * and after. A test first sets up the desks, stock and parked vehicles it needs, then reads its
 * baselines, and only then lets customers arrive. Some tests also stop partway, at moments such as
 * a rented tool or a full checkout line, because those states are gone by the time the customer is
 * home. Waits are bounded in steps at 90 to the second, so a stuck visit fails instead of hanging.
 */
#include "game/model/places/ParkingSpot.h"
#include "game/model/places/Tool.h"
#include "game/world/customers/CustomerPartPickAI.h"
#include "game/world/customers/CustomerRentToolAI.h"
#include "tests/game/world/customers/CustomerVisitTestStage.h"

#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace App::Tests {
namespace {

// Whole visits on the shipped tree and templates: a customer appears, runs its errands over the
// walkers' graph and the road, and is removed once home.
class CustomerVisitTest : public ::testing::Test {
protected:
    CustomerVisitTestStage stage;
};

TEST_F(CustomerVisitTest, ACustomerOnFootRentsPicksPaysReturnsTheToolAndWalksHome) {
    stage.HireToolDesk();
    stage.HireCheckout();
    stage.Stock(1);
    auto vehicle = stage.Park(7001, 3);
    // Read after the setup, so whatever the desks and stock do to the balance stays out of the
    // comparison at the end.
    const float money = stage.Money();
    const int partsBefore = static_cast<int>(vehicle->Parts.Count());

    auto customer = stage.NewCustomer(false, false, 2);
    CustomerComponent& agent = stage.Arrive(customer);
    EXPECT_TRUE(agent.Figure().ActiveInHierarchy()) << "a customer on foot is seen at once";
    EXPECT_LT(glm::distance(agent.Figure().GetTransform().Position(), agent.Home), 0.01f);

    // The cast is not checked at run time, so it relies on the template putting a
    // CustomerRentToolAI in this field.
    auto& rent = *static_cast<CustomerRentToolAI*>(agent.CustomerRentToolAI);
    // The wait stops in the middle of the visit, within 27000 steps or 300 seconds, since the tool
    // is in the customer's hands only between the rental and the return. With one tool stocked,
    // storage drops to 0 here and is back at 1 at the end.
    ASSERT_TRUE(stage.StepsUntil([&] { return rent.RentedTool.Value() != nullptr; }, 90 * 300));
    EXPECT_EQ(stage.StoredTools(), 0);
    EXPECT_EQ(stage.Rental().Rented.Count(), 1);

    ASSERT_TRUE(stage.UntilHome(customer));
    EXPECT_EQ(static_cast<int>(vehicle->Parts.Count()), partsBefore - 2) << "two parts were taken off";
    EXPECT_EQ(stage.Junkyard().CheckoutPartsSold.Value(), 2);
    EXPECT_GT(stage.Money(), money) << "the rental and the parts were paid";
    EXPECT_EQ(stage.StoredTools(), 1) << "the tool is back in storage";
    EXPECT_EQ(stage.Rental().Rented.Count(), 0);
    EXPECT_EQ(stage.Rental().ToolsReturned.Value(), 1);
    EXPECT_EQ(stage.Customers().Count(), 0);
    // One payment is for the rental and one for the parts, hence at least two sounds.
    EXPECT_GE(stage.Played(GameSoundType::CustomerPaid), 2);
}

TEST_F(CustomerVisitTest, ACustomerByCarParksGetsOutDrivesBackAndFreesTheSpot) {
    stage.HireCheckout();
    stage.Park(7002, 2);
    const int freeSpots = stage.Junkyard().FreeParkingSpots.Count();

    auto customer = stage.NewCustomer(true, false, 1);
    CustomerComponent& agent = stage.Arrive(customer);
    ASSERT_NE(agent.CustomerVehicle, nullptr);
    // Kept as a reference because the car is read again after the visit, when it sits inactive in
    // its pool.
    CustomerVehicleComponent& car = *agent.CustomerVehicle;
    EXPECT_FALSE(agent.Figure().ActiveSelf()) << "hidden in the car";
    EXPECT_EQ(car.GetTransform().Position(), customer->CustomerVehicle->SpawnPosition);

    stage.Step();
    EXPECT_EQ(stage.Junkyard().FreeParkingSpots.Count(), freeSpots - 1) << "the spot is claimed at once";
    // The figure's active flag tells where the customer is: off in the car, on when walking. The
    // two waits must run in this order, because the figure is already off at the start and a wait
    // for "off" alone would end at once.
    ASSERT_TRUE(stage.StepsUntil([&] { return agent.Figure().ActiveSelf(); }, 90 * 120))
        << "out of the parked car";
    EXPECT_LT(glm::distance(agent.GetTransform().Position(), car.GetTransform().Position()), 0.01f);

    const glm::vec3 parked = car.GetTransform().Position();
    ASSERT_TRUE(stage.StepsUntil([&] { return !agent.Figure().ActiveSelf(); }, 90 * 300))
        << "back in the car";
    EXPECT_EQ(stage.Junkyard().FreeParkingSpots.Count(), freeSpots)
        << "the spot is free before the car leaves";
    // The small tolerance shows that the car is still at its spot when the customer gets in, so
    // the spot was released before the drive home.
    EXPECT_LT(glm::distance(car.GetTransform().Position(), parked), 0.2f);

    ASSERT_TRUE(stage.UntilHome(customer));
    EXPECT_EQ(stage.Junkyard().CheckoutPartsSold.Value(), 1);
    EXPECT_FALSE(car.Object().ActiveSelf()) << "the car went back to its pool with its customer";
    EXPECT_EQ(stage.Get<CustomerVehicleComponent::Pool>().NumActive(), 0u);
}

TEST_F(CustomerVisitTest, APartsDepartmentShopperBuysAStoredPart) {
    stage.HirePartsDesk();
    // Two parts are stored and one is sold, so one must remain. The checks hold whichever of the
    // two the shopper takes.
    stage.StorePart("Hood", 120.0f, 9001);
    stage.StorePart("Hood", 80.0f, 9002);
    const float money = stage.Money();
    const int freeSpots = stage.Junkyard().PartsShopFreeParkingSpots.Count();

    auto customer = stage.NewCustomer(true, true);
    stage.Arrive(customer);
    stage.Step();
    EXPECT_EQ(stage.Junkyard().PartsShopFreeParkingSpots.Count(), freeSpots - 1)
        << "the parts shop's car park";

    ASSERT_TRUE(stage.UntilHome(customer));
    EXPECT_EQ(stage.Shop().PartsShopPartsSold.Value(), 1);
    EXPECT_EQ(stage.Shop().PartStorage().TotalItems.Value(), 1);
    EXPECT_GT(stage.Money(), money);
    EXPECT_EQ(stage.Junkyard().PartsShopFreeParkingSpots.Count(), freeSpots);
}

TEST_F(CustomerVisitTest, ACustomerWithNothingToDoGoesHomeAtOnceAndPaysNothing) {
    // Nothing to pick, no desk in service: the visit is a walk there and back.
    const float money = stage.Money();
    auto customer = stage.NewCustomer(false, false, 3);
    stage.Arrive(customer);
    // The limit is 60 seconds instead of the default 600, so a customer who lingers with nothing
    // to do fails the test.
    ASSERT_TRUE(stage.UntilHome(customer, 60));
    EXPECT_EQ(stage.Money(), money);
    EXPECT_EQ(stage.Rental().Rented.Count(), 0);
}

TEST_F(CustomerVisitTest, PartsPickedWithNoCheckoutOpenAreNotPaidAndTheCustomerStillLeaves) {
    // Emptying the list makes the test independent of any checkout desk the stage may start with.
    stage.Junkyard().Cashiers.Clear();
    auto vehicle = stage.Park(7003, 3);
    const float money = stage.Money();
    auto customer = stage.NewCustomer(false, false, 1);
    stage.Arrive(customer);
    ASSERT_TRUE(stage.UntilHome(customer));
    // The part still comes off the vehicle, 3 - 1 = 2, although no sale is counted.
    EXPECT_EQ(static_cast<int>(vehicle->Parts.Count()), 2);
    EXPECT_EQ(stage.Junkyard().CheckoutPartsSold.Value(), 0);
    EXPECT_LE(stage.Money(), money) << "nothing paid";
}

TEST_F(CustomerVisitTest, ACarThatFindsNoSpotDrivesOffAndTheCustomerIsRemoved) {
    stage.HirePartsDesk();
    // The parts shop's car park admits nobody while the storage is empty.
    auto customer = stage.NewCustomer(true, true);
    CustomerComponent& agent = stage.Arrive(customer);
    const glm::vec3 start = agent.CustomerVehicle->GetTransform().Position();
    stage.Step();
    // The agent may have let go of its car during this step. The start position then stands in for
    // it, which also avoids reading through a null pointer.
    EXPECT_EQ(agent.CustomerVehicle == nullptr ? start : agent.CustomerVehicle->GetTransform().Position(),
              start);
    ASSERT_TRUE(stage.UntilHome(customer, 30));
    EXPECT_EQ(stage.Customers().Count(), 0);
}

TEST_F(CustomerVisitTest, SeveralCustomersQueueAtTheCheckoutAndOneTakenAwayFromTheMiddleFreesItsPlace) {
    stage.HireCheckout();
    auto& checkout = *stage.Junkyard().Cashiers[0];
    // A slow desk, so the three who picked one after another all wait at it.
    checkout.TotalSpeed = 60.0f;
    // Three vehicles with 3 parts each give 9 parts for three customers who want one each, so
    // nobody skips the checkout for lack of a part.
    for (std::int64_t id = 7004; id < 7007; ++id) {
        stage.Park(id, 3);
    }
    std::vector<CustomerVisitTestStage::CustomerPtr> customers;
    for (int i = 0; i < 3; ++i) {
        customers.push_back(stage.NewCustomer(false, false, 1));
        stage.Arrive(customers.back());
        // One second between arrivals staggers the customers.
        stage.Steps(90);
    }
    ASSERT_TRUE(stage.StepsUntil([&] { return checkout.CustomerLineLength() == 3; }, 90 * 300))
        << "all three wait at the checkout";
    // The middle one is taken away (its record removed): it leaves the line, the last moves up.
    std::int64_t middle = 0;
    std::int64_t last = 0;
    // Positions count from 0, so in a line of three, 1 is the middle and 2 the last. Only the ids
    // are kept, because the removal below changes the line and the last customer's slot has to be
    // looked up afresh.
    for (const auto& [id, slot] : checkout.LinePositions()) {
        if (slot.Position == 1) {
            middle = id;
        } else if (slot.Position == 2) {
            last = id;
        }
    }
    ASSERT_NE(middle, 0);
    // The record is found by its id, since the order in the line need not be the order in which
    // the customers were created.
    for (const auto& customer : customers) {
        if (customer->Id == middle) {
            stage.Send(Customers::Commands::RemoveCustomerCommand(customer));
        }
    }
    EXPECT_EQ(checkout.CustomerLineLength(), 2);
    EXPECT_FALSE(checkout.IsCustomerWaitingInLineById(middle));
    ASSERT_NE(checkout.LinePositions().Find(last), nullptr);
    EXPECT_EQ(checkout.LinePositions().Find(last)->Position, 1) << "the last moved up";
    for (const auto& customer : customers) {
        if (customer->Id != middle) {
            EXPECT_TRUE(stage.UntilHome(customer));
        }
    }
    // Three customers picked one part each, and the removed one never reached payment, so 2 are
    // sold.
    EXPECT_EQ(stage.Junkyard().CheckoutPartsSold.Value(), 2) << "the one taken away paid nothing";
    EXPECT_EQ(checkout.CustomerLineLength(), 0);
    EXPECT_EQ(stage.Customers().Count(), 0);
}

} // namespace
} // namespace App::Tests
