/*
 * Tests that paying for an upgrade moves money, level and spot lists together, and that a refused
 * purchase moves none of them. The fixture brings up a rules stage, refreshes the upgrades and
 * records what UpgradePurchased announces. Tests then set money or level, snapshot the state, send
 * a completion, parking or yard command, and compare the stage with the snapshot. Prices and lists
 * have to be read before the command goes out, because a successful purchase changes them.
 * Refusals are recognised by the reply (false or null) together with a logged message.
 */
#include "game/model/configs/ParkingConfig.h"
#include "game/model/configs/PartsShopConfig.h"
#include "game/model/configs/YardConfig.h"
#include "game/model/layout/SceneMarkers.h"
#include "game/model/places/ParkingSpot.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/rules/StageState.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/upgrades/PurchaseGuard.h"
#include "game/rules/upgrades/UpgradeCompletedHandler.h"
#include "game/rules/upgrades/UpgradeParkingLotHandler.h"
#include "game/rules/upgrades/UpgradeYardHandler.h"
#include "tests/game/rules/RulesTestStage.h"

#include "engine/io/Log.h"
#include "engine/rx/Subscription.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace App::Tests {
namespace {

using AppData::Upgrades::EntityUpgrade;
using engine::io::LogChannel;
using Upgrades::Commands::UpgradeCompletedHandler;
using Upgrades::Commands::UpgradeParkingLotHandler;
using Upgrades::Commands::UpgradeYardHandler;

class UpgradePurchaseTest : public ::testing::Test {
protected:
    UpgradePurchaseTest() {
        // What the main loop does when the stage starts: prices and values from the saved levels.
        for (const auto& upgrade : Registry().Upgrades()) {
            upgrade->Update();
        }
        // Subscribing after the refresh loop keeps whatever the updates might publish out of the
        // recorded list, so tests can compare it with exactly the purchases they make.
        purchases = Registry().UpgradePurchased.Subscribe(
            [this](EntityUpgrade* bought) { purchased.push_back(bought); });
    }

    Upgrades::UpgradeState& Registry() { return stage.Get<Upgrades::UpgradeState>(); }
    StageState& Stage() { return stage.Get<StageState>(); }
    Junkyard::JunkyardState& Yard() { return stage.Get<Junkyard::JunkyardState>(); }
    EntityUpgrade& Upgrade(std::string_view name) {
        EntityUpgrade* upgrade = Registry().Find(name);
        EXPECT_NE(upgrade, nullptr) << name;
        return *upgrade;
    }
    // Puts the upgrade at its top level without paying.
    void RaiseToTop(EntityUpgrade& upgrade) {
        while (upgrade.CurrentLevel().Value() < upgrade.Levels) {
            upgrade.IncreaseLevel();
        }
        Registry().UpdateUpgrade(upgrade);
    }
    // Returns the tail of the later list, starting at the earlier list's size: with 4 spots before
    // and 6 after, the result is elements 4 and 5. It relies on new spots being appended and on
    // the later list being no shorter; the shared front part is not compared.
    template <class TSpot>
    static std::vector<TSpot> Added(const std::vector<TSpot>& before, const std::vector<TSpot>& after) {
        return std::vector<TSpot>(after.begin() + static_cast<std::ptrdiff_t>(before.size()), after.end());
    }

    // Members are destroyed in reverse order, so the subscription goes first, then the vector its
    // callback writes to, and the stage last. Keep this order when adding fields.
    RulesTestStage stage;
    std::vector<EntityUpgrade*> purchased;
    engine::rx::Subscription purchases;
};

TEST_F(UpgradePurchaseTest, TheGuardRefusesTheTopLevelAndAPriceAboveTheMoney) {
    auto& upgrade = Upgrade("YardCapacity");
    // Taken at the starting level, before any case raises the upgrade, because the money amounts
    // in the table are built from it.
    const float cost = upgrade.UpgradeCost();
    ASSERT_GT(cost, 0.0f);
    struct Case {
        const char* Name;
        bool AtTop;
        float Money;
        bool Allowed;
        // Null means the case expects no particular message, and the log is then not examined.
        const char* Warning;
    };
    // The first two cases sit on either side of the boundary: money equal to the price is enough,
    // one less is not. The top level case comes last because raising the upgrade is not undone
    // between cases, and it gets a thousand times the price so that money cannot be the reason for
    // refusal.
    const Case cases[] = {
        {"money covers the price", false, cost, true, nullptr},
        {"one short", false, cost - 1.0f, false, "unable to purchase YardCapacity: cost "},
        {"top level", true, cost * 1000.0f, false,
         "unable to purchase YardCapacity: already at its top level 3"},
    };
    Quillaret::Common::FeatureLogger logger("Guard", Quillaret::Common::FeatureLoggingLevel::Warning);
    for (const auto& c : cases) {
        if (c.AtTop) {
            RaiseToTop(upgrade);
        }
        Stage().Money.Set(c.Money);
        EXPECT_EQ(Upgrades::CanPurchase(upgrade, Stage(), logger), c.Allowed) << c.Name;
        if (c.Warning != nullptr) {
            EXPECT_TRUE(stage.Logs().Contains(LogChannel::Warning, c.Warning)) << c.Name;
        }
        // The guard only answers; even when it allows the purchase, the money stays as it was set.
        EXPECT_FLOAT_EQ(Stage().Money.Value(), c.Money) << c.Name;
    }
}

TEST_F(UpgradePurchaseTest, CompletingAPurchasePaysRaisesRefreshesAndAnnounces) {
    auto& upgrade = Upgrade("YardCapacity");
    const float money = Stage().Money.Value();
    const float price = upgrade.UpgradeCost();
    // The price of going from level 1 to 2, which UpgradeCost must report once level 1 has been
    // bought.
    const float secondPrice = upgrade.PriceOf(2);
    ASSERT_LE(price, money);

    EXPECT_TRUE(stage.Send(UpgradeCompletedHandler::UpgradeCompletedCommand(upgrade)));
    EXPECT_FLOAT_EQ(Stage().Money.Value(), money - price);
    EXPECT_EQ(upgrade.CurrentLevel().Value(), 1);
    EXPECT_FLOAT_EQ(upgrade.UpgradeCost(), secondPrice);
    EXPECT_EQ(purchased, std::vector<EntityUpgrade*>{&upgrade});
    // Progress is levels bought over levels available across the registry, so one purchase out of,
    // say, 40 levels gives 0.025.
    EXPECT_FLOAT_EQ(Registry().StageProgressRx.Value(),
                    1.0f / static_cast<float>(Registry().UpgradeLevelsTotal()));
}

TEST_F(UpgradePurchaseTest, ACompletionThatCannotBePaidOrRaisedChangesNothing) {
    auto& upgrade = Upgrade("YardCapacity");
    struct Case {
        const char* Name;
        bool AtTop;
        float Money;
        const char* Warning;
    };
    const Case cases[] = {
        {"money short", false, 1.0f, "unable to purchase YardCapacity: cost "},
        {"top level", true, 1.0e9f, "unable to purchase YardCapacity: already at its top level 3"},
    };
    for (const auto& c : cases) {
        if (c.AtTop) {
            RaiseToTop(upgrade);
        }
        Stage().Money.Set(c.Money);
        // Read after the possible raise, so the comparison covers the command alone and not the
        // test's own setup.
        const auto level = upgrade.CurrentLevel().Value();
        const float progress = Registry().StageProgressRx.Value();
        EXPECT_FALSE(stage.Send(UpgradeCompletedHandler::UpgradeCompletedCommand(upgrade))) << c.Name;
        EXPECT_TRUE(stage.Logs().Contains(LogChannel::Warning, c.Warning)) << c.Name;
        EXPECT_FLOAT_EQ(Stage().Money.Value(), c.Money) << c.Name;
        EXPECT_EQ(upgrade.CurrentLevel().Value(), level) << c.Name;
        EXPECT_FLOAT_EQ(Registry().StageProgressRx.Value(), progress) << c.Name;
        EXPECT_TRUE(purchased.empty()) << c.Name;
    }
}

TEST_F(UpgradePurchaseTest, BuyingParkingOpensExactlyTheSpotsOfTheLevelReached) {
    auto& upgrade = stage.Get<AppData::Configs::ParkingConfig>().CheckoutParkingUpgrade;
    ASSERT_EQ(upgrade.CurrentLevel().Value(), 0);
    std::vector<std::shared_ptr<AppData::Entities::ParkingSpot>> levelOne;
    for (const auto& spot : Yard().ParkingSpots) {
        if (spot->Level == 1) {
            levelOne.push_back(spot);
        }
    }
    ASSERT_FALSE(levelOne.empty());
    // Declared with plain auto, so this is a copy that stays unchanged while the purchase appends
    // to the live list.
    const auto before = Yard().FreeParkingSpots.Items();
    const auto partsBefore = Yard().PartsShopFreeParkingSpots.Items();
    const float money = Stage().Money.Value();
    const float price = upgrade.UpgradeCost();

    EXPECT_EQ(stage.Send(UpgradeParkingLotHandler::UpgradeParkingLotCommand(upgrade)), &upgrade);
    // Vector equality also checks order: the spots must open in the sequence in which the yard
    // lists them, with none repeated and none from another level.
    EXPECT_EQ(Added(before, Yard().FreeParkingSpots.Items()), levelOne);
    EXPECT_EQ(Yard().PartsShopFreeParkingSpots.Items(), partsBefore);
    EXPECT_FLOAT_EQ(Stage().Money.Value(), money - price);
    EXPECT_EQ(upgrade.CurrentLevel().Value(), 1);
    EXPECT_EQ(purchased, std::vector<EntityUpgrade*>{&upgrade});
}

TEST_F(UpgradePurchaseTest, ThePartsDepartmentsParkingOpensItsOwnLot) {
    auto& partsShop = stage.Get<AppData::Configs::PartsShopConfig>();
    ASSERT_TRUE(partsShop.HasParkingUpgrade);
    // With separate lots, a purchase for one must leave the other's free list alone, which is what
    // the checks below depend on.
    ASSERT_FALSE(stage.Get<AppData::Configs::ParkingConfig>().SharedParking);
    auto& upgrade = Upgrade("PartsParking");
    std::vector<std::shared_ptr<AppData::Entities::ParkingSpot>> levelOne;
    for (const auto& spot : Yard().PartsShopParkingSpots) {
        if (spot->Level == 1) {
            levelOne.push_back(spot);
        }
    }
    ASSERT_FALSE(levelOne.empty());
    const auto checkoutBefore = Yard().FreeParkingSpots.Items();
    const auto before = Yard().PartsShopFreeParkingSpots.Items();

    EXPECT_EQ(stage.Send(UpgradeParkingLotHandler::UpgradeParkingLotCommand(upgrade)), &upgrade);
    // Each spot once, whoever else follows the department's parking level.
    EXPECT_EQ(Added(before, Yard().PartsShopFreeParkingSpots.Items()), levelOne);
    EXPECT_EQ(Yard().FreeParkingSpots.Items(), checkoutBefore);
    EXPECT_EQ(partsShop.ParkingLevel.Value(), 1);
}

TEST_F(UpgradePurchaseTest, BuyingYardCapacityOpensExactlyTheSpotsOfTheLevelReached) {
    auto& upgrade = stage.Get<AppData::Configs::YardConfig>().YardCapacityUpgrade;
    std::vector<YardSpotComponent*> levelOne;
    for (auto* spot : Yard().YardSpots) {
        if (spot->Level() == 1) {
            levelOne.push_back(spot);
        }
    }
    ASSERT_FALSE(levelOne.empty());
    const auto before = Yard().YardAvailableSpots.Items();
    const float money = Stage().Money.Value();
    const float price = upgrade.UpgradeCost();

    EXPECT_EQ(stage.Send(UpgradeYardHandler::UpgradeYardCommand(upgrade)), &upgrade);
    EXPECT_EQ(Added(before, Yard().YardAvailableSpots.Items()), levelOne);
    EXPECT_FLOAT_EQ(Stage().Money.Value(), money - price);
    EXPECT_EQ(upgrade.CurrentLevel().Value(), 1);
}

TEST_F(UpgradePurchaseTest, ASpotPurchaseAtTheTopOrBeyondTheMoneyOpensAndChargesNothing) {
    struct Case {
        const char* Name;
        bool Yard;
        bool AtTop;
        LogChannel Channel;
        std::string Text;
    };
    // The two refusals are told apart by channel: the top level is logged as an error naming the
    // level twice, "3 to 3", while missing money is a warning from the purchase check.
    const Case cases[] = {
        {"parking at the top", false, true, LogChannel::Error,
         "Tried to upgrade current Parking level 3 to 3"},
        {"yard at the top", true, true, LogChannel::Error,
         "Tried to upgrade current YardCapacity level 3 to 3"},
        {"parking, money short", false, false, LogChannel::Warning, "unable to purchase Parking: cost "},
        {"yard, money short", true, false, LogChannel::Warning, "unable to purchase YardCapacity: cost "},
    };
    for (const auto& c : cases) {
        // Each case gets its own stage, so a level raised or a message logged by one case cannot
        // satisfy or disturb the next. The fixture's refresh does not reach this stage and is
        // repeated here.
        RulesTestStage fresh;
        auto& registry = fresh.Get<Upgrades::UpgradeState>();
        for (const auto& upgrade : registry.Upgrades()) {
            upgrade->Update();
        }
        auto& upgrade = *registry.Find(c.Yard ? "YardCapacity" : "Parking");
        if (c.AtTop) {
            while (upgrade.CurrentLevel().Value() < upgrade.Levels) {
                upgrade.IncreaseLevel();
            }
            registry.UpdateUpgrade(upgrade);
        }
        auto& yard = fresh.Get<Junkyard::JunkyardState>();
        auto& money = fresh.Get<StageState>().Money;
        // Plenty of money at the top level leaves the level as the only obstacle; below the top, 1
        // is too little for the price.
        money.Set(c.AtTop ? 1.0e9f : 1.0f);
        // Both lists are captured whichever upgrade is tried, so a parking command that opened
        // yard spots, or the reverse, would also fail.
        const auto freeParking = yard.FreeParkingSpots.Items();
        const auto freeYard = yard.YardAvailableSpots.Items();
        const float moneyBefore = money.Value();
        const auto level = upgrade.CurrentLevel().Value();

        EntityUpgrade* reply = c.Yard
                                   ? fresh.Send(UpgradeYardHandler::UpgradeYardCommand(upgrade))
                                   : fresh.Send(UpgradeParkingLotHandler::UpgradeParkingLotCommand(upgrade));
        EXPECT_EQ(reply, nullptr) << c.Name;
        EXPECT_TRUE(fresh.Logs().Contains(c.Channel, c.Text)) << c.Name;
        EXPECT_EQ(yard.FreeParkingSpots.Items(), freeParking) << c.Name;
        EXPECT_EQ(yard.YardAvailableSpots.Items(), freeYard) << c.Name;
        EXPECT_FLOAT_EQ(money.Value(), moneyBefore) << c.Name;
        EXPECT_EQ(upgrade.CurrentLevel().Value(), level) << c.Name;
    }
}

} // namespace
} // namespace App::Tests
