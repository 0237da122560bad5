/*
 * Checks the customer rules against a simulated yard: how many customers may come, when they
 * arrive, which view shows them, what a bought part pays and what becomes of the vehicle it came
 * from. The tests send commands to the stage or let its clock run, then read the state objects,
 * the view pool and the log. The fixture swaps in a seeded random source that counts interval
 * draws, so a test can tell a redrawn spawn interval from a kept one. Two tests build a new stage
 * per case so that vehicles, jobs and timers do not carry over.
 */
#include "game/model/configs/AdvertisingConfig.h"
#include "game/model/places/Customer.h"
#include "game/model/vehicles/VehiclePart.h"
#include "game/rules/GameState.h"
#include "game/rules/StageState.h"
#include "game/rules/customers/AddCustomerHandler.h"
#include "game/rules/customers/CustomerBuyPartHandler.h"
#include "game/rules/customers/CustomerState.h"
#include "game/rules/customers/RemoveCustomerHandler.h"
#include "game/rules/customers/TakePartByCustomerCompletedHandler.h"
#include "game/rules/jobs/JobsState.h"
#include "game/rules/junkyard/DropVehicleInYardHandler.h"
#include "game/rules/missions/StatisticsState.h"
#include "game/shared/SceneLoadMessage.h"
#include "game/world/CustomerComponent.h"
#include "game/world/managers/CustomerManager.h"
#include "tests/game/rules/jobs/YardTestStage.h"
#include "tests/game/rules/marketplace/MarketplaceTestStage.h"

#include "engine/random/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace App::Tests {
namespace {

using Customers::CustomerManager;
using Customers::CustomerState;
using Customers::Commands::AddCustomerHandler;
using Customers::Commands::CustomerBuyPartHandler;
using Customers::Commands::RemoveCustomerHandler;
using Customers::Commands::TakePartByCustomerCompletedHandler;
using Junkyard::Commands::DropVehicleInYardCommand;

// The seeded source of the stage, counting the draws of the customer spawn interval.
class CountingRandom final : public engine::random::IRandom {
public:
    int Range(int minInclusive, int maxExclusive) override {
        return _random.Range(minInclusive, maxExclusive);
    }
    float Range(float a, float b) override {
        // The draw is recognised by its bounds alone. Exact float comparison works as long as the
        // caller passes these same two constants unchanged; a draw with bounds computed another
        // way would go uncounted.
        if (a == CustomerManager::MinSpawnSeconds && b == CustomerManager::MaxSpawnSeconds) {
            ++IntervalDraws;
        }
        return _random.Range(a, b);
    }
    float Value() override { return _random.Value(); }
    std::size_t Index(std::size_t count) override { return _random.Index(count); }

    int IntervalDraws = 0;

private:
    // The fixed seed makes the sequence of draws the same on each run, so a failing arrival time
    // can be reproduced.
    engine::random::Random _random{11};
};

class CustomerRulesTest : public ::testing::Test {
protected:
    // The source is replaced before a test body runs, so the first spawn interval is already drawn
    // from it and counted.
    CustomerRulesTest() { stage.Stage.Random = &random; }

    CustomerState& State() { return stage.Get<CustomerState>(); }
    CustomerManager& Manager() { return stage.Get<CustomerManager>(); }
    Junkyard::JunkyardState& Yard() { return stage.Yard(); }
    float Money() { return stage.Get<StageState>().Money.Value(); }

    // The three values add up to the customer cap, so 1, 1 and 1 allow three customers and three
    // zeros allow none.
    void SetAdvertising(float newspaper, float tv, float internet) {
        auto& config = stage.Get<AppData::Configs::AdvertisingConfig>();
        SetUpgradeValue(config.NewspaperProperty, newspaper);
        SetUpgradeValue(config.TVProperty, tv);
        SetUpgradeValue(config.InternetProperty, internet);
    }
    // A vehicle with `parts` parts parked in the first free yard spot.
    std::shared_ptr<AppData::Entities::JunkVehicle> Park(std::int64_t id, int parts = 2) {
        auto vehicle = stage.Vehicle(id, 1000.0f, parts);
        // EXPECT is used because ASSERT cannot be used in a function that returns a value. The
        // yard must still have an available spot, as the first entry is read without a check.
        EXPECT_TRUE(stage.Send(DropVehicleInYardCommand(*Yard().YardAvailableSpots[0], vehicle)));
        return vehicle;
    }

    // Declared before the stage, which keeps a pointer to it: members are destroyed in reverse
    // order, so the source outlives its user.
    CountingRandom random;
    YardTestStage stage;
};

TEST_F(CustomerRulesTest, TheCustomerCapIsTheAdvertisingTotalRoundedHalfToEven) {
    struct Case {
        float Newspaper, TV, Internet;
        int Expected;
    };
    // Halves go to the even neighbour: 2.5 becomes 2 but 3.5 becomes 4, where plain rounding up
    // would give 3 for the first. The first two sums are exact in binary, so they really hit the
    // halfway point. The third is about 3.2 and simply goes to the nearest, 3.
    const Case cases[] = {
        {0.5f, 0.5f, 1.5f, 2}, // 2.5
        {0.5f, 1.0f, 2.0f, 4}, // 3.5
        {1.0f, 1.0f, 1.2f, 3}, {0.0f, 0.0f, 0.0f, 0}, {2.0f, 3.0f, 4.0f, 9},
    };
    Manager();
    for (const Case& c : cases) {
        SetAdvertising(c.Newspaper, c.TV, c.Internet);
        // One manager serves all the cases, so the cap has to follow the configuration as it
        // changes rather than be fixed at the start.
        EXPECT_EQ(Manager().TotalCustomers(), c.Expected)
            << c.Newspaper << " + " << c.TV << " + " << c.Internet;
    }
}

TEST_F(CustomerRulesTest, TheSpawnTimerLoopsWithAnIntervalOfOneToTwoSeconds) {
    const TickTimer* timer = Manager().SpawnTimer();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->Name(), "Customer Spawn Timer");
    EXPECT_TRUE(timer->Loop());
    EXPECT_GE(timer->TimeRemaining(), 1.0f);
    EXPECT_LE(timer->TimeRemaining(), 2.0f);
    // One draw so far: the first interval. Later tests compare against this starting count.
    EXPECT_EQ(random.IntervalDraws, 1);
}

TEST_F(CustomerRulesTest, CustomersComeOneAtATimeWhileTheYardHasAVehicleUpToTheCap) {
    SetAdvertising(1.0f, 1.0f, 1.0f);
    Manager();
    // Requested before anybody arrives, because the total checked at the end has to cover all
    // three customers.
    stage.Get<Missions::StatisticsState>();
    stage.Stage.RunSeconds(5.0f);
    EXPECT_TRUE(State().Customers.Empty()) << "an empty yard draws nobody";

    Park(7);
    // Each try after the first comes 1 to 2 seconds after the one before.
    std::vector<int> arrivals;
    // A second is 90 steps, so this watches for up to 20 seconds. Three arrivals need about 6
    // seconds at most, which leaves plenty of time for a fourth to show up if the cap of 3 did not
    // hold; the loop would then stop at 4 and the size check would fail.
    for (int step = 0; step < 20 * 90 && arrivals.size() < 4; ++step) {
        const int before = State().Customers.Count();
        stage.Stage.RunSteps(1);
        if (State().Customers.Count() > before) {
            EXPECT_EQ(State().Customers.Count(), before + 1);
            arrivals.push_back(step);
        }
    }
    ASSERT_EQ(arrivals.size(), 3u) << "no more than the cap";
    // The timer was already looping over the empty yard, so the first arrival may come at any
    // point up to one full interval of 180 steps, and has no lower limit.
    EXPECT_LE(arrivals[0], 2 * 90 + 1);
    for (std::size_t i = 1; i < arrivals.size(); ++i) {
        // An interval rarely ends exactly on a step, so one step of slack is allowed on both
        // sides: 89 to 181 steps.
        EXPECT_GE(arrivals[i] - arrivals[i - 1], 90 - 1);
        EXPECT_LE(arrivals[i] - arrivals[i - 1], 2 * 90 + 1);
    }
    ASSERT_EQ(State().Customers.Count(), 3);

    // Each customer has its own view, under its id.
    std::set<const CustomerComponent*> views;
    for (const auto& customer : State().Customers) {
        const CustomerComponent* view = Manager().ViewOf(customer->Id);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->Id, customer->Id);
        EXPECT_EQ(view->Customer(), customer);
        views.insert(view);
    }
    // A set drops duplicates, so a size of 3 proves that no two customers share a view.
    EXPECT_EQ(views.size(), 3u);
    EXPECT_EQ(stage.Get<CustomerComponent::Pool>().NumActive(), 3u);
    EXPECT_EQ(stage.Get<Missions::StatisticsState>().Customers(), 3);
}

TEST_F(CustomerRulesTest, NoCustomerComesWithoutAVehicleOrAFreeSpotAndTheIntervalIsKept) {
    struct Case {
        const char* Name;
        bool Vehicle;
        bool FreeSpot;
    };
    // Each case takes away one condition and leaves the other in place, so the absence of
    // customers can be put down to that condition.
    const Case cases[] = {{"no vehicle in the yard", false, true}, {"no free parking spot", true, false}};
    for (const Case& c : cases) {
        // Declared before the stage that points to it, for the same lifetime reason as in the
        // fixture.
        CountingRandom counting;
        YardTestStage fresh;
        fresh.Stage.Random = &counting;
        auto& config = fresh.Get<AppData::Configs::AdvertisingConfig>();
        SetUpgradeValue(config.NewspaperProperty, 3.0f);
        auto& manager = fresh.Get<CustomerManager>();
        auto& yard = fresh.Yard();
        if (c.Vehicle) {
            ASSERT_TRUE(fresh.Send(DropVehicleInYardCommand(*yard.YardAvailableSpots[0], fresh.Vehicle(3))));
        }
        if (!c.FreeSpot) {
            yard.FreeParkingSpots.Clear();
        }
        fresh.Stage.RunSeconds(10.0f);
        EXPECT_TRUE(fresh.Get<CustomerState>().Customers.Empty()) << c.Name;
        // With an interval of at most 2 seconds, 10 seconds hold at least 5 runs. This shows that
        // the timer did try and was turned away, rather than not running at all.
        EXPECT_GE(manager.SpawnTimer()->ExecuteCount(), 5) << c.Name;
        EXPECT_EQ(counting.IntervalDraws, 1) << c.Name << ": only the first interval was drawn";
    }
}

TEST_F(CustomerRulesTest, ACapOfZeroNeverBringsACustomer) {
    SetAdvertising(0.0f, 0.0f, 0.0f);
    Manager();
    Park(7);
    stage.Stage.RunSeconds(30.0f);
    EXPECT_TRUE(State().Customers.Empty());
    // At most 2 seconds apart, 30 seconds give about 15 tries, and the first draw comes on top.
    // Unlike a missing vehicle or parking spot, a full cap does not stop the redraw.
    EXPECT_GE(random.IntervalDraws, 15) << "the interval is drawn again after each try";
}

TEST_F(CustomerRulesTest, ACustomerWhoIsHomeLeavesAndItsViewServesTheNextOne) {
    Manager();
    ASSERT_TRUE(stage.Send(AddCustomerHandler::AddCustomerCommand{}));
    ASSERT_EQ(State().Customers.Count(), 1);
    // A copy of the list entry rather than a reference into the list, since the list is emptied
    // below while the id is still needed.
    const auto first = State().Customers[0];
    CustomerComponent* view = Manager().ViewOf(first->Id);
    ASSERT_NE(view, nullptr);

    EXPECT_TRUE(stage.Send(RemoveCustomerHandler::RemoveCustomerCommand(first)));
    EXPECT_TRUE(State().Customers.Empty());
    EXPECT_EQ(Manager().ViewOf(first->Id), nullptr);
    EXPECT_EQ(view->Customer(), nullptr);
    EXPECT_EQ(stage.Get<CustomerComponent::Pool>().NumActive(), 0u);
    // Gone already: nothing more happens.
    EXPECT_TRUE(stage.Send(RemoveCustomerHandler::RemoveCustomerCommand(first)));
    // Removal can be repeated and accepts null; both replies are true, so a caller need not check
    // first whether the customer is still there.
    EXPECT_TRUE(stage.Send(RemoveCustomerHandler::RemoveCustomerCommand(nullptr)));

    ASSERT_TRUE(stage.Send(AddCustomerHandler::AddCustomerCommand{}));
    const auto second = State().Customers[0];
    EXPECT_NE(second->Id, first->Id);
    EXPECT_EQ(Manager().ViewOf(second->Id), view);
    EXPECT_EQ(view->Id, second->Id);
    // A total of 1 after two customers means the pool created no second view. Together with the
    // equal pointers it proves the reuse.
    EXPECT_EQ(stage.Get<CustomerComponent::Pool>().NumTotal(), 1u);
}

TEST_F(CustomerRulesTest, PartsShopShoppersAreCountedForTheDepartment) {
    auto& state = State();
    const auto& customers = static_cast<const AppData::Entities::IPartsShopCustomers&>(state);
    ASSERT_TRUE(stage.Send(AddCustomerHandler::AddCustomerCommand{}));
    ASSERT_TRUE(stage.Send(AddCustomerHandler::AddCustomerCommand{}));
    // Counted by hand instead of expecting a fixed number: 0, 1 or 2 shoppers all pass, provided
    // the state reports the same figure.
    int shoppers = 0;
    for (const auto& customer : state.Customers) {
        shoppers += customer->PartsShop ? 1 : 0;
    }
    EXPECT_EQ(customers.PartsShopCustomerCount(), shoppers);
    // Both addresses are taken as the interface type, because a base class may sit at a different
    // address than the whole object. Equality shows the interface and the state are one object.
    EXPECT_EQ(&stage.Get<AppData::Entities::IPartsShopCustomers>(), &customers);
}

TEST_F(CustomerRulesTest, LeavingTheStageGivesBackTheTimerAndTheViews) {
    ASSERT_TRUE(stage.Send(AddCustomerHandler::AddCustomerCommand{}));
    auto& manager = Manager();
    ASSERT_EQ(stage.Get<CustomerComponent::Pool>().NumActive(), 1u);

    stage.Stage.Bus.Publish(Quillaret::Common::SceneLoadMessage{});

    EXPECT_EQ(manager.SpawnTimer(), nullptr);
    EXPECT_EQ(stage.Get<CustomerComponent::Pool>().NumActive(), 0u);
    // A vehicle and a cap of 3 would let a running timer bring at least one more customer within 5
    // seconds. The count of 1 also shows that the message gives back the view but leaves the
    // customer in the list.
    Park(7);
    SetAdvertising(1.0f, 1.0f, 1.0f);
    stage.Stage.RunSeconds(5.0f);
    EXPECT_EQ(State().Customers.Count(), 1) << "no timer runs for a stage that is left";
}

TEST_F(CustomerRulesTest, EachPaidPartBringsItsValueAndCountsASale) {
    stage.Get<Missions::StatisticsState>();
    const float money = Money();
    const int sold = Yard().CheckoutPartsSold.Value();
    for (float value : {10.0f, 20.0f, 30.0f}) {
        EXPECT_TRUE(stage.Send(CustomerBuyPartHandler::CustomerBuyPartCommand(value)));
    }
    EXPECT_FLOAT_EQ(Money(), money + 60.0f);
    EXPECT_EQ(Yard().CheckoutPartsSold.Value(), sold + 3);
    // The statistics are measured against the yard's starting figure, so both counters must begin
    // equal and advance together.
    EXPECT_EQ(stage.Get<Missions::StatisticsState>().CheckoutPartsSold(), sold + 3);
}

TEST_F(CustomerRulesTest, AnInvalidPaymentIsRefusedAndChangesNothing) {
    const float money = Money();
    const int sold = Yard().CheckoutPartsSold.Value();
    for (float cost :
         {-5.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        EXPECT_FALSE(stage.Send(CustomerBuyPartHandler::CustomerBuyPartCommand(cost))) << cost;
    }
    EXPECT_FLOAT_EQ(Money(), money);
    EXPECT_EQ(Yard().CheckoutPartsSold.Value(), sold);
    EXPECT_TRUE(stage.Stage.Logged("customer payment refused"));
}

TEST_F(CustomerRulesTest, APartComesOffItsYardVehicleAndTheLastOneSendsTheVehicleToTheCrusher) {
    constexpr const char* IntoCrusher = "Forklift Move Junk Vehicle Into Crusher Job";
    struct Case {
        const char* Name;
        int PartsOnVehicle;
        bool VehicleLeaves;
    };
    const Case cases[] = {{"parts left behind", 2, false}, {"the last part", 1, true}};
    for (const Case& c : cases) {
        YardTestStage fresh;
        auto& yard = fresh.Yard();
        auto& jobs = fresh.Jobs();
        auto vehicle = fresh.Vehicle(9, 1000.0f, c.PartsOnVehicle);
        ASSERT_TRUE(fresh.Send(DropVehicleInYardCommand(*yard.YardAvailableSpots[0], vehicle)));
        // The neighbour keeps 2 parts in the yard, so the recount after the other vehicle leaves
        // must give 2. With an empty yard, a counter merely reset to zero would pass as well.
        auto neighbour = fresh.Vehicle(10, 1000.0f, 2);
        ASSERT_TRUE(fresh.Send(DropVehicleInYardCommand(*yard.YardAvailableSpots[0], neighbour)));
        // Read after both vehicles are parked, so that any job made by parking them is not
        // mistaken for the crusher job.
        const int jobsBefore = jobs.ForkliftJobs.Count();
        const auto part = vehicle->AvailableParts().front();

        EXPECT_EQ(fresh.Send(TakePartByCustomerCompletedHandler::TakePartByCustomerCompletedCommand(part)),
                  part)
            << c.Name;

        EXPECT_EQ(vehicle->Parts.Count(), c.PartsOnVehicle - 1) << c.Name;
        EXPECT_EQ(yard.JunkVehiclesInYard.Contains(vehicle), !c.VehicleLeaves) << c.Name;
        if (c.VehicleLeaves) {
            ASSERT_EQ(jobs.ForkliftJobs.Count(), jobsBefore + 1) << c.Name;
            const auto& job = jobs.ForkliftJobs[jobs.ForkliftJobs.Count() - 1];
            EXPECT_EQ(job->JobType(), IntoCrusher);
            // Casting to a reference throws if the job has another type, which fails the test
            // instead of reading a wrong object.
            EXPECT_EQ(dynamic_cast<const AppData::Entities::ForkLiftScrapVehicleJob&>(*job).JunkVehicle,
                      vehicle);
            EXPECT_EQ(yard.AvailablePartsInYard.Value(), 2) << "recounted: the neighbour's parts";
        } else {
            EXPECT_EQ(jobs.ForkliftJobs.Count(), jobsBefore) << c.Name;
            EXPECT_TRUE(yard.JunkVehiclesInYard.Contains(neighbour)) << c.Name;
        }
    }
}

TEST_F(CustomerRulesTest, APartOfAVehicleThatIsNotInTheYardIsRefusedWithAnError) {
    // With another vehicle parked, the refusal must come from looking up this part's vehicle and
    // not from the yard being empty.
    auto parked = Park(9, 2);
    auto elsewhere = stage.Vehicle(10, 1000.0f, 2);
    const auto part = elsewhere->AvailableParts().front();
    const int jobsBefore = stage.Jobs().ForkliftJobs.Count();

    // A null reply marks the refusal; a successful take replies with the part itself.
    EXPECT_EQ(stage.Send(TakePartByCustomerCompletedHandler::TakePartByCustomerCompletedCommand(part)),
              nullptr);

    EXPECT_TRUE(stage.Stage.Logged("Customer tried to take part " + part->Name + " from vehicle " +
                                   part->VehicleName + ".  This vehicle does not exist in yard."));
    EXPECT_EQ(elsewhere->Parts.Count(), 2);
    EXPECT_EQ(parked->Parts.Count(), 2);
    EXPECT_EQ(stage.Jobs().ForkliftJobs.Count(), jobsBefore);
}

} // namespace
} // namespace App::Tests
