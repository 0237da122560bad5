/*
 * Checks the commands that enlarge the service area's fleet: buying forklifts and tow trucks
 * through their upgrades, levelling the area itself, adding crushers and taking parking spots.
 * Each case makes its own FleetTestStage, sets saved levels or scene crushers before Build, and
 * then sends commands through the stage's mediator. A command replies with the upgrade or spot it
 * changed, or with null when it is refused, and the tests compare this with the machines in
 * service, the levels, the money and the warnings. Forklifts and tow trucks follow the same
 * purchase rules, so one table of rows drives the shared tests.
 */
#include "game/model/jobs/Crusher.h"
#include "game/model/jobs/ForkLift.h"
#include "game/model/jobs/TowTruck.h"
#include "tests/game/rules/servicearea/FleetTestStage.h"

#include <gtest/gtest.h>

#include <functional>

namespace App::ServiceArea::Tests {
namespace {

using Names = std::vector<std::string>;

// The logger puts "W " in front of a warning, so this looks for a warning that begins with the
// given text. Callers can leave out the end of a message, such as the amounts after "cost".
bool Warned(const QuietLogger& logger, std::string_view start) {
    for (const auto& line : logger.Lines) {
        if (line.rfind(std::string("W ") + std::string(start), 0) == 0) {
            return true;
        }
    }
    return false;
}

// One row per kind of machine bought through its upgrade.
struct MachinePurchase {
    const char* Label;
    const char* Upgrade;
    // Each kind of machine has its own command type, so the row wraps the sending in a function
    // and the tests can treat all rows alike.
    std::function<EntityUpgrade*(FleetTestStage&, EntityUpgrade&)> Buy;
    std::function<int(const ServiceAreaState&)> InService;
};

// Neither of the two upgrades has a machine in service on a fresh stage, so the count starts at 0
// and a first purchase makes it 1.
std::vector<MachinePurchase> MachinePurchases() {
    return {
        {"forklift", "Forklift2",
         [](FleetTestStage& s, EntityUpgrade& u) {
             return s.Send(Commands::UpgradeForkliftHandler::UpgradeForkliftCommand(u));
         },
         [](const ServiceAreaState& state) { return state.ForkLifts.Count(); }},
        {"tow truck", "TowTruck1",
         [](FleetTestStage& s, EntityUpgrade& u) {
             return s.Send(Commands::UpgradeTowTruckHandler::UpgradeTowTruckCommand(u));
         },
         [](const ServiceAreaState& state) { return state.TowTrucks.Count(); }},
    };
}

TEST(FleetHandlersTest, TheFirstLevelOfAMachineUpgradePutsOneMachineIntoServiceAndLaterLevelsNone) {
    for (const auto& row : MachinePurchases()) {
        // A new stage for every row, so that money and machines from one purchase do not carry
        // over into the next.
        FleetTestStage stage;
        stage.Build();
        stage.SetMoney(1.0e6f);
        auto& upgrade = stage.Upgrade(row.Upgrade);

        const float firstPrice = upgrade.UpgradeCost();
        EXPECT_EQ(row.Buy(stage, upgrade), &upgrade) << row.Label;
        EXPECT_EQ(row.InService(*stage.State), 1) << row.Label;
        EXPECT_EQ(upgrade.CurrentLevel().Value(), 1) << row.Label;
        EXPECT_FLOAT_EQ(stage.Money(), 1.0e6f - firstPrice) << row.Label;

        // Read again because the upgrade now stands at level 1; the money left at the end must be
        // short by both prices together.
        const float secondPrice = upgrade.UpgradeCost();
        EXPECT_EQ(row.Buy(stage, upgrade), &upgrade) << row.Label;
        EXPECT_EQ(row.InService(*stage.State), 1) << row.Label;
        EXPECT_EQ(upgrade.CurrentLevel().Value(), 2) << row.Label;
        EXPECT_FLOAT_EQ(stage.Money(), 1.0e6f - firstPrice - secondPrice) << row.Label;
    }
}

TEST(FleetHandlersTest, TheBoughtMachineIsMadeFromItsOwnUpgrade) {
    FleetTestStage stage;
    stage.Build();
    stage.SetMoney(1.0e6f);
    stage.Send(Commands::UpgradeForkliftHandler::UpgradeForkliftCommand(stage.Upgrade("Forklift2")));
    stage.Send(Commands::UpgradeTowTruckHandler::UpgradeTowTruckCommand(stage.Upgrade("TowTruck1")));
    // Forklift2 is the second forklift configured, so its name shows that the machine was not
    // simply made from the first entry.
    EXPECT_EQ(stage.State->ForkLifts[0]->Name, "Forklift2");
    EXPECT_EQ(stage.State->TowTrucks[0]->Name, "TowTruck1");
}

TEST(FleetHandlersTest, AMachinePurchaseBeyondTheMoneyOrTheTopLevelIsRefusedBeforeAnythingChanges) {
    for (const auto& row : MachinePurchases()) {
        {
            FleetTestStage stage;
            stage.Build();
            auto& upgrade = stage.Upgrade(row.Upgrade);
            // One below the price: the refusal must leave the fleet, the level and the money as
            // they were.
            stage.SetMoney(upgrade.UpgradeCost() - 1.0f);
            const float money = stage.Money();
            EXPECT_EQ(row.Buy(stage, upgrade), nullptr) << row.Label;
            EXPECT_EQ(row.InService(*stage.State), 0) << row.Label;
            EXPECT_EQ(upgrade.CurrentLevel().Value(), 0) << row.Label;
            EXPECT_FLOAT_EQ(stage.Money(), money) << row.Label;
            EXPECT_TRUE(Warned(stage.Logger, "unable to purchase " + std::string(row.Upgrade) + ": cost"))
                << row.Label;
        }
        {
            FleetTestStage stage;
            // The stage configures both machines with five levels, so a saved level 5 is the top.
            // It has to be recorded before Build.
            stage.Saved(row.Upgrade, 5);
            stage.Build();
            stage.SetMoney(1.0e9f);
            auto& upgrade = stage.Upgrade(row.Upgrade);
            EXPECT_EQ(row.Buy(stage, upgrade), nullptr) << row.Label;
            // This one machine comes from the saved level, not from the refused purchase.
            EXPECT_EQ(row.InService(*stage.State), 1) << row.Label;
            EXPECT_EQ(upgrade.CurrentLevel().Value(), 5) << row.Label;
            EXPECT_FLOAT_EQ(stage.Money(), 1.0e9f) << row.Label;
            EXPECT_TRUE(Warned(stage.Logger, "unable to purchase " + std::string(row.Upgrade) +
                                                 ": already at its top level 5"))
                << row.Label;
        }
    }
}

TEST(FleetHandlersTest, TheServiceAreaUpgradeIsPaidAndLevelledAndRefusedWithoutTheMoney) {
    FleetTestStage stage;
    stage.Build();
    auto& upgrade = stage.Upgrade("ServiceArea");
    const float price = upgrade.UpgradeCost();

    // Half a unit too little is already refused, with nothing taken from the money.
    stage.SetMoney(price - 0.5f);
    EXPECT_EQ(stage.Send(Commands::UpgradeServiceAreaHandler::UpgradeServiceAreaCommand(upgrade)), nullptr);
    EXPECT_EQ(upgrade.CurrentLevel().Value(), 0);
    EXPECT_FLOAT_EQ(stage.Money(), price - 0.5f);

    // Exactly the price is enough, and leaves nothing.
    stage.SetMoney(price);
    EXPECT_EQ(stage.Send(Commands::UpgradeServiceAreaHandler::UpgradeServiceAreaCommand(upgrade)), &upgrade);
    EXPECT_EQ(upgrade.CurrentLevel().Value(), 1);
    EXPECT_FLOAT_EQ(stage.Money(), 0.0f);
    // This upgrade only raises its own level and brings no machine with it.
    EXPECT_TRUE(stage.State->ForkLifts.Empty());
    EXPECT_TRUE(stage.State->TowTrucks.Empty());
}

TEST(FleetHandlersTest, AddingACrusherPutsTheNextSceneCrusherToWorkAtLevelOneUntilNoneIsLeft) {
    FleetTestStage stage;
    stage.Build();
    auto& state = *stage.State;

    // The free crusher stands at level 0 too, but it already works.
    EXPECT_EQ(stage.Send(Commands::AddCrusherHandler::AddCrusherCommand{}), &stage.Upgrade("Crusher2"));
    EXPECT_EQ(stage.Upgrade("Crusher2").CurrentLevel().Value(), 1);
    // Ends the test if the second crusher is absent, since the next line indexes it.
    ASSERT_EQ(state.CrushersRx.Count(), 2);
    EXPECT_EQ(state.CrushersRx[1]->Name, "Crusher2");
    // The forklift jobs see both.
    EXPECT_EQ(state.Crushers().size(), 2u);
    EXPECT_EQ(state.Crushers()[1], state.CrushersRx[1]);

    // Crusher2 is now at level 1, and Crusher1 is still at level 0 but already working, so no
    // crusher is left to add.
    EXPECT_EQ(stage.Send(Commands::AddCrusherHandler::AddCrusherCommand{}), nullptr);
    EXPECT_EQ(stage.Logger.Lines,
              Names{"W tried to add new crusher but no crusher upgrades with level 0 found"});
    EXPECT_EQ(state.CrushersRx.Count(), 2);
}

TEST(FleetHandlersTest, ACrusherUpgradeWithoutItsSceneCrusherIsLeftUnbought) {
    FleetTestStage stage;
    // Both crusher upgrades stay configured, but the scene holds only the first crusher. The
    // upgrade must not be levelled when there is nothing to put to work.
    stage.SceneCrushers = {"Crusher1"};
    stage.Build();
    EXPECT_EQ(stage.Send(Commands::AddCrusherHandler::AddCrusherCommand{}), nullptr);
    EXPECT_EQ(stage.Logger.Lines,
              Names{"W tried to add new crusher but the scene has no crusher named Crusher2"});
    EXPECT_EQ(stage.Upgrade("Crusher2").CurrentLevel().Value(), 0);
    EXPECT_EQ(stage.State->CrushersRx.Count(), 1);
}

TEST(FleetHandlersTest, ASavedSecondCrusherWorksBesideTheOneAddedLater) {
    FleetTestStage stage;
    stage.Saved("Crusher2", 1);
    stage.Build();
    // With Crusher2 saved as bought, Crusher1 is not given out for free and is the next one to
    // add.
    EXPECT_EQ(stage.Send(Commands::AddCrusherHandler::AddCrusherCommand{}), &stage.Upgrade("Crusher1"));
    EXPECT_EQ(stage.State->Crushers().size(), 2u);
    // Crushers stand in the order in which they entered service, so the saved Crusher2 comes
    // before Crusher1.
    EXPECT_EQ(stage.State->Crushers()[0]->Name, "Crusher2");
    EXPECT_EQ(stage.State->Crushers()[1]->Name, "Crusher1");
}

TEST(FleetHandlersTest, EachMachineTakesTheNextEmptyServiceSpotForGoodUntilNoneIsLeft) {
    FleetTestStage stage;
    stage.Build();
    // A reference to the state's own list, so the loop compares the replies with the very spots
    // the state holds.
    const auto& spots = stage.State->ServiceAreaParkingSpots;
    for (int i = 0; i < 3; ++i) {
        auto* spot = stage.Send(Commands::TakeServiceParkingSpotHandler::TakeServiceParkingSpotCommand{});
        ASSERT_EQ(spot, spots[i]) << i;
        // Clearing this flag is what makes the next request move on to the following spot.
        EXPECT_FALSE(spot->Data.Empty);
    }
    EXPECT_TRUE(stage.Logger.Lines.empty());
    // The stage has three spots by default, so the fourth request finds none and is the first to
    // log a warning.
    EXPECT_EQ(stage.Send(Commands::TakeServiceParkingSpotHandler::TakeServiceParkingSpotCommand{}), nullptr);
    EXPECT_EQ(stage.Logger.Lines, Names{"W No Service parking available"});
}

} // namespace
} // namespace App::ServiceArea::Tests
