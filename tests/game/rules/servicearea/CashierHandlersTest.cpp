/*
 * Checks the two commands that bring checkout desks into service: buying a desk upgrade, which
 * costs money and raises a level, and hiring a desk, which does neither. A test first sets the
 * scene's desks, the saved levels and whether the first desk already works, and only then calls
 * Build, which makes everything from these settings. After that it sends commands through the
 * mediator and compares the reply with the lists of working and free desks, the levels, the money
 * and the logged warnings.
 */
#include "tests/game/rules/servicearea/FleetTestStage.h"

#include <gtest/gtest.h>

namespace App::ServiceArea::Tests {
namespace {

using Names = std::vector<std::string>;
using Commands::AddCheckoutCashierHandler;
using Commands::UpgradeCashierHandler;

// A template because the working and the free desks are kept in different kinds of list; it needs
// only iteration and elements that point to a desk.
template <class T>
Names NamesOf(const T& desks) {
    Names names;
    for (const auto& desk : desks) {
        names.push_back(desk->Name);
    }
    return names;
}

class CashierHandlersTest : public ::testing::Test {
protected:
    // Replies with the upgrade that was actually levelled, which can be another than the one asked
    // for, or with null when the purchase is refused.
    EntityUpgrade* Buy(std::string_view name) {
        return stage.Send(UpgradeCashierHandler::UpgradeCashierCommand(stage.Upgrade(name)));
    }
    int Level(std::string_view name) { return stage.Upgrade(name).CurrentLevel().Value(); }
    Names InService() { return NamesOf(stage.Junkyard->Cashiers); }
    Names Free() { return NamesOf(stage.Junkyard->AvailableCashiers); }

    FleetTestStage stage;
};

TEST_F(CashierHandlersTest, EachFirstPurchaseHiresTheNextDeskAndPaysForItsLevel) {
    stage.Build();
    stage.SetMoney(1.0e6f);
    float money = stage.Money();
    for (const char* name : {"Cashier2", "Cashier3"}) {
        // The price has to be read before buying, since the purchase raises the level it belongs
        // to.
        const float price = stage.Upgrade(name).UpgradeCost();
        EXPECT_EQ(Buy(name), &stage.Upgrade(name)) << name;
        EXPECT_EQ(Level(name), 1) << name;
        money -= price;
        EXPECT_FLOAT_EQ(stage.Money(), money) << name;
    }
    EXPECT_EQ(InService(), (Names{"Cashier1", "Cashier2", "Cashier3"}));
    EXPECT_TRUE(Free().empty());

    // A later level only makes the desk better.
    EXPECT_EQ(Buy("Cashier2"), &stage.Upgrade("Cashier2"));
    EXPECT_EQ(Level("Cashier2"), 2);
    EXPECT_EQ(InService().size(), 3u);
}

TEST_F(CashierHandlersTest, BuyingTheDeskThatAlreadyWorksForFreeLevelsItWithoutHiring) {
    stage.Build();
    stage.SetMoney(1.0e6f);
    // Cashier1 is in service at level 0, so even its first purchase must not take a desk from the
    // free list.
    EXPECT_EQ(Buy("Cashier1"), &stage.Upgrade("Cashier1"));
    EXPECT_EQ(Level("Cashier1"), 1);
    EXPECT_EQ(InService(), Names{"Cashier1"});
    EXPECT_EQ(Free(), (Names{"Cashier2", "Cashier3"}));
}

TEST_F(CashierHandlersTest, ADeskUpgradeWithoutAFreeDeskHiresAndLevelsTheFirstUnboughtDeskInstead) {
    stage.Desks = {"Cashier1", "Cashier2"};
    stage.Saved("Cashier1", 1);
    stage.Build();
    stage.SetMoney(1.0e6f);
    // Cashier2's price is the one to expect although Cashier3 is asked for: the scene has no third
    // desk, and Cashier2 is the first upgrade still at level 0.
    const float price = stage.Upgrade("Cashier2").UpgradeCost();

    EXPECT_EQ(Buy("Cashier3"), &stage.Upgrade("Cashier2"));
    EXPECT_EQ(InService(), (Names{"Cashier1", "Cashier2"}));
    // The level goes to the desk now working, so the save brings the same desks back.
    EXPECT_EQ(Level("Cashier2"), 1);
    EXPECT_EQ(Level("Cashier3"), 0);
    EXPECT_FLOAT_EQ(stage.Money(), 1.0e6f - price);
}

TEST_F(CashierHandlersTest, HiringRepliesWithTheUpgradeWhoseDeskJoined) {
    stage.Desks = {"Cashier1", "Cashier2"};
    // Leaves both desks free, so that the test decides the order in which they are hired.
    stage.FirstDeskInService = false;
    stage.Build();
    auto& mediator = stage.Mediator();

    EXPECT_EQ(mediator.Send(AddCheckoutCashierHandler::AddCheckoutCashierCommand(stage.Upgrade("Cashier2"))),
              &stage.Upgrade("Cashier2"));
    // Cashier3 has no desk here, so the choice falls on the first upgrade at level 0, Cashier1,
    // whose desk is still free.
    EXPECT_EQ(mediator.Send(AddCheckoutCashierHandler::AddCheckoutCashierCommand(stage.Upgrade("Cashier3"))),
              &stage.Upgrade("Cashier1"));
    EXPECT_EQ(InService(), (Names{"Cashier2", "Cashier1"}));
    // Hiring alone pays and raises nothing.
    EXPECT_EQ(Level("Cashier1"), 0);
    EXPECT_EQ(Level("Cashier2"), 0);

    // No desk left for the first unbought upgrade: nothing is hired, quietly.
    EXPECT_EQ(mediator.Send(AddCheckoutCashierHandler::AddCheckoutCashierCommand(stage.Upgrade("Cashier3"))),
              nullptr);
    EXPECT_TRUE(stage.Logger.Lines.empty());
}

TEST_F(CashierHandlersTest, WithEveryDeskUpgradeBoughtThereIsNoDeskToHire) {
    stage.Desks = {"Cashier1"};
    for (const char* name : {"Cashier1", "Cashier2", "Cashier3"}) {
        // With all three upgrades at level 1 there is no unbought one to fall back on, and this
        // case is logged as a warning.
        stage.Saved(name, 1);
    }
    stage.Build();
    EXPECT_EQ(stage.Send(AddCheckoutCashierHandler::AddCheckoutCashierCommand(stage.Upgrade("Cashier3"))),
              nullptr);
    EXPECT_EQ(stage.Logger.Lines,
              Names{"W no checkout cashier upgrade with level 0 to hire a desk for Cashier3"});
    EXPECT_EQ(InService(), Names{"Cashier1"});
}

TEST_F(CashierHandlersTest, AShortPurseOrTheTopLevelRefusesBeforeADeskIsHired) {
    // Level 4 is the top level of this upgrade, so no sum of money can buy another.
    stage.Saved("Cashier3", 4);
    stage.Build();
    stage.SetMoney(stage.Upgrade("Cashier2").UpgradeCost() - 1.0f);
    EXPECT_EQ(Buy("Cashier2"), nullptr);
    EXPECT_EQ(Level("Cashier2"), 0);
    EXPECT_EQ(Free(), (Names{"Cashier2", "Cashier3"}));

    stage.SetMoney(1.0e9f);
    EXPECT_EQ(Buy("Cashier3"), nullptr);
    EXPECT_EQ(Level("Cashier3"), 4);
    EXPECT_FLOAT_EQ(stage.Money(), 1.0e9f);
    EXPECT_EQ(InService(), Names{"Cashier1"});
    ASSERT_EQ(stage.Logger.Lines.size(), 2u);
    // A search from position 0 that returns 0 means the line starts with this text; the amounts
    // after it are left open.
    EXPECT_EQ(stage.Logger.Lines[0].rfind("W unable to purchase Cashier2: cost", 0), 0u)
        << stage.Logger.Lines[0];
    EXPECT_EQ(stage.Logger.Lines[1], "W unable to purchase Cashier3: already at its top level 4");
}

} // namespace
} // namespace App::ServiceArea::Tests
