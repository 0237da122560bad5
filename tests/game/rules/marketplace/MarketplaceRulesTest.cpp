/*
 * Follows junk vehicles through the marketplace by sending its commands on a rules stage. A
 * refresh replaces the offers, with the count taken from the monitor upgrade. Buying takes the
 * price from the stage's money and turns the offer into a pickup job, and closing that job moves
 * the vehicle on to those picked up. A vehicle bought but not yet placed must be listed as
 * awaiting the yard in both of the last two steps.
 */
#include "game/model/configs/MarketplaceConfig.h"
#include "game/model/jobs/TowTruckJob.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/rules/StageState.h"
#include "game/rules/jobs/JobsState.h"
#include "game/rules/marketplace/BuyJunkVehicleHandler.h"
#include "game/rules/marketplace/MarketplaceState.h"
#include "game/rules/marketplace/RefreshVehicleAdsHandler.h"
#include "game/rules/marketplace/RemovePickupHandler.h"
#include "tests/game/rules/marketplace/MarketplaceTestStage.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace App::Tests {
namespace {

using AppData::Entities::JunkVehicle;
using Marketplace::Commands::BuyJunkVehicleHandler;
using Marketplace::Commands::RefreshVehicleAdsHandler;
using Marketplace::Commands::RemovePickupHandler;

class MarketplaceRulesTest : public ::testing::Test {
protected:
    Marketplace::MarketplaceState& Market() { return stage.Get<Marketplace::MarketplaceState>(); }
    engine::rx::ReactiveProperty<float>& Money() { return stage.Get<StageState>().Money; }

    // Lists `count` fresh offers.
    void Offer(float count) {
        // The refresh reads the upgrade's value when it runs, so the value has to be set first.
        SetUpgradeValue(stage.Get<AppData::Configs::MarketplaceConfig>().MonitorProperty, count);
        ASSERT_TRUE(stage.Send(RefreshVehicleAdsHandler::RefreshVehicleAdsCommand{}));
    }

    std::shared_ptr<JunkVehicle> Buy(const std::shared_ptr<JunkVehicle>& vehicle) {
        return stage.Send(BuyJunkVehicleHandler::BuyJunkVehicleCommand(vehicle));
    }

    RulesTestStage stage;
};

TEST_F(MarketplaceRulesTest, RefreshListsTheMonitorCountRoundedHalfToEven) {
    const struct {
        float Monitor;
        // Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. A value of 0.4 rounds
        // to none, and a negative one gives an empty list. Since each refresh replaces the list,
        // the counts do not add up from case to case.
        int Offers;
    } cases[] = {{2.5f, 2}, {3.5f, 4}, {3.0f, 3}, {0.4f, 0}, {-1.0f, 0}};
    for (const auto& c : cases) {
        Offer(c.Monitor);
        EXPECT_EQ(Market().JunkBuyList.Count(), c.Offers) << "monitor " << c.Monitor;
        for (const auto& vehicle : Market().JunkBuyList) {
            EXPECT_NE(vehicle, nullptr);
        }
    }
}

TEST_F(MarketplaceRulesTest, RefreshDropsEveryOldOffer) {
    Offer(3.0f);
    // Ids are kept and not addresses, because a new vehicle may be placed where a dropped one was.
    std::set<std::int64_t> oldIds;
    for (const auto& vehicle : Market().JunkBuyList) {
        oldIds.insert(vehicle->Id());
    }
    Offer(3.0f);
    ASSERT_EQ(Market().JunkBuyList.Count(), 3);
    for (const auto& vehicle : Market().JunkBuyList) {
        EXPECT_EQ(oldIds.count(vehicle->Id()), 0u) << "offer " << vehicle->Id() << " survived the refresh";
    }
}

// The whole road of a bought vehicle through the real mediator: offer, pickup job, picked up.
TEST_F(MarketplaceRulesTest, BuyingAnOfferOpensItsPickupAndClosingItWaitsForTheYard) {
    Offer(3.0f);
    // The copied pointer keeps the vehicle at hand after it has left the list. Setting its cost
    // makes the sum below exact: 10000 - 1500 = 8500.
    const auto vehicle = Market().JunkBuyList[1];
    vehicle->Cost = 1500.0f;
    Money().Set(10000.0f);

    EXPECT_EQ(Buy(vehicle), vehicle);
    EXPECT_FLOAT_EQ(Money().Value(), 8500.0f);
    EXPECT_EQ(Market().JunkBuyList.Count(), 2);
    EXPECT_FALSE(Market().JunkBuyList.Contains(vehicle));
    ASSERT_EQ(Market().JunkPickupList.Count(), 1);
    const auto job = Market().JunkPickupList[0];
    EXPECT_EQ(job->JunkVehicle, vehicle);
    // One job stands in two lists, the market's pickups and the tow truck's jobs, and closing it
    // must clear both.
    EXPECT_TRUE(stage.Get<Jobs::JobsState>().TowTruckJobs.Contains(job));
    EXPECT_EQ(Market().VehiclesAwaitingYard(), std::vector<std::shared_ptr<JunkVehicle>>{vehicle});

    EXPECT_TRUE(stage.Send(RemovePickupHandler::RemovePickupCommand(job)));
    EXPECT_TRUE(Market().JunkPickupList.Empty());
    EXPECT_FALSE(stage.Get<Jobs::JobsState>().TowTruckJobs.Contains(job));
    ASSERT_EQ(Market().JunkPickedUp.Count(), 1);
    EXPECT_EQ(Market().JunkPickedUp[0], vehicle);
    // Paid for and not in the yard yet: the saver must still find it.
    EXPECT_EQ(Market().VehiclesAwaitingYard(), std::vector<std::shared_ptr<JunkVehicle>>{vehicle});
}

// The edge of the price check: money equal to the cost is enough and leaves exactly zero.
TEST_F(MarketplaceRulesTest, AVehicleCostingAllTheMoneyCanBeBought) {
    Offer(1.0f);
    const auto vehicle = Market().JunkBuyList[0];
    vehicle->Cost = 2500.0f;
    Money().Set(2500.0f);
    EXPECT_EQ(Buy(vehicle), vehicle);
    EXPECT_FLOAT_EQ(Money().Value(), 0.0f);
}

TEST_F(MarketplaceRulesTest, BuyingIsRefusedUnlessTheOfferIsListedAndAffordable) {
    // Each case breaks one condition only. The vehicle bought before costs 100 of 10000, so money
    // would suffice for a second purchase, and the expensive one is just half a unit out of reach.
    // A negative cost must be refused, as paying it would add money.
    const struct {
        const char* Name;
        float Cost;
        float Money;
        bool BoughtBefore;
        const char* Warning;
    } cases[] = {
        {"bought already", 100.0f, 10000.0f, true, "is not offered"},
        {"too expensive", 10000.5f, 10000.0f, false, "not enough money for vehicle"},
        {"discounted below zero", -1.0f, 10000.0f, false, "has an invalid cost"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Offer(2.0f);
        const auto vehicle = Market().JunkBuyList[0];
        vehicle->Cost = c.Cost;
        Money().Set(c.Money);
        if (c.BoughtBefore) {
            ASSERT_EQ(Buy(vehicle), vehicle);
        }
        // Read after the earlier purchase, if there was one, so that only the refused attempt is
        // measured. Pickups from previous cases are still queued and are part of the count.
        const int offers = Market().JunkBuyList.Count();
        const int pickups = Market().JunkPickupList.Count();
        const float money = Money().Value();

        EXPECT_EQ(Buy(vehicle), nullptr);
        EXPECT_TRUE(stage.Logs().Contains(engine::io::LogChannel::Warning,
                                          std::string("App.Marketplace.Commands.BuyJunkVehicleHandler: "
                                                      "BuyJunkVehicleHandler: vehicle ")))
            << "the refusal names its handler";
        EXPECT_TRUE(stage.Logged(c.Warning));
        EXPECT_EQ(Market().JunkBuyList.Count(), offers);
        EXPECT_EQ(Market().JunkPickupList.Count(), pickups);
        EXPECT_FLOAT_EQ(Money().Value(), money);
    }
    // A null vehicle is refused with a null reply and must not crash the handler.
    EXPECT_EQ(Buy(nullptr), nullptr);
}

// A pickup closed twice must not wait for two spots.
TEST_F(MarketplaceRulesTest, ClosingAPickupThatIsNotQueuedChangesNothing) {
    Offer(1.0f);
    const auto vehicle = Market().JunkBuyList[0];
    // A cost of zero is valid, unlike a negative one, and keeps money out of this test.
    vehicle->Cost = 0.0f;
    ASSERT_EQ(Buy(vehicle), vehicle);
    const auto job = Market().JunkPickupList[0];
    ASSERT_TRUE(stage.Send(RemovePickupHandler::RemovePickupCommand(job)));

    // A null job and one already closed both get true: the reply says that no such pickup is
    // queued any more, not that something was removed.
    EXPECT_TRUE(stage.Send(RemovePickupHandler::RemovePickupCommand(nullptr)));
    EXPECT_TRUE(stage.Send(RemovePickupHandler::RemovePickupCommand(job)));
    EXPECT_TRUE(Market().JunkPickupList.Empty());
    // Still the one vehicle from the first closing.
    EXPECT_EQ(Market().JunkPickedUp.Count(), 1);
}

} // namespace
} // namespace App::Tests
