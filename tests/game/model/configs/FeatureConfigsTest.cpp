/*
 * Checks that the stage's feature configs present the registry's upgrades, levels and properties
 * to the game without copying them, and that the labels and times derived from them follow
 * purchases. A test first edits the assets in its StageContext if the case needs that, then
 * resolves a config and buys upgrades or reads values back. That order matters, because a config
 * finds its upgrades while it is being built. The later cases cover lists with no entries,
 * upgrades listed twice or left out, and names the registry does not know.
 */
#include "ConfigTestSupport.h"
#include "game/model/configs/CardsConfig.h"
#include "game/model/configs/ICardState.h"
#include "game/model/configs/SpeedLabels.h"
#include "game/model/upgrades/Card.h"
#include "game/records/CardSD.h"
#include "game/shared/Exceptions.h"

#include "engine/io/Log.h"

#include <gmock/gmock.h>

namespace AppData::Configs::Tests {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Keeps the order and any duplicates, so an ElementsAre check on the result also catches a wrong
// order or an upgrade listed twice. The pointers are followed without a check and must not be
// null.
std::vector<std::string> Names(const std::vector<EntityUpgrade*>& upgrades) {
    std::vector<std::string> names;
    for (const auto* upgrade : upgrades) {
        names.push_back(upgrade->Name);
    }
    return names;
}

// The test framework builds a new fixture for each test, so asset edits and purchases made in one
// test do not reach the next.
class FeatureConfigsTest : public ::testing::Test {
protected:
    StageContext stage;
};

// Compares addresses instead of values. Two separate properties may hold the same number by
// chance, but a view that hands out the registry's own object is sure to show later purchases.
TEST_F(FeatureConfigsTest, ViewsHandOutTheRegistrysOwnObjects) {
    auto& registry = stage.Container().Resolve<App::Upgrades::UpgradeState>();
    const auto& a = stage.Assets;
    auto& yard = stage.Get<YardConfig>();
    auto& market = stage.Get<MarketplaceConfig>();
    auto& parking = stage.Get<ParkingConfig>();
    auto& parts = stage.Get<PartsShopConfig>();
    auto& service = stage.Get<ServiceAreaConfig>();
    auto& ads = stage.Get<AdvertisingConfig>();
    auto& barn = stage.Get<BarnFindConfig>();
    auto& checkout = stage.Get<CheckoutConfig>();
    auto& tools = stage.Get<ToolRentalConfig>();

    // Asset is a reference to the field inside the stage's assets, so the table must not outlive
    // the stage. Handed is the address of what the view gives out.
    struct Level {
        const engine::rx::IReadOnlyReactiveProperty<std::int32_t>* Handed;
        const UpgradeRef& Asset;
    };
    const Level levels[] = {{&yard.YardLevel, a.Yard->YardCapacity},
                            {&parking.CheckoutParkingLevel, a.Parking->Parking},
                            {&parts.PartsDepartmentLevel, a.PartsDepartment->PartsDepartment},
                            {&parts.ParkingLevel, a.PartsDepartment->Parking},
                            {&service.ServiceAreaLevel, a.ServiceArea->ServiceArea},
                            {&ads.NewspaperLevel, a.Advertising->Newspaper},
                            {&ads.TVLevel, a.Advertising->TV},
                            {&ads.InternetLevel, a.Advertising->Internet},
                            {&checkout.CheckoutLevel, a.Checkout->Checkout},
                            {&tools.ToolRentalLevel, a.ToolRental->ToolRental}};
    for (const auto& level : levels) {
        // GetLevel takes the raw upgrade pointer and its result is compared as a pointer. The
        // upgrade's name is printed on failure, since two addresses alone would not say which row
        // is wrong.
        EXPECT_EQ(level.Handed, registry.GetLevel(level.Asset.get())) << level.Asset->Name;
    }

    // A property is looked up by the upgrade and the property together, because a property name
    // such as Speed occurs on more than one upgrade.
    struct Property {
        const engine::rx::IReadOnlyReactiveProperty<float>* Handed;
        const UpgradeRef& Asset;
        const UpgradePropertyRef& Named;
    };
    const Property properties[] = {
        {&yard.YardCapacity, a.Yard->YardCapacity, a.Yard->YardCapacityProperty},
        {&market.BargainProperty, a.Marketplace->Bargain, a.Marketplace->BargainProperty},
        {&market.ComputerProperty, a.Marketplace->Computer, a.Marketplace->ComputerProperty},
        {&market.MonitorProperty, a.Marketplace->Monitor, a.Marketplace->MonitorProperty},
        {&market.ConditionProperty, a.Marketplace->Condition, a.Marketplace->ConditionProperty},
        {&market.QualityProperty, a.Marketplace->Quality, a.Marketplace->QualityProperty},
        {&parts.PartsStorageProperty, a.PartsDepartment->Storage, a.PartsDepartment->StorageCapacity},
        {&ads.NewspaperProperty, a.Advertising->Newspaper, a.Advertising->NewspaperProperty},
        {&ads.TVProperty, a.Advertising->TV, a.Advertising->TVProperty},
        {&ads.InternetProperty, a.Advertising->Internet, a.Advertising->InternetProperty},
        {&barn.EagleEyeProperty, a.BarnFind->EagleEye, a.BarnFind->EagleEyeProperty},
        {&barn.HelpingHandProperty, a.BarnFind->HelpingHand, a.BarnFind->HelpingHandProperty},
        {&tools.ToolDurability, a.ToolRental->Durability, a.ToolRental->DurabilityProperty},
        {&tools.ToolPartRemovalSpeed, a.ToolRental->PartRemovalSpeed, a.ToolRental->PartRemovalSpeedProperty},
        {&tools.ToolQuality, a.ToolRental->Quality, a.ToolRental->QualityProperty},
        {&tools.ToolStorage, a.ToolRental->Storage, a.ToolRental->StorageProperty}};
    for (const auto& property : properties) {
        // GetUpgradeProperty returns a reference, so its address is taken here, whereas GetLevel
        // above is compared directly.
        EXPECT_EQ(property.Handed, &registry.GetUpgradeProperty(*property.Asset, *property.Named))
            << property.Asset->Name;
    }

    // From here the upgrades are looked up by name, which checks the views by a second route that
    // does not go through the asset fields.
    EXPECT_EQ(&yard.YardCapacityUpgrade, registry.Find("YardCapacity"));
    // The first property of the table, not the one the asset names for the capacity.
    EXPECT_EQ(yard.YardCapacityProperty->Name, "Spots");
    EXPECT_EQ(&market.MonitorUpgrade, registry.Find("Monitor"));
    EXPECT_EQ(&market.QualityUpgrade, registry.Find("Quality"));
    EXPECT_EQ(&parking.CheckoutParkingUpgrade, registry.Find("CheckoutParking"));
    EXPECT_FALSE(parking.SharedParking);
    EXPECT_EQ(&parts.PartsDepartmentUpgrade, registry.Find("PartsDepartment"));
    EXPECT_EQ(parts.PartStorageContainers, 3);
    // True because the default assets include a parking upgrade;
    // OptionalUpgradesFallBackToALevelThatStaysZero covers the opposite case.
    EXPECT_TRUE(parts.HasParkingUpgrade);
    EXPECT_EQ(&service.ServiceAreaUpgrade, registry.Find("ServiceArea"));
    EXPECT_EQ(service.ForkliftSpeedProperty, a.ServiceArea->ForkliftSpeed);
    EXPECT_EQ(&barn.EagleEyeUpgrade, registry.Find("EagleEye"));
    EXPECT_EQ(&ads.TVUpgrade, registry.Find("TV"));
    EXPECT_THAT(Names(checkout.CashierUpgrades), ElementsAre("Cashier1", "Cashier2", "Cashier3"));
    EXPECT_THAT(Names(tools.CashierUpgrades), ElementsAre("ToolCashier1"));
    EXPECT_EQ(tools.Upgrades, a.ToolRental);
    EXPECT_EQ(tools.CheckoutSpeedLabel.Value(), "Service Speed <sprite index=78> 4s");
    EXPECT_THAT(Names(parts.CashierUpgrades), ElementsAre("PartsCashier1", "PartsCashier2"));
    // This list joins the department, desk, storage and parking upgrades, and their order is part
    // of what is checked.
    EXPECT_THAT(Names(parts.EntityUpgrades), ElementsAre("PartsDepartment", "PartsCashier1", "PartsCashier2",
                                                         "PartsStorage", "PartsParking"));
    EXPECT_THAT(Names(service.AllForkliftUpgrades), ElementsAre("Forklift1"));
    EXPECT_THAT(Names(service.AllTowTruckUpgrades), ElementsAre("TowTruck1"));
    EXPECT_THAT(Names(service.AllCrusherUpgrades), ElementsAre("Crusher1", "Crusher2"));
}

TEST_F(FeatureConfigsTest, APurchaseShowsAtOnceThroughTheView) {
    auto& yard = stage.Get<YardConfig>();
    // Both lists are declared before the subscriptions whose lambdas write to them by reference,
    // so they are destroyed after them.
    std::vector<float> capacities;
    std::vector<int> levels;
    // Subscribing delivers the current value at once, which puts 5 and 0 at the head of the lists
    // before anything is bought.
    auto capacity = yard.YardCapacity.Subscribe([&](float value) { capacities.push_back(value); });
    auto level = yard.YardLevel.Subscribe([&](int value) { levels.push_back(value); });
    // Two levels bought in one call must arrive one at a time: the capacity goes 5, 10, 15 and the
    // level 0, 1, 2. A single jump to the end would leave out 10 and 1.
    stage.Buy("YardCapacity", 2);
    EXPECT_THAT(capacities, ElementsAre(5.0f, 10.0f, 15.0f));
    EXPECT_THAT(levels, ElementsAre(0, 1, 2));
}

// Writes from both sides in turn: through the config and read from the field, then through the
// field and read from the config. A config that kept its own copy of the income would still return
// 120 at the last check.
TEST_F(FeatureConfigsTest, ToolIncomeIsTheIncomeStatisticsValue) {
    auto& tools = stage.Get<ToolRentalConfig>();
    EXPECT_FLOAT_EQ(tools.Income(), 0.0f);
    tools.SetIncome(120.0f);
    EXPECT_FLOAT_EQ(tools.IncomeDataField().Value.Value(), 120.0f);
    tools.IncomeDataField().Value.Set(150.0f);
    EXPECT_FLOAT_EQ(tools.Income(), 150.0f);
}

// The mean of 2 and 3 is 2.5 and goes to the even 2, while the mean of 3 and 4 is 3.5 and goes to
// the even 4. Rounding halves up would print 3s for the first case, so that case is the one that
// tells the two rules apart.
TEST_F(FeatureConfigsTest, CashierSpeedLabelAveragesAndRoundsHalfToEven) {
    struct Case {
        float First, Second;
        const char* Text;
    };
    // Speeds are set through the desks' curves: start values 2 and 3, or 3 and 4.
    const Case cases[] = {{2.0f, 3.0f, "Service Speed <sprite index=78> 2s"},
                          {3.0f, 4.0f, "Service Speed <sprite index=78> 4s"},
                          {2.0f, 2.0f, "Service Speed <sprite index=78> 2s"}};
    for (const auto& c : cases) {
        // Each case needs its own context, because the desks' properties have to be in place
        // before the config is built from them.
        StageContext fresh;
        // Replaces the desk's whole property list. Nothing is bought in this test, so the desk
        // stays at the start value and the end value, 4 higher, has no effect on the label.
        fresh.Assets.PartsDepartment->Cashiers[0]->Properties = {Prop("Speed", c.First, c.First + 4.0f)};
        fresh.Assets.PartsDepartment->Cashiers[1]->Properties = {Prop("Speed", c.Second, c.Second + 4.0f)};
        EXPECT_EQ(fresh.Get<PartsShopConfig>().CheckoutSpeedLabel.Value(), c.Text)
            << c.First << " " << c.Second;
    }
}

// Three purchases add just two texts to the one delivered on subscribing. The last purchase moves
// the mean from 3.5 to 4, which prints the same 4s, and an unchanged text must not be sent again.
TEST_F(FeatureConfigsTest, CashierSpeedLabelFollowsEveryDesk) {
    auto& parts = stage.Get<PartsShopConfig>();
    std::vector<std::string> seen;
    auto subscription =
        parts.CheckoutSpeedLabel.Subscribe([&](const std::string& text) { seen.push_back(text); });
    // Starts with the second desk, so a label that listened to the first desk alone would miss
    // this change.
    stage.Buy("PartsCashier2"); // 2 and 4
    stage.Buy("PartsCashier1"); // 3 and 4: 3.5 goes to 4
    stage.Buy("PartsCashier1"); // 4 and 4
    EXPECT_THAT(seen, ElementsAre("Service Speed <sprite index=78> 2s", "Service Speed <sprite index=78> 3s",
                                  "Service Speed <sprite index=78> 4s"));
}

// With no desks there is nothing to average and a mean would divide by zero. The label then holds
// no value at all, which a reader has to check with HasValue before using it.
TEST_F(FeatureConfigsTest, ADepartmentWithoutDesksHasNoLabel) {
    // The lists are emptied before the first Get, since the configs read them while being built.
    // AllUpgrades is left as it was, so the labels must go by these lists.
    stage.Assets.PartsDepartment->Cashiers.clear();
    stage.Assets.ServiceArea->Forklifts.clear();
    stage.Assets.ServiceArea->TowTrucks.clear();
    stage.Assets.ServiceArea->Crushers.clear();
    EXPECT_FALSE(stage.Get<PartsShopConfig>().CheckoutSpeedLabel.HasValue());
    EXPECT_FALSE(stage.Get<ServiceAreaConfig>().ServiceSpeedLabel.HasValue());
    // The table of crusher times is built from the crusher list too, so it is empty and a lookup
    // by name in it has nothing to find.
    EXPECT_TRUE(stage.Get<ServiceAreaConfig>().CrusherSeconds.empty());
}

// The mean is taken over the single machines and not over the fleets: (1 + 2 + 3 + 3) / 4 is 2.25,
// whereas averaging the three fleets first would give 2 and print 200%.
TEST_F(FeatureConfigsTest, ServiceSpeedLabelShowsTheMeanOfAllThreeFleetsAsAPercentage) {
    // Forklift 1, tow truck 2, crushers 3 and 3: a mean of 2.25.
    auto& service = stage.Get<ServiceAreaConfig>();
    EXPECT_EQ(service.ServiceSpeedLabel.Value(), "Service Speed <sprite index=70><sprite index=51> 225%");
    // Four levels bring the forklift from 1 to 2, so the sum is 10 and the mean 2.5. The same
    // label object is read again, which shows that it follows the purchase.
    stage.Buy("Forklift1", 4); // 2, 2, 3, 3
    EXPECT_EQ(service.ServiceSpeedLabel.Value(), "Service Speed <sprite index=70><sprite index=51> 250%");
    // Calls the text function directly with a value that is not a whole percentage: 100.4 percent
    // is shown as 100%, without decimals.
    EXPECT_EQ(SpeedLabels::ServiceSpeedText(1.004f), "Service Speed <sprite index=70><sprite index=51> 100%");
}

// The expected times shrink by half the speed as a share of the times at speed 0, which are 5 and
// 10 seconds. Speed 0.5 leaves three quarters, so 3.75 and 7.5. Speed 2 would leave nothing, and
// there both times stop at 0.1 so that a duration above zero remains.
TEST_F(FeatureConfigsTest, CrusherTimesFollowEachCrushersSpeedAndKeepADuration) {
    auto& service = stage.Get<ServiceAreaConfig>();
    // Bought is the total number of levels for the row, not the number to add, so the rows must be
    // in rising order.
    struct Case {
        int Bought; // Crusher1's speed is Bought / 2
        float Crush, Retract;
    };
    const Case cases[] = {{0, 5.0f, 10.0f}, {1, 3.75f, 7.5f}, {2, 2.5f, 5.0f}, {4, 0.1f, 0.1f}};
    int bought = 0;
    for (const auto& c : cases) {
        // Buy adds levels to those already owned, so each pass buys the difference: 0, 1, 1 and
        // then 2. The first pass buys nothing and checks the starting times.
        stage.Buy("Crusher1", c.Bought - bought);
        bought = c.Bought;
        EXPECT_FLOAT_EQ(service.CrusherSecondsOf("Crusher1").Value(), c.Crush) << c.Bought;
        EXPECT_FLOAT_EQ(service.CrusherRetractSecondsOf("Crusher1").Value(), c.Retract) << c.Bought;
    }
    // Crusher2 starts at speed 1; the table holds one entry per crusher.
    EXPECT_FLOAT_EQ(service.CrusherSeconds.at("Crusher2").Value(), 2.5f);
    EXPECT_FLOAT_EQ(service.CrusherRetractSeconds.at("Crusher2").Value(), 5.0f);
    EXPECT_EQ(service.CrusherSeconds.size(), 2u);
    // An unknown name has to throw; a lookup that added a missing entry would hand out a time for
    // a crusher that does not exist.
    EXPECT_THROW(service.CrusherSecondsOf("Crusher3"), std::out_of_range);
}

// Sets two traps for the matching: names that begin with another upgrade's name, and one upgrade
// listed twice.
TEST_F(FeatureConfigsTest, UpgradeSetsMatchWholeNamesAndListEachUpgradeOnce) {
    // Forklift1 is the beginning of this name, so matching by prefix would take it in. Its speed
    // of 9 would then show in the label: (1 + 9 + 2 + 3 + 3) / 5 is 3.6, or 360%.
    auto forklift10 = Up("Forklift10", {Prop("Speed", 9.0f, 9.0f)});
    auto parts = Up("Parts", {});
    // Counting the same forklift twice would give (1 + 1 + 2 + 3 + 3) / 5, a mean of 2, and the
    // label would print 200% where 225% is expected.
    stage.Assets.ServiceArea->Forklifts.push_back(stage.Assets.ServiceArea->Forklifts[0]);
    stage.Assets.ServiceArea->AllUpgrades.push_back(forklift10);
    stage.Assets.Yard->AllUpgrades.push_back(parts); // a name that begins a department upgrade's name
    // Builds the container before the log capture starts, so lines written during that step are
    // not mixed with those of the config under test.
    stage.Container();
    engine::io::ScopedLogCapture log;
    auto& service = stage.Get<ServiceAreaConfig>();
    EXPECT_THAT(Names(service.AllForkliftUpgrades), ElementsAre("Forklift1"));
    // Compares the complete log, so the duplicate must be reported once and nothing else may be
    // logged while the config is built.
    EXPECT_THAT(log.Lines(), ElementsAre(engine::io::LogLine{engine::io::LogChannel::Warning,
                                                             "ServiceAreaConfig.AllForkliftUpgrades: upgrade "
                                                             "Forklift1 is listed twice; it is taken once"}));
    // Forklift 1 once, tow truck 2, crushers 3 and 3.
    EXPECT_EQ(service.ServiceSpeedLabel.Value(), "Service Speed <sprite index=70><sprite index=51> 225%");
    // PartsShopConfig is resolved after the log check, so nothing it writes can affect that check.
    // The yard's upgrade named Parts must not turn up in this list.
    EXPECT_THAT(
        Names(stage.Get<PartsShopConfig>().EntityUpgrades),
        ElementsAre("PartsDepartment", "PartsCashier1", "PartsCashier2", "PartsStorage", "PartsParking"));
}

TEST_F(FeatureConfigsTest, OptionalUpgradesFallBackToALevelThatStaysZero) {
    // An upgrade is taken out in two places, the asset's field and its AllUpgrades list. The list
    // edits go by position: the checkout entry is removed as the first of its list and the parking
    // entry as the last of its own.
    stage.Assets.Checkout->Checkout = nullptr;
    stage.Assets.Checkout->AllUpgrades.erase(stage.Assets.Checkout->AllUpgrades.begin());
    stage.Assets.PartsDepartment->Parking = nullptr;
    stage.Assets.PartsDepartment->AllUpgrades.pop_back();
    auto& checkout = stage.Get<CheckoutConfig>();
    auto& parts = stage.Get<PartsShopConfig>();
    // The level is still a readable property when the upgrade is absent, so callers need no null
    // check and read 0.
    EXPECT_EQ(checkout.CheckoutLevel.Value(), 0);
    EXPECT_EQ(parts.ParkingLevel.Value(), 0);
    EXPECT_FALSE(parts.HasParkingUpgrade);
    // Other upgrades of the same two areas are bought to show that the fallback level is not tied
    // to any of them.
    stage.Buy("PartsDepartment");
    stage.Buy("Cashier1");
    EXPECT_EQ(checkout.CheckoutLevel.Value(), 0);
    EXPECT_EQ(parts.ParkingLevel.Value(), 0);
}

TEST_F(FeatureConfigsTest, AnUpgradeTheRegistryLacksStopsTheStageWithItsName) {
    // Only the field is replaced. AllUpgrades keeps its entries, so the registry has no Monitor2
    // to find.
    stage.Assets.Marketplace->Monitor = Up("Monitor2", {stage.Assets.Marketplace->MonitorProperty});
    // The second kind of mismatch: the upgrade itself exists, but the property the asset names is
    // not among its properties.
    stage.Assets.Yard->YardCapacityProperty = Prop("Acres", 1.0f, 2.0f);
    // Built outside the try blocks, so an exception from this step fails the test instead of being
    // taken for the config's own error.
    stage.Container();
    try {
        stage.Get<MarketplaceConfig>();
        // FAIL ends the test at once, so the yard check below runs only after this one has thrown
        // as expected.
        FAIL() << "built";
    } catch (const App::DataFactoryException& error) {
        EXPECT_THAT(error.what(),
                    HasSubstr("MarketplaceConfig.MonitorUpgrade: the stage has no upgrade named Monitor2"));
    }
    // The failed marketplace config must not get in the way here: the yard config is still
    // attempted and reports its own error.
    try {
        stage.Get<YardConfig>();
        FAIL() << "built";
    } catch (const App::DataFactoryException& error) {
        EXPECT_THAT(error.what(), HasSubstr("YardCapacity has no property named Acres"));
    }
}

TEST_F(FeatureConfigsTest, CardsConfigHandsOutEachCardsOwnValue) {
    TestCards cards(stage);
    CardsConfig config(cards);
    // The order must match the card numbers used by TestCards, since entry i is compared with card
    // i. ScrapMonkey is entry 4, which is why card 4 is changed below, and the loop bound of 8 has
    // to follow the array's length.
    const engine::rx::IReadOnlyReactiveProperty<float>* handed[] = {
        &config.Negotiator,        &config.Octopus,        &config.MarketplaceManager,
        &config.NinjaHands,        &config.ScrapMonkey,    &config.PartsDepartmentManager,
        &config.ToolRentalManager, &config.FellOffTheTruck};
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(handed[i], &cards.Card(i).Value()) << i;
    }
    const float before = config.ScrapMonkey.Value();
    cards.Card(4).Setting.Set(0.5f);
    // Both checks are needed: the second would also hold if the setting had no effect, and the
    // first alone would accept a wrong new value.
    EXPECT_NE(config.ScrapMonkey.Value(), before);
    EXPECT_EQ(config.ScrapMonkey.Value(), cards.Card(4).Value().Value());
}

} // namespace
} // namespace AppData::Configs::Tests
