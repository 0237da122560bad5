/*
 * Sends parts shop commands and checks the reply together with money, income, storage, queue and
 * hired desks. Refused part commands sit in a table: an entry sets up its own situation on a fresh
 * stage and reports whether something wrongly succeeded, while one shared test body checks the
 * warning and the books. The remaining tests cover selling, scrapping and the hiring of desks, the
 * latter both by direct command and through the purchase on the upgrade, which ends in the same
 * hiring.
 */
#include "game/model/places/Cashier.h"
#include "game/rules/partsshop/AddPartsShopCashierHandler.h"
#include "game/rules/partsshop/BuyPartHandler.h"
#include "game/rules/partsshop/CancelTakePartHandler.h"
#include "game/rules/partsshop/ScrapPartHandler.h"
#include "game/rules/partsshop/TakePartByPlayerCompletedHandler.h"
#include "game/rules/partsshop/TakePartByPlayerStartHandler.h"
#include "game/rules/partsshop/UpgradePartsShopCashierHandler.h"
#include "game/rules/partsshop/UpgradePartsShopHandler.h"
#include "tests/game/rules/partsshop/PartsShopTestStage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace App::Tests {
namespace {

namespace Commands = PartsShop::Commands;
using Commands::AddPartsShopCashierHandler;
using Commands::BuyPartHandler;
using Commands::CancelTakePartHandler;
using Commands::ScrapPartHandler;
using Commands::TakePartByPlayerCompletedHandler;
using Commands::TakePartByPlayerStartHandler;
using Commands::UpgradePartsShopCashierHandler;
using Commands::UpgradePartsShopHandler;

// Commands about a part that the department does not hold the way the command needs: each is refused
// with a warning and changes neither the money, the storage nor the queue.
struct RefusedPartCase {
    // Appears in failure messages and, with its spaces replaced, as the test's name. It therefore
    // has to be unique in the table and made of letters, digits and spaces.
    const char* Name;
    // Sets up the case and sends the command. It returns true if the command was accepted or if
    // something changed that should have stayed, so false is the passing result.
    std::function<bool(PartsShopTestStage&)> Send;
    const char* Logged;
};

// The ids 901 to 905 keep the parts of the cases apart from part 800, which the test body puts in
// storage beforehand.
const RefusedPartCase kRefusedPartCases[] = {
    {"sell a part that is not stored",
     [](PartsShopTestStage& s) {
         // The part exists but was never added to storage, so there is nothing to sell.
         return s.Send(BuyPartHandler::BuyPartCommand(s.LoosePart("Hood", 30.0f, 901)));
     },
     "unable to sell part Hood"},
    {"sell the same part twice",
     [](PartsShopTestStage& s) {
         // The first sale is a valid one. The money is read after it, so that a difference can
         // only come from the second sale.
         auto part = s.StoredPart("Hood", 30.0f, 902);
         s.Send(BuyPartHandler::BuyPartCommand(part));
         const float money = s.Money();
         const bool second = s.Send(BuyPartHandler::BuyPartCommand(part));
         return second || s.Money() != money;
     },
     "unable to sell part Hood"},
    {"sell no part", [](PartsShopTestStage& s) { return s.Send(BuyPartHandler::BuyPartCommand(nullptr)); },
     "unable to sell part (none)"},
    {"scrap a part that is not stored",
     [](PartsShopTestStage& s) {
         // A Door1 with id 903 is sent while a Door1 with id 800 is in storage. The refusal shows
         // that a matching name is not enough; it has to be this part.
         return s.Send(ScrapPartHandler::ScrapPartCommand(s.LoosePart("Door1", 30.0f, 903)));
     },
     "unable to scrap part Door1"},
    {"cancel a part that is not queued",
     [](PartsShopTestStage& s) {
         // The part sits in storage and is held by a customer, but is not in the picking queue. A
         // cancel that freed it before looking at the queue would take it from that customer.
         auto part = s.StoredPart("Door2", 30.0f, 904);
         part->TakenByCustomer.Set(true);
         const bool reply = s.Send(CancelTakePartHandler::CancelTakePartCommand(part));
         // A part held by someone else stays held.
         return reply || !part->TakenByCustomer.Value();
     },
     "unable to cancel taking part Door2"},
    {"queue a part twice",
     [](PartsShopTestStage& s) {
         auto part = s.LoosePart("Hood", 30.0f, 905);
         // Added straight to the queue, so that the command below is the first one sent and the
         // refusal can only come from the part being there already.
         s.Shop().PickingParts.Add(part);
         const bool reply = s.Send(TakePartByPlayerStartHandler::TakePartByPlayerStartCommand(part));
         return reply || s.Shop().PickingParts.Count() != 1;
     },
     "unable to queue part Hood"},
};

// Adds nothing to the base class; it ties the parameter type to the test below.
class RefusedPartTest : public ::testing::TestWithParam<RefusedPartCase> {};

TEST_P(RefusedPartTest, IsRefusedAndChangesNothing) {
    const auto& testCase = GetParam();
    PartsShopTestStage stage;
    // Gives the storage something to lose: a refused command that removed the wrong part would
    // lower the count from 1 to 0.
    stage.StoredPart("Door1", 12.0f, 800);
    const float money = stage.Money();
    const int storedBefore = stage.Shop().PartStorage().TotalItems.Value();

    EXPECT_FALSE(testCase.Send(stage)) << testCase.Name;
    EXPECT_TRUE(stage.Stage.Logged(testCase.Logged)) << testCase.Name;
    const int sold = stage.Shop().PartsShopPartsSold.Value();
    // Only the case that sells once first may have paid, and only once.
    EXPECT_LE(sold, 1) << testCase.Name;
    // The case with a valid first sale is left out here, because it has rightly been paid and
    // compares the money itself. Storage is checked with at least, since a case may add a part of
    // its own: the cancel case goes from 1 to 2.
    if (sold == 0) {
        EXPECT_FLOAT_EQ(stage.Money(), money) << testCase.Name;
        EXPECT_FLOAT_EQ(stage.Shop().PartsDepartmentIncome(), 0.0f) << testCase.Name;
        EXPECT_GE(stage.Shop().PartStorage().TotalItems.Value(), storedBefore) << testCase.Name;
    }
}

INSTANTIATE_TEST_SUITE_P(PartsShopHandlers, RefusedPartTest, ::testing::ValuesIn(kRefusedPartCases),
                         [](const auto& info) {
                             // Test names may not contain spaces, so "sell no part" becomes
                             // "sell_no_part".
                             std::string name = info.param.Name;
                             for (char& c : name) {
                                 if (c == ' ') {
                                     c = '_';
                                 }
                             }
                             return name;
                         });

TEST(PartsShopHandlersTest, SellingAStoredPartPaysItsValueOnce) {
    PartsShopTestStage stage;
    auto& shop = stage.Shop();
    auto part = stage.StoredPart("Hood", 37.5f, 810);
    // A second part stays behind to show that the sale removes one part and not the whole stock.
    stage.StoredPart("Door1", 11.0f, 811);
    const float money = stage.Money();

    EXPECT_TRUE(stage.Send(BuyPartHandler::BuyPartCommand(part)));
    EXPECT_FLOAT_EQ(stage.Money(), money + 37.5f);
    EXPECT_FLOAT_EQ(shop.PartsDepartmentIncome(), 37.5f);
    EXPECT_EQ(shop.PartsShopPartsSold.Value(), 1);
    EXPECT_FALSE(shop.IsStored(part));
    EXPECT_EQ(shop.PartStorage().TotalItems.Value(), 1);
    EXPECT_EQ(shop.NumberOfTotalPartsOwned.Value(), 1);
}

// Scrapping removes the part just as a sale does, but must leave the money, the department's
// income and the number of sold parts alone.
TEST(PartsShopHandlersTest, ScrappingAStoredPartPaysNothing) {
    PartsShopTestStage stage;
    auto& shop = stage.Shop();
    auto part = stage.StoredPart("Hood", 37.5f, 820);
    const float money = stage.Money();

    EXPECT_TRUE(stage.Send(ScrapPartHandler::ScrapPartCommand(part)));
    EXPECT_FLOAT_EQ(stage.Money(), money);
    EXPECT_FLOAT_EQ(shop.PartsDepartmentIncome(), 0.0f);
    EXPECT_EQ(shop.PartsShopPartsSold.Value(), 0);
    EXPECT_EQ(shop.PartStorage().TotalItems.Value(), 0);
}

// The command either names a desk's upgrade or passes null to have one chosen. It replies with the
// upgrade it hired for, or null if it hired nobody.
TEST(PartsShopHandlersTest, AddCashierHiresTheNamedDeskOrTheFirstNotYetBought) {
    struct Case {
        const char* Name;
        bool GiveUpgrade;
        bool DeskAlreadyHired;
        bool ExpectHire;
    };
    const Case cases[] = {
        {"the named desk", true, false, true},
        {"no upgrade given: the first desk at level 0", false, false, true},
        {"the only desk already works", true, true, false},
        {"no upgrade given and no desk left", false, true, false},
    };
    for (const auto& testCase : cases) {
        // A new stage for each case keeps a desk hired in one from being missing in the next.
        PartsShopTestStage stage;
        auto& shop = stage.Shop();
        auto& cashier = stage.Upgrade("PartsCashier1");
        // Brings the stage to the state after a purchase: the desk is hired and its level is 1.
        // The level is set by hand because a desk at level 0 counts as not yet bought when no
        // upgrade is given.
        if (testCase.DeskAlreadyHired) {
            stage.Send(AddPartsShopCashierHandler::AddPartsShopCashierCommand(&cashier));
            cashier.RestoreLevel(1);
        }
        auto* reply = stage.Send(AddPartsShopCashierHandler::AddPartsShopCashierCommand(
            testCase.GiveUpgrade ? &cashier : nullptr));

        EXPECT_EQ(reply, testCase.ExpectHire ? &cashier : nullptr) << testCase.Name;
        // One desk works at the end of all four cases, hired either just now or beforehand, so a
        // refusal must not add a second one.
        ASSERT_EQ(shop.Cashiers.Count(), 1) << testCase.Name;
        EXPECT_EQ(shop.Cashiers.At(0)->Name, "PartsCashier1") << testCase.Name;
        EXPECT_TRUE(shop.AvailableCashiers.empty()) << testCase.Name;
    }
}

TEST(PartsShopHandlersTest, OpeningTheDepartmentHiresItsFirstDeskFree) {
    PartsShopTestStage stage;
    auto& department = stage.Upgrade("PartsDepartment");
    auto& cashier = stage.Upgrade("PartsCashier1");
    const float money = stage.Money();
    // Read before the purchase, because the cost may differ once the level has gone up.
    const float price = department.UpgradeCost();

    // The purchase the department screen starts.
    EXPECT_TRUE(department.Upgrade());

    EXPECT_EQ(department.CurrentLevel().Value(), 1);
    EXPECT_EQ(cashier.CurrentLevel().Value(), 1);
    // Just the department's price is paid, although the cashier's level rose from 0 to 1 as well.
    EXPECT_FLOAT_EQ(stage.Money(), money - price);
    ASSERT_EQ(stage.Shop().Cashiers.Count(), 1);
    EXPECT_EQ(stage.Shop().Cashiers.At(0)->Name, "PartsCashier1");

    // A second level of the department hires nobody.
    stage.Get<StageState>().Money.Set(1.0e7f);
    EXPECT_TRUE(department.Upgrade());
    EXPECT_EQ(department.CurrentLevel().Value(), 2);
    EXPECT_EQ(cashier.CurrentLevel().Value(), 1);
    EXPECT_EQ(stage.Shop().Cashiers.Count(), 1);
}

// The cashier upgrade exists but the scene has no desk for it. Opening goes through all the same
// and warns, and the cashier stays at level 0 because nobody was hired.
TEST(PartsShopHandlersTest, OpeningADepartmentWithoutAFreeDeskStillOpensIt) {
    RulesSceneLayout layout;
    layout.PartsDesks = 0;
    PartsShopTestStage stage({}, layout);
    auto& department = stage.Upgrade("PartsDepartment");

    // The command is sent directly and replies with the address of the upgrade it raised.
    EXPECT_EQ(stage.Send(UpgradePartsShopHandler::UpgradePartsShopCommand(department)), &department);
    EXPECT_EQ(department.CurrentLevel().Value(), 1);
    EXPECT_EQ(stage.Upgrade("PartsCashier1").CurrentLevel().Value(), 0);
    EXPECT_TRUE(stage.Shop().Cashiers.Empty());
    EXPECT_TRUE(stage.Stage.Logged("opens without a cashier"));
}

TEST(PartsShopHandlersTest, BuyingADeskHiresItOnceThenOnlyRaisesItsLevel) {
    PartsShopTestStage stage;
    auto& cashier = stage.Upgrade("PartsCashier1");
    stage.Get<StageState>().Money.Set(1.0e7f);

    EXPECT_TRUE(cashier.Upgrade());
    EXPECT_EQ(cashier.CurrentLevel().Value(), 1);
    EXPECT_EQ(stage.Shop().Cashiers.Count(), 1);

    // The desk is already at level 1, so this command has to raise the level without adding a
    // second cashier.
    EXPECT_EQ(stage.Send(UpgradePartsShopCashierHandler::UpgradePartsShopCashierCommand(cashier)), &cashier);
    EXPECT_EQ(cashier.CurrentLevel().Value(), 2);
    EXPECT_EQ(stage.Shop().Cashiers.Count(), 1);
}

TEST(PartsShopHandlersTest, APurchaseTheMoneyDoesNotCoverHiresNobody) {
    for (const char* name : {"PartsDepartment", "PartsCashier1"}) {
        PartsShopTestStage stage;
        auto& upgrade = stage.Upgrade(name);
        // One below the price is the closest whole amount that must still be refused.
        stage.Get<StageState>().Money.Set(upgrade.UpgradeCost() - 1.0f);

        EXPECT_FALSE(upgrade.Upgrade()) << name;
        EXPECT_EQ(upgrade.CurrentLevel().Value(), 0) << name;
        EXPECT_EQ(stage.Upgrade("PartsCashier1").CurrentLevel().Value(), 0) << name;
        EXPECT_TRUE(stage.Shop().Cashiers.Empty()) << name;
        // The level has not changed, so the cost is still the same and the expression gives the
        // starting balance again.
        EXPECT_FLOAT_EQ(stage.Money(), upgrade.UpgradeCost() - 1.0f) << name;
    }
}

} // namespace
} // namespace App::Tests
