/*
 * Checks the tool rental's commands one by one: that each has its handler, what a new shop offer
 * looks like, when a buy goes through, and which moves between shop, storage and customers are
 * allowed. The buying and moving rules run as tables, where a row sets up the stage, one call on
 * the tool does the work, and counts, money and income are compared with values read just before
 * it. A refused command has to leave those values as they were and log its warning.
 */
#include "game/model/assets/ToolRentalSO.h"
#include "game/rules/toolrental/AddToolRentalCashierHandler.h"
#include "game/rules/toolrental/BuyToolHandler.h"
#include "game/rules/toolrental/RentToolHandler.h"
#include "game/rules/toolrental/ReturnToolHandler.h"
#include "game/rules/toolrental/ScrapToolHandler.h"
#include "game/rules/toolrental/ToolLookup.h"
#include "game/rules/toolrental/UpgradeToolCashierHandler.h"
#include "game/rules/toolrental/UpgradeToolRentalHandler.h"
#include "game/rules/toolrental/UseToolHandler.h"
#include "tests/game/rules/toolrental/ToolRentalTestStage.h"

#include "engine/mediator/Mediator.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>

namespace App::ToolRental::Tests {
namespace {

using namespace App::ToolRental::Commands;

// The lookup goes by the command's type, so a command bound to a different handler shows up as a
// wrong name.
TEST(ToolRentalHandlersTest, EveryCommandReachesItsNamedHandler) {
    ToolRentalTestStage rental;
    auto& mediator = rental.Stage.Get<engine::mediator::Mediator>();
    const std::vector<std::pair<std::string_view, std::string_view>> handlers = {
        {mediator.HandlerName<AddToolRentalCashierHandler::AddToolRentalCashierCommand>(),
         "App.ToolRental.Commands.AddToolRentalCashierHandler"},
        {mediator.HandlerName<UpgradeToolRentalHandler::UpgradeToolRentalCommand>(),
         "App.ToolRental.Commands.UpgradeToolRentalHandler"},
        {mediator.HandlerName<UpgradeToolCashierHandler::UpgradeToolCashierCommand>(),
         "App.ToolRental.Commands.UpgradeToolCashierHandler"},
        {mediator.HandlerName<RefreshToolShopHandler::RefreshToolShopCommand>(),
         "App.ToolRental.Commands.RefreshToolShopHandler"},
        {mediator.HandlerName<BuyToolHandler::BuyToolCommand>(), "App.ToolRental.Commands.BuyToolHandler"},
        {mediator.HandlerName<RentToolHandler::RentToolCommand>(), "App.ToolRental.Commands.RentToolHandler"},
        {mediator.HandlerName<ReturnToolHandler::ReturnToolCommand>(),
         "App.ToolRental.Commands.ReturnToolHandler"},
        {mediator.HandlerName<ScrapToolHandler::ScrapToolCommand>(),
         "App.ToolRental.Commands.ScrapToolHandler"},
        {mediator.HandlerName<UseToolHandler::UseToolCommand>(), "App.ToolRental.Commands.UseToolHandler"},
    };
    for (const auto& [registered, expected] : handlers) {
        EXPECT_EQ(registered, expected);
    }
}

TEST(ToolRentalStateTest, StartsEmptyWithRoomAndTheDeskFree) {
    ToolRentalTestStage rental;
    auto& state = rental.State();
    EXPECT_TRUE(state.ToolShop().Empty());
    EXPECT_TRUE(state.Rented.Empty());
    EXPECT_EQ(rental.Owned(), 0);
    EXPECT_EQ(state.ToolStorage().TotalCapacity.Value(), 16);
    EXPECT_TRUE(state.CanAddStorageItem.Value());
    EXPECT_TRUE(state.Cashiers.Empty());
    // The scene's desk waits in this list until it is hired, so an empty list of working cashiers
    // does not mean that the scene has none.
    ASSERT_EQ(state.AvailableCashiers.size(), 1u);
    EXPECT_EQ(state.AvailableCashiers[0]->Name, "ToolCashier1");
    EXPECT_FLOAT_EQ(state.UpgradeProgress.Value(), 0.0f);
}

TEST(RefreshToolShopTest, OffersSeventeenSeparateToolsAndReplacesThemAll) {
    ToolRentalTestStage rental;
    const auto& blueprints = rental.Stage.Get<Blueprint::Stage1::IStageBP>().AllTools();
    ASSERT_EQ(blueprints.size(), 3u);

    const auto first = rental.Refresh();
    ASSERT_EQ(first.size(), 17u);
    // Counting the distinct pointers, ids and names shows that the tools differ although their
    // blueprints repeat.
    std::set<const Tool*> tools;
    std::set<std::int64_t> ids;
    std::set<std::string> names;
    for (const auto& tool : first) {
        tools.insert(tool.get());
        ids.insert(tool->Id);
        names.insert(tool->Name);
    }
    // Seventeen draws of three blueprints repeat some, yet each offer is a tool of its own.
    EXPECT_EQ(tools.size(), 17u);
    EXPECT_EQ(ids.size(), 17u);
    EXPECT_LE(names.size(), 3u);
    // The offer is not owned.
    EXPECT_EQ(rental.Owned(), 0);

    // The first list still holds its tools alive, so no tool of the new offer can reuse an old
    // address and the pointer check below is reliable.
    const auto second = rental.Refresh();
    ASSERT_EQ(second.size(), 17u);
    for (const auto& tool : second) {
        EXPECT_EQ(tools.count(tool.get()), 0u) << "a tool of the old offer is still on sale";
    }
}

// The storage's state before a buy: how many tools are stored and rented, its capacity and the money.
struct BuyCase {
    const char* Name;
    // Tools left in storage; together with the rented ones they are what the capacity is measured
    // against.
    int Stored;
    int Rented;
    // The upgrade's raw value, which need not be whole; the storage turns it into a number of
    // places.
    float Capacity;
    // Whether the money covers the price of 120: 1000 if so, otherwise 119, which is one short.
    bool Money;
    bool StillInShop;
    bool Bought;
    // Part of the line expected in the log when the buy is refused; empty in the rows where it
    // succeeds.
    const char* Warning;
    // GoogleTest finds this by name and prints the row's name on a failure in place of its raw
    // bytes.
    friend void PrintTo(const BuyCase& c, std::ostream* os) { *os << c.Name; }
};

class BuyToolTest : public ::testing::TestWithParam<BuyCase> {};

TEST_P(BuyToolTest, BuysOnlyAnOfferThatFitsAndIsPaidFor) {
    const BuyCase& c = GetParam();
    ToolRentalTestStage rental;
    // Stocking comes before the tight capacity and before the money is set: the set-up buys need
    // the stage's usual room, and Stock adds a large sum to the money.
    const auto stocked = rental.Stock(c.Stored + c.Rented);
    for (int i = 0; i < c.Rented; ++i) {
        ASSERT_TRUE(stocked[static_cast<std::size_t>(i)]->Rent());
    }
    rental.SetStorageCapacity(c.Capacity);
    const auto offer = rental.Refresh();
    // Holding the pointer keeps the tool alive and callable even after it is taken off the offer
    // below.
    ToolPtr tool = offer[0];
    if (!c.StillInShop) {
        // Bought a moment ago by someone else: a copy of the row's tool no longer on offer.
        rental.State().ToolShop().RemoveAt(0);
    }
    tool->PurchasePrice = 120.0f;
    const float money = c.Money ? 1000.0f : 119.0f;
    rental.SetMoney(money);
    // Read after stocking, because the set-up purchases have already lowered the income.
    const float income = rental.Income();
    // Counted after the possible removal above, so a refused buy has to leave exactly this number.
    const int shop = rental.State().ToolShop().Count();

    EXPECT_EQ(tool->Buy(), c.Bought);
    if (c.Bought) {
        EXPECT_FLOAT_EQ(rental.Money(), money - 120.0f);
        // A purchase counts as negative income, so money and income fall by the same 120.
        EXPECT_FLOAT_EQ(rental.Income(), income - 120.0f);
        EXPECT_EQ(rental.Stored(), c.Stored + 1);
        EXPECT_EQ(rental.Owned(), c.Stored + c.Rented + 1);
        EXPECT_EQ(rental.State().ToolShop().Count(), shop - 1);
        EXPECT_NE(FindStoredTool(rental.State().ToolStorage(), *tool), nullptr);
    } else {
        EXPECT_TRUE(rental.Stage.Logged(c.Warning)) << c.Warning;
        EXPECT_FLOAT_EQ(rental.Money(), money);
        EXPECT_FLOAT_EQ(rental.Income(), income);
        EXPECT_EQ(rental.Stored(), c.Stored);
        EXPECT_EQ(rental.State().ToolShop().Count(), shop);
    }
}

// Room is counted by tools owned, not by tools lying in storage. With 4 places, 2 stored and 2
// rented leave none, so the buy is refused although half of the tools are out. In LastPlace, 1
// stored and 2 rented make 3, and the fourth still fits.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuyToolTest,
    ::testing::Values(BuyCase{"Room", 0, 0, 16.0f, true, true, true, ""},
                      // 4.5 rounds to 4 tools of room.
                      BuyCase{"StoredAndRentedFillTheRoom", 2, 2, 4.5f, true, true, false,
                              "tool storage full"},
                      BuyCase{"StoredFillTheRoom", 4, 0, 4.5f, true, true, false, "tool storage full"},
                      BuyCase{"LastPlace", 1, 2, 4.5f, true, true, true, ""},
                      BuyCase{"GoneFromTheShop", 0, 0, 16.0f, true, false, false, "shop item null"},
                      BuyCase{"TooDear", 0, 0, 16.0f, false, true, false, "unable to buy tool"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Nowhere means a tool made from a blueprint that was never offered, stored or rented.
enum class Place { Shop, Stored, Rented, Nowhere };
enum class Action { Rent, Return, Scrap, Use };

// What a command does with a tool, by where the tool is when it comes.
struct PlaceCase {
    const char* Name;
    Place From;
    Action Do;
    bool Done;
    // The counts include the second stocked tool, so a stored tool that is scrapped leaves 1 and
    // not 0.
    int StoredAfter;
    int RentedAfter;
    // Whether the tool's rental cost is added to both money and income.
    bool Paid;
    int ReturnedAfter;
    // An empty text skips the log check; it does not claim that nothing was logged.
    const char* Warning;
    friend void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.Name; }
};

class ToolPlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(ToolPlaceTest, MovesAToolOnlyFromWhereTheRuleExpectsIt) {
    const PlaceCase& c = GetParam();
    ToolRentalTestStage rental;
    // One stored tool besides the one under test, so a wrong removal would show.
    const auto stocked = rental.Stock(2);
    ToolPtr tool;
    // Brings the tool to its starting place through the real rules, so the lists and counts agree
    // before the command under test runs.
    switch (c.From) {
    case Place::Shop:
        tool = rental.Refresh()[0];
        break;
    case Place::Stored:
        tool = stocked[1];
        break;
    case Place::Rented:
        tool = stocked[1];
        ASSERT_TRUE(tool->Rent());
        break;
    case Place::Nowhere:
        tool = rental.LooseTool("Wrench");
        break;
    }
    auto& state = rental.State();
    // These are read after the set-up, because renting a tool there has already brought in its
    // rental cost.
    const float money = rental.Money();
    const float income = rental.Income();
    const int used = state.ToolsUsedByCustomers.Value();

    bool done = false;
    switch (c.Do) {
    case Action::Rent:
        done = tool->Rent();
        break;
    case Action::Return:
        done = tool->Return();
        break;
    case Action::Scrap:
        done = tool->Scrap();
        break;
    case Action::Use:
        done = tool->Use();
        break;
    }

    EXPECT_EQ(done, c.Done);
    EXPECT_EQ(rental.Stored(), c.StoredAfter);
    EXPECT_EQ(state.Rented.Count(), c.RentedAfter);
    EXPECT_EQ(rental.Owned(), c.StoredAfter + c.RentedAfter);
    // The flag has to agree with the count of owned tools: with at most 2 of the 16 places taken,
    // it stays true in these rows.
    EXPECT_EQ(state.CanAddStorageItem.Value(), rental.Owned() < 16);
    EXPECT_EQ(state.ToolsReturned.Value(), c.ReturnedAfter);
    // The count follows Use alone; renting or returning a tool does not add to it.
    EXPECT_EQ(state.ToolsUsedByCustomers.Value(), used + (c.Do == Action::Use ? 1 : 0));
    // A refused rent pays nothing. RentTwice was paid once in the set-up, and the second attempt
    // must not charge the customer again.
    const float paid = c.Paid ? tool->RentalCost : 0.0f;
    EXPECT_FLOAT_EQ(rental.Money(), money + paid);
    EXPECT_FLOAT_EQ(rental.Income(), income + paid);
    if (*c.Warning != '\0') {
        EXPECT_TRUE(rental.Stage.Logged(c.Warning)) << c.Warning;
    }
    // A tool is never in two places at once.
    EXPECT_FALSE(state.Rented.Contains(tool) && FindStoredTool(state.ToolStorage(), *tool) != nullptr);
}

// The rows start from two stocked tools. RentStored ends with 1 stored and 1 rented; ReturnRented
// starts there and ends with 2 and 0; ScrapRented is refused and stays at 1 and 1, because a tool
// has to come back before it can be scrapped.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolPlaceTest,
    ::testing::Values(
        PlaceCase{"RentStored", Place::Stored, Action::Rent, true, 1, 1, true, 0, ""},
        PlaceCase{"RentTwice", Place::Rented, Action::Rent, false, 1, 1, false, 0, "cannot be rented"},
        PlaceCase{"RentFromTheShop", Place::Shop, Action::Rent, false, 2, 0, false, 0, "cannot be rented"},
        PlaceCase{"ReturnRented", Place::Rented, Action::Return, true, 2, 0, false, 1, ""},
        PlaceCase{"ReturnStored", Place::Stored, Action::Return, false, 2, 0, false, 0, "cannot be returned"},
        PlaceCase{"ReturnUnknown", Place::Nowhere, Action::Return, false, 2, 0, false, 0,
                  "cannot be returned"},
        PlaceCase{"ScrapStored", Place::Stored, Action::Scrap, true, 1, 0, false, 0, ""},
        PlaceCase{"ScrapRented", Place::Rented, Action::Scrap, false, 1, 1, false, 0, "cannot be scrapped"},
        PlaceCase{"UseRented", Place::Rented, Action::Use, true, 1, 1, false, 0, ""}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace App::ToolRental::Tests
