/*
 * Tests the people and places around the yard: customers, cashiers, barn find offers, parking
 * spots and unloading areas. Most objects come from factories on a shared EntityStage, whose
 * upgrades can be raised after creation to show that existing objects follow them. Customers
 * depend on chance, so their test scripts the random draws in advance and then checks that none is
 * left over. The script must therefore match the order and the number of draws in the factory.
 */
#include "game/model/places/ServiceAreaParking.h"
#include "game/model/places/YardSpot.h"
#include "game/records/VehiclePartSD.h"
#include "tests/game/model/vehicles/EntityTestSupport.h"

namespace AppData::Entities::Tests {
namespace {

TEST(PartsShopVisit, ChanceFollowsTheStorageAndTheCrowd) {
    struct Case {
        int containers, items, shoppers;
        float chance;
    };
    // Row one fits 16 items to a container: 8 of 32 is 0.25. In row two the full storage gives 1 +
    // 0.5, which is capped at 1, so the result is 75. An empty storage gives 0 outright; the added
    // 0.5 does not count there.
    const Case cases[] = {
        {2, 8, 16, 28.125f}, // (0.25 + 0.5) x 0.5 x 75
        {2, 32, 0, 75.0f},   // a full storage and nobody there
        {2, 0, 0, 0.0f},     // nothing to buy
        {0, 8, 0, 0.0f},     // no storage at all
        {1, 40, 0, 75.0f},   // more than fits is still at most the top chance
        {1, 1, 40, 0.0f},    // a crowd beyond the capacity keeps everyone away
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(Customer::VisitPartsShopChance(c.containers, c.items, c.shoppers), c.chance)
            << c.containers << " " << c.items << " " << c.shoppers;
    }
}

class PlacesTest : public ::testing::Test {
protected:
    EntityStage Stage;
};

TEST_F(PlacesTest, CustomersComeByCarWhenTheirLotHasRoom) {
    Stage.Container();
    // Stocks the shop before any customer is made, because the chance of a visit depends on the
    // stored parts. With this stock a draw of 10 leads to a visit, while 80 lies above the top
    // chance of 75.
    auto& storage = Stage.Get<PartsStorage>();
    Stage.RaiseLevel("PartsDepartment");
    App::Save::VehiclePartSD record{ItemConditionType::Good, 1, "Door1", 0.0f, 20.0f, 0, std::nullopt};
    for (int i = 0; i < 32; ++i) {
        ASSERT_TRUE(storage.AddItem(
            Stage.Get<VehiclePart::Factory>().CreateStoredPart(Stage.Door, Stage.Settings, record)));
    }
    auto& draws = Stage.Random.Script();
    auto& factory = Stage.Get<Customer::Factory>();
    struct Case {
        const char* what;
        bool freeSpots, shopSpots;
        int carDraw, parts;
        float visitDraw;
        bool hasVehicle, partsShop;
    };
    // Car draws of 74 and 75 mark the two sides of the limit for coming by car. In the third row
    // the yard lot is full, so the customer drives to the shop's lot without a car draw. In the
    // last row the same visit draw of 10 leads nowhere, as the shop has no room either.
    const Case cases[] = {
        {"by car to the yard", true, true, 74, 4, 80.0f, true, false},
        {"on foot", true, true, 75, 1, 80.0f, false, false},
        {"to the department", false, true, 99, 2, 10.0f, true, true},
        {"both lots full", false, false, 0, 3, 10.0f, false, false},
    };
    for (const auto& c : cases) {
        Stage.Yard.FreeSpots = c.freeSpots;
        Stage.Yard.PartsShopFreeSpots = c.shopSpots;
        if (c.freeSpots) {
            draws.PushWhole(c.carDraw); // no draw without room on the lot
        }
        draws.PushWhole(c.parts);
        // The table holds percentages, while the scripted fraction runs from 0 to 1: 80 becomes
        // 0.8.
        draws.PushFraction(c.visitDraw / 100.0f);
        if (c.hasVehicle) {
            // Colour, then the spawn point.
            for (float t : {0.25f, 0.5f, 0.75f}) {
                draws.PushFraction(t);
            }
            // Picks index 1 of the traffic points, which the spawn position is compared with
            // below.
            draws.PushWhole(1);
        }
        auto customer = factory.Create();
        EXPECT_EQ(customer->HasVehicle, c.hasVehicle) << c.what;
        EXPECT_EQ(customer->PartsShop, c.partsShop) << c.what;
        EXPECT_EQ(customer->PartsToBuy, c.parts) << c.what;
        // Stops the test on a mismatch, because the block below dereferences the vehicle.
        ASSERT_EQ(customer->CustomerVehicle != nullptr, c.hasVehicle) << c.what;
        if (c.hasVehicle) {
            EXPECT_EQ(customer->CustomerVehicle->PartsShop, c.partsShop);
            EXPECT_EQ(customer->CustomerVehicle->Color, (engine::math::Color{0.25f, 0.5f, 0.75f, 1.0f}));
            EXPECT_EQ(customer->CustomerVehicle->SpawnPosition, Stage.Traffic.Points[1]);
            EXPECT_NE(customer->CustomerVehicle->Id, customer->Id);
        }
        // A leftover draw means the factory drew less often than scripted, and it would also shift
        // the values of the next row.
        EXPECT_EQ(draws.PendingWholes() + draws.PendingFractions(), 0u) << c.what;
    }
}

TEST_F(PlacesTest, ACashierFollowsItsDeskUpgrade) {
    auto& desk = Stage.NewTransform("Desk");
    auto& lineStart = Stage.NewTransform("LineStart");
    auto& upgrade = Stage.Upgrades.Upgrade("PartsCashier1");
    auto cashier = Stage.Get<Cashier::Factory>().Create(desk, lineStart, upgrade);
    ASSERT_NE(cashier, nullptr);
    EXPECT_EQ(cashier->Name, "PartsCashier1");
    EXPECT_EQ(&cashier->Desk, &desk);
    EXPECT_NE(cashier->Id(), 0);
    // Speed value 1 at level 0: the slowest service.
    EXPECT_FLOAT_EQ(cashier->TotalSpeed, 10.0f);
    EXPECT_FLOAT_EQ(cashier->SpeedSeconds(), 10.0f);
    EXPECT_FLOAT_EQ(cashier->TotalBartering, 0.0f);
    Stage.RaiseLevel("PartsCashier1", 2);
    // Level 2 is worth 1.25, so the service time falls from 10 to 20 - 12.5 = 7.5 seconds on the
    // existing cashier.
    EXPECT_FLOAT_EQ(cashier->TotalSpeed, 20.0f - 10.0f * 1.25f);
    EXPECT_FLOAT_EQ(cashier->TotalBartering, 0.2f);

    ASSERT_EQ(Stage.StraightLines.Made.size(), 1u);
    // The queue begins at the line start transform and not at the desk.
    EXPECT_EQ(Stage.StraightLines.Made[0]->At, &lineStart);
    // The first customer stands at the start and the next one unit further along x. The end of the
    // line is the next free place, so two customers put it at 2.
    EXPECT_EQ(cashier->EnterCustomerLine(5), glm::vec3(0.0f));
    EXPECT_EQ(cashier->EnterCustomerLine(6), glm::vec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(cashier->CustomerLineLength(), 2);
    EXPECT_EQ(cashier->WorldPositionEndOfLine().Value(), glm::vec3(2.0f, 0.0f, 0.0f));
    cashier->ExitCustomerLine(5);
    EXPECT_FALSE(cashier->IsCustomerWaitingInLineById(5));

    // Seconds are 20 - 10 x value, held between 5 and 10: 0.7 would give 13 and becomes 10, 1.2
    // gives 8, and 3.0 would give -10 and becomes 5.
    struct Case {
        float value, seconds;
    };
    for (const Case& c : {Case{0.7f, 10.0f}, Case{1.2f, 8.0f}, Case{1.5f, 5.0f}, Case{3.0f, 5.0f}}) {
        EXPECT_FLOAT_EQ(Cashier::CalcTotalSpeed(c.value), c.seconds) << c.value;
    }
}

TEST_F(PlacesTest, ACashierUpgradeWithoutSpeedOrBarteringMakesNoCashier) {
    auto& desk = Stage.NewTransform("Desk");
    // An existing upgrade that lacks the properties a cashier needs. The factory answers with null
    // and an error line, and it makes no queue.
    auto& upgrade = Stage.Upgrades.Upgrade("PartsStorage");
    EXPECT_EQ(Stage.Get<Cashier::Factory>().Create(desk, desk, upgrade), nullptr);
    EXPECT_THAT(Stage.Upgrades.Logger.Lines,
                ::testing::Contains(::testing::HasSubstr("E Cashier PartsStorage")));
    EXPECT_TRUE(Stage.StraightLines.Made.empty());
}

TEST_F(PlacesTest, BarnFindOffersCarryABarnFindVehicleAndFollowHelpingHand) {
    // Set before the offer is created, so that the factory finds a vehicle of the barn find
    // category to choose.
    Stage.Sedan->Category = App::Save::JunkVehicleCategory::BarnFind;
    Stage.Sedan->Name = "Roadster";
    auto offer = Stage.Get<BarnFindAD::Factory>().Create();
    ASSERT_NE(offer->JunkVehicle, nullptr);
    EXPECT_NE(dynamic_cast<BarnFindJunkVehicle*>(offer->JunkVehicle.get()), nullptr);
    EXPECT_EQ(offer->JunkVehicle->DisplayName, "Barn Roadster");
    EXPECT_EQ(offer->State.Value(), BarnFindType::Enroute);
    EXPECT_FALSE(offer->RewardVideo);
    EXPECT_FLOAT_EQ(offer->TravelSpeed.Value(), 10.0f);
    Stage.RaiseLevel("HelpingHand"); // 0.5
    // The offer made before the upgrade speeds up too: 10 x (1 + 0.5) = 15.
    EXPECT_FLOAT_EQ(offer->TravelSpeed.Value(), 15.0f);
    EXPECT_NE(Stage.Get<BarnFindAD::Factory>().Create()->Id, offer->Id);
}

TEST_F(PlacesTest, SpotsAndAreasTakeTheirPlaceAndIds) {
    auto spot =
        Stage.Get<ParkingSpot::Factory>().Create(ParkingSpotType::PartsShop, 2, glm::vec3(1.0f, 0.0f, 3.0f));
    auto other = Stage.Get<ParkingSpot::Factory>().Create(ParkingSpotType::Core, 0, glm::vec3(0.0f));
    EXPECT_EQ(spot->Type, ParkingSpotType::PartsShop);
    EXPECT_EQ(spot->Level, 2);
    EXPECT_EQ(spot->Position, glm::vec3(1.0f, 0.0f, 3.0f));
    EXPECT_NE(spot->Id, other->Id);

    auto area = Stage.Get<UnloadingArea::Factory>().Create(glm::vec3(5.0f), glm::vec3(6.0f), 3);
    // An unloading area keeps the id it is given, whereas the parking spots above receive distinct
    // ids of their own.
    EXPECT_EQ(area->Id, 3);
    EXPECT_EQ(area->TowTruckPosition, glm::vec3(5.0f));
    EXPECT_EQ(area->ForkLiftPosition, glm::vec3(6.0f));

    YardSpot yard;
    EXPECT_EQ(yard.JunkVehicle, nullptr);
    ServiceAreaParking parking;
    EXPECT_TRUE(parking.Empty);
}

} // namespace
} // namespace AppData::Entities::Tests
