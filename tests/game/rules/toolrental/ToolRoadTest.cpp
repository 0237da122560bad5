/*
 * Follows the tool rental over longer stretches: one tool from purchase to scrap, the opening of
 * the rental with its desk, and a save loaded into a second stage. The first two act through the
 * tools' and upgrades' own calls, and the state is checked after each step, so a later check
 * relies on the earlier steps. The save tests run one stage, keep its text, let that stage end and
 * start another from the text. Two small writers damage the records on the way out to see what
 * loading does with them.
 */
#include "game/model/assets/ToolRentalSO.h"
#include "game/model/places/Cashier.h"
#include "game/rules/toolrental/ToolLookup.h"
#include "tests/game/rules/toolrental/ToolRentalTestStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace App::ToolRental::Tests {
namespace {

// A tool's whole life: bought, rented, used until worn out, brought back and scrapped.
TEST(ToolRoadTest, BuyRentWearReturnScrap) {
    ToolRentalTestStage rental;
    auto& state = rental.State();
    rental.SetMoney(10000.0f);
    rental.SetToolQuality(1.0f);
    const ToolPtr tool = rental.Refresh()[0];
    // Kept from before the purchase, as the balances below are worked out from it.
    const float price = tool->PurchasePrice;

    ASSERT_TRUE(tool->Buy());
    EXPECT_FLOAT_EQ(rental.Money(), 10000.0f - price);
    EXPECT_EQ(rental.Owned(), 1);
    // A second drop of the same row finds nothing to buy.
    EXPECT_FALSE(tool->Buy());
    EXPECT_TRUE(rental.Stage.Logged("shop item null"));
    EXPECT_FLOAT_EQ(rental.Money(), 10000.0f - price);

    ASSERT_TRUE(tool->Rent());
    EXPECT_FLOAT_EQ(rental.Money(), 10000.0f - price + tool->RentalCost);
    EXPECT_EQ(rental.Owned(), 1);
    EXPECT_EQ(state.Rented.Count(), 1);

    // The customer works with it: every use is counted and wears it, never below the floor.
    const float fresh = tool->Health.Value();
    int uses = 0;
    const float wornOut = rental.Stage.Get<AppData::ToolRentalSO>().WornOutToolHealth;
    // Both calls are needed: Use raises the count of uses and UseToRemovePart wears the tool down.
    // The bound of 500 ends the loop if the health stays above the limit, and the worn-out checks
    // further down then fail.
    while (tool->Health.Value() >= wornOut && uses < 500) {
        ASSERT_TRUE(tool->Use());
        tool->UseToRemovePart();
        ++uses;
    }
    EXPECT_LT(tool->Health.Value(), fresh);
    // The wear stops at this floor, so the health does not reach zero however long the tool is
    // used.
    EXPECT_GE(tool->Health.Value(), 0.01f);
    EXPECT_EQ(state.ToolsUsedByCustomers.Value(), uses);
    // Out with the customer, it is nobody's worn-out stock yet.
    EXPECT_TRUE(state.ToolStorage().GetWornOutTools().empty());

    ASSERT_TRUE(tool->Return());
    EXPECT_EQ(state.ToolsReturned.Value(), 1);
    EXPECT_EQ(rental.Stored(), 1);
    const auto worn = state.ToolStorage().GetWornOutTools();
    ASSERT_EQ(worn.size(), 1u);
    EXPECT_EQ(worn[0], tool);

    // Read again because the rental has paid in since. Scrapping neither pays nor costs, and a
    // second scrap finds no such tool in storage.
    const float money = rental.Money();
    ASSERT_TRUE(tool->Scrap());
    EXPECT_EQ(rental.Owned(), 0);
    EXPECT_FLOAT_EQ(rental.Money(), money);
    EXPECT_FALSE(tool->Scrap());
}

TEST(ToolRentalUpgradeTest, OpeningTheRentalHiresTheFirstDeskForFree) {
    ToolRentalTestStage rental;
    auto& state = rental.State();
    rental.SetMoney(1.0e6f);
    auto& shop = rental.Upgrade("ToolRental");
    auto& desk = rental.Upgrade("ToolCashier1");
    // The only amount that may leave the money: the desk's first level comes with the rental and
    // is not charged.
    const float price = shop.UpgradeCost();

    // The real road: the upgrade's own operation reaches the rule.
    ASSERT_TRUE(shop.Upgrade());
    EXPECT_EQ(shop.CurrentLevel().Value(), 1);
    EXPECT_EQ(desk.CurrentLevel().Value(), 1);
    EXPECT_FLOAT_EQ(rental.Money(), 1.0e6f - price);
    ASSERT_EQ(state.Cashiers.Count(), 1);
    EXPECT_EQ(state.Cashiers[0]->Name, "ToolCashier1");
    EXPECT_TRUE(state.AvailableCashiers.empty());
    EXPECT_EQ(rental.Config().ToolRentalLevel.Value(), 1);
    // Six upgrades of three levels each, two levels bought.
    EXPECT_FLOAT_EQ(state.UpgradeProgress.Value(), 2.0f / 18.0f);

    // Its second level opens nothing more.
    ASSERT_TRUE(shop.Upgrade());
    EXPECT_EQ(shop.CurrentLevel().Value(), 2);
    EXPECT_EQ(desk.CurrentLevel().Value(), 1);
    EXPECT_EQ(state.Cashiers.Count(), 1);

    // A desk already in service only gets better.
    const float deskPrice = desk.UpgradeCost();
    const float money = rental.Money();
    ASSERT_TRUE(desk.Upgrade());
    EXPECT_EQ(desk.CurrentLevel().Value(), 2);
    EXPECT_EQ(state.Cashiers.Count(), 1);
    EXPECT_FLOAT_EQ(rental.Money(), money - deskPrice);
    // Levels add up across the upgrades: shop 2 and desk 2 make 4 of 18.
    EXPECT_FLOAT_EQ(state.UpgradeProgress.Value(), 4.0f / 18.0f);
}

TEST(ToolRentalUpgradeTest, BuyingTheDeskFirstPutsItIntoService) {
    ToolRentalTestStage rental;
    rental.SetMoney(1.0e6f);
    auto& desk = rental.Upgrade("ToolCashier1");
    ASSERT_TRUE(desk.Upgrade());
    EXPECT_EQ(desk.CurrentLevel().Value(), 1);
    ASSERT_EQ(rental.State().Cashiers.Count(), 1);
    // Opening the rental afterwards finds no desk left to give.
    ASSERT_TRUE(rental.Upgrade("ToolRental").Upgrade());
    // The gift is a desk from the waiting list, not a level, so a desk already bought is not
    // raised to 2.
    EXPECT_EQ(desk.CurrentLevel().Value(), 1);
    EXPECT_EQ(rental.State().Cashiers.Count(), 1);
}

TEST(ToolRentalUpgradeTest, OpensWithoutADeskWhenTheSceneHasNone) {
    App::Tests::RulesSceneLayout layout;
    // The desk's upgrade still exists in the content, but with no desk in the scene it stays at
    // level 0.
    layout.ToolDesks = 0;
    ToolRentalTestStage rental(layout);
    rental.SetMoney(1.0e6f);
    ASSERT_TRUE(rental.Upgrade("ToolRental").Upgrade());
    EXPECT_EQ(rental.Upgrade("ToolRental").CurrentLevel().Value(), 1);
    EXPECT_EQ(rental.Upgrade("ToolCashier1").CurrentLevel().Value(), 0);
    EXPECT_TRUE(rental.State().Cashiers.Empty());
    EXPECT_TRUE(rental.Stage.Logged("opens without a cashier"));
}

TEST(ToolRentalUpgradeTest, APurchaseBeyondTheMoneyChangesNothing) {
    ToolRentalTestStage rental;
    auto& shop = rental.Upgrade("ToolRental");
    auto& desk = rental.Upgrade("ToolCashier1");
    for (auto* upgrade : {&shop, &desk}) {
        // One less than the price, set anew for each upgrade as the prices may differ.
        rental.SetMoney(upgrade->UpgradeCost() - 1.0f);
        EXPECT_FALSE(upgrade->Upgrade()) << upgrade->Name;
        EXPECT_EQ(upgrade->CurrentLevel().Value(), 0) << upgrade->Name;
        // The level has not moved, so the price is still the one the money was set from.
        EXPECT_FLOAT_EQ(rental.Money(), upgrade->UpgradeCost() - 1.0f) << upgrade->Name;
    }
    EXPECT_TRUE(rental.State().Cashiers.Empty());
    EXPECT_EQ(rental.State().AvailableCashiers.size(), 1u);
}

// Rented tools come back in storage; damage, names and grades survive; the shop and the counts start
// afresh; the desk hired when the rental opened is back in service.
TEST(ToolRentalSaveTest, ASecondRunFindsEveryToolInStorageAndTheDeskInService) {
    // Declared outside the block, because the first stage is destroyed at its end and the second
    // has only these values to go by.
    std::string saved;
    std::vector<Save::ToolSD> before;
    {
        ToolRentalTestStage first;
        first.SetMoney(1.0e6f);
        ASSERT_TRUE(first.Upgrade("ToolRental").Upgrade());
        const auto tools = first.Stock(4);
        // One wear here and two on the rented tool give the records different damage, so a loader
        // that resets or mixes up the health is caught.
        tools[1]->UseToRemovePart();
        ASSERT_TRUE(tools[2]->Rent());
        tools[2]->UseToRemovePart();
        tools[2]->UseToRemovePart();
        // Leaves a full offer in the shop at the time of saving, so the empty shop in the second
        // run proves that the offer is not carried over.
        first.Refresh();
        // Raises the count of uses above zero before the save, so that the zero after loading
        // means something.
        ASSERT_TRUE(tools[3]->Use());
        saved = first.SaveAndRead();
        // Stored first, container by container, then the rented one.
        for (const auto& container : first.State().ToolStorage().Containers) {
            for (const auto& tool : container->Items) {
                before.push_back(tool->GetSaveData());
            }
        }
        before.push_back(tools[2]->GetSaveData());
        // The save's own list is compared in order here; the loaded tools are compared after
        // sorting.
        EXPECT_EQ(first.Stage.Get<Blueprint::Stage1::IStageBP>().StageSaveData().ToolStorage, before);
    }

    ToolRentalTestStage second({}, saved);
    auto& state = second.State();
    EXPECT_TRUE(state.Rented.Empty());
    // Three stored and one rented tool come back as four stored.
    EXPECT_EQ(second.Stored(), 4);
    EXPECT_EQ(second.Owned(), 4);
    std::vector<Save::ToolSD> after;
    for (const auto& container : state.ToolStorage().Containers) {
        for (const auto& tool : container->Items) {
            after.push_back(tool->GetSaveData());
        }
    }
    // Gives both lists the same order, since loading may put a tool into a different container
    // than before.
    auto byName = [](const Save::ToolSD& a, const Save::ToolSD& b) {
        return std::tie(a.Name, a.Grade, a.Damage) < std::tie(b.Name, b.Grade, b.Damage);
    };
    std::sort(before.begin(), before.end(), byName);
    std::sort(after.begin(), after.end(), byName);
    EXPECT_EQ(after, before);
    EXPECT_TRUE(state.ToolShop().Empty());
    EXPECT_EQ(state.ToolsReturned.Value(), 0);
    EXPECT_EQ(state.ToolsUsedByCustomers.Value(), 0);
    ASSERT_EQ(state.Cashiers.Count(), 1);
    EXPECT_EQ(state.Cashiers[0]->Name, "ToolCashier1");
    EXPECT_TRUE(state.AvailableCashiers.empty());
    EXPECT_EQ(second.Upgrade("ToolCashier1").CurrentLevel().Value(), 1);
    EXPECT_FLOAT_EQ(state.UpgradeProgress.Value(), 2.0f / 18.0f);
}

// Appends records the stage no longer knows after the rental's own.
class StaleToolsWriter final : public Save::IStageRecordWriter {
public:
    // One bad record goes in front and one at the end, so the good ones load only if the loader
    // carries on after a failure.
    void Write(Save::StageSD& stage) override {
        Save::ToolSD gone;
        gone.Name = "Hammer";
        stage.ToolStorage.insert(stage.ToolStorage.begin(), gone);
        Save::ToolSD wrongGrade;
        wrongGrade.Name = "Wrench";
        // A tool of this name does exist, but not with this grade, so the record is refused only
        // if name and grade are matched together.
        wrongGrade.Grade = Save::ToolGrade::Best;
        stage.ToolStorage.push_back(wrongGrade);
    }
};

TEST(ToolRentalSaveTest, ASavedToolWithoutItsBlueprintIsSkippedAndTheOthersLoad) {
    std::string saved;
    // Declared before the stage, because the save system keeps using it and the writer has to live
    // at least as long.
    StaleToolsWriter stale;
    {
        ToolRentalTestStage first;
        first.Stock(2);
        first.SaveAndRead();
        first.Stage.Get<Save::SaveSystem>().AddStageRecordWriter(stale);
        saved = first.Stage.SaveAndRead();
        // Two real and two bad records. Had this save added to the earlier one, there would be
        // six.
        ASSERT_EQ(first.Stage.Get<Blueprint::Stage1::IStageBP>().StageSaveData().ToolStorage.size(), 4u);
    }
    ToolRentalTestStage second({}, saved);
    EXPECT_EQ(second.Stored(), 2);
    EXPECT_TRUE(second.Stage.Logged("Tool Hammer does not exist in game data"));
    EXPECT_TRUE(second.Stage.Logged("Tool Wrench does not exist in game data"));
}

TEST(ToolRentalSaveTest, ASavedDeskMissingFromTheSceneIsSkippedWithAWarning) {
    std::string saved;
    {
        ToolRentalTestStage first;
        first.SetMoney(1.0e6f);
        ASSERT_TRUE(first.Upgrade("ToolRental").Upgrade());
        saved = first.SaveAndRead();
    }
    App::Tests::RulesSceneLayout layout;
    // The save was made with a desk, and the scene it is loaded into has none.
    layout.ToolDesks = 0;
    ToolRentalTestStage second(layout, saved);
    EXPECT_TRUE(second.State().Cashiers.Empty());
    EXPECT_TRUE(second.Stage.Logged("no free tool rental desk named ToolCashier1"));
    // The level bought stays bought.
    EXPECT_EQ(second.Upgrade("ToolCashier1").CurrentLevel().Value(), 1);
}

// Copies the first stored tool many times over, more than any storage level holds.
class OverfullToolsWriter final : public Save::IStageRecordWriter {
public:
    void Write(Save::StageSD& stage) override {
        // Taking the front needs at least one record, so tools are stocked before the save and
        // this writer has to run after the rental's own.
        const Save::ToolSD first = stage.ToolStorage.front();
        stage.ToolStorage.insert(stage.ToolStorage.end(), 500, first);
    }
};

TEST(ToolRentalSaveTest, ASavedStorageAboveItsCapacityKeepsEveryToolAndWarns) {
    std::string saved;
    OverfullToolsWriter overfull;
    {
        ToolRentalTestStage first;
        first.Stock(2);
        first.Stage.Get<Save::SaveSystem>().AddStageRecordWriter(overfull);
        saved = first.Stage.SaveAndRead();
    }
    ToolRentalTestStage second({}, saved);
    // Two bought tools and 500 copies: owned goods are kept on loading even where a purchase would
    // be refused for lack of room.
    EXPECT_EQ(second.Stored(), 502);
    const int capacity = second.State().ToolStorage().TotalCapacity.Value();
    // Makes sure that the save really is above the capacity, so the warning is tested for the
    // right reason whatever the fixture's level gives.
    EXPECT_LT(capacity, 502);
    EXPECT_TRUE(second.Stage.Logged("the tool storage holds 502 saved tools, more than its capacity of " +
                                    std::to_string(capacity)));
}

} // namespace
} // namespace App::ToolRental::Tests
