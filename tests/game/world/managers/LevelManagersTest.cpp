/*
 * Checks that each building manager dresses its part of the scene to fit the upgrade levels. Tests
 * fill the scene settings with numbered variants, restore the levels and then create the manager,
 * which has to apply the current levels at once and follow later changes while it lives. A table
 * drives the buildings that depend on one level; the marker rule, tool rental and advertising have
 * tests of their own. Marker and label pools are made per test or per case, so active counts start
 * from zero, and they must outlive the managers that borrow from them.
 */
#include "game/model/configs/AdvertisingConfig.h"
#include "game/model/configs/CheckoutConfig.h"
#include "game/model/configs/ParkingConfig.h"
#include "game/model/configs/PartsShopConfig.h"
#include "game/model/configs/ServiceAreaConfig.h"
#include "game/model/configs/ToolRentalConfig.h"
#include "game/model/configs/YardConfig.h"
#include "game/rules/GameState.h"
#include "game/rules/customers/ScrapVehicleState.h"
#include "game/rules/partsshop/PartsShopState.h"
#include "game/rules/toolrental/ToolRentalState.h"
#include "game/shared/Consts.h"
#include "game/shared/IIdGenerator.h"
#include "game/world/managers/AdvertisingManager.h"
#include "game/world/managers/JunkyardManager.h"
#include "game/world/managers/ParkingLotManager.h"
#include "game/world/managers/PartShopManager.h"
#include "game/world/managers/ServiceAreaManager.h"
#include "game/world/managers/ToolRentalManager.h"
#include "game/world/managers/YardManager.h"
#include "tests/game/world/managers/ManagersTestSupport.h"

#include "engine/core/Transform.h"
#include "engine/mediator/Mediator.h"
#include "engine/rx/MessageBus.h"

#include <functional>
#include <optional>
#include <ostream>

namespace App::Tests {
namespace {

namespace Configs = AppData::Configs;
using Managers::AdvertisingManager;
using ObjectList = std::vector<engine::core::SceneObject*>;

// One building dressed by one level: where its variants are, which upgrade sets the level, where
// its buy marker stands (if it has one) and how its manager is made.
struct LevelCase {
    const char* Name;
    const char* Upgrade;
    // Returns a reference into the scene settings, so the test can fill the very list that the
    // manager will read.
    std::function<ObjectList&(SceneComponentSettings&)> List;
    // A pointer to a member, applied to the test's own scene. Null means the building has no buy
    // marker, and the test then expects the pool to stay empty.
    glm::vec3 SceneComponentSettings::*Marker;
    // The managers share no type that the table could name, so they are held as shared_ptr<void>,
    // just to keep them alive and listening.
    std::function<std::shared_ptr<void>(RulesTestStage&, SceneComponentSettings&, BuyCrossBehavior::Pool&)>
        Make;
};

// Found by gtest through the argument's namespace, so a failure prints the case's name instead of
// its raw bytes.
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << c.Name;
}

template <class T>
std::shared_ptr<void> Keep(std::unique_ptr<T> manager) {
    // The shared_ptr is made for T before it turns into shared_ptr<void>, so it remembers how to
    // delete a T and the manager's real destructor runs.
    return std::shared_ptr<T>(std::move(manager));
}

const LevelCase LevelCases[] = {
    {"Yard", "YardCapacity", [](SceneComponentSettings& s) -> ObjectList& { return s.YardLevel; }, nullptr,
     [](RulesTestStage& stage, SceneComponentSettings& scene, BuyCrossBehavior::Pool&) {
         return Keep(
             std::make_unique<Managers::YardManager>(stage.Get<Configs::YardConfig>(), scene, stage.Bus));
     }},
    {"CheckoutParking", "Parking", [](SceneComponentSettings& s) -> ObjectList& { return s.CheckoutParking; },
     nullptr,
     [](RulesTestStage& stage, SceneComponentSettings& scene, BuyCrossBehavior::Pool&) {
         return Keep(std::make_unique<Managers::ParkingLotManager>(stage.Get<Configs::ParkingConfig>(), scene,
                                                                   stage.Bus));
     }},
    {"ServiceArea", "ServiceArea", [](SceneComponentSettings& s) -> ObjectList& { return s.ServiceArea; },
     &SceneComponentSettings::BuyServiceArea,
     [](RulesTestStage& stage, SceneComponentSettings& scene, BuyCrossBehavior::Pool& crosses) {
         return Keep(std::make_unique<Managers::ServiceAreaManager>(stage.Get<Configs::ServiceAreaConfig>(),
                                                                    scene, crosses, stage.Bus));
     }},
    {"PartShop", "PartsDepartment", [](SceneComponentSettings& s) -> ObjectList& { return s.PartShop; },
     &SceneComponentSettings::BuyPartsShop,
     [](RulesTestStage& stage, SceneComponentSettings& scene, BuyCrossBehavior::Pool& crosses) {
         return Keep(std::make_unique<Managers::PartShopManager>(
             stage.Get<PartsShop::PartsShopState>(), stage.Get<Configs::PartsShopConfig>(), scene, crosses,
             stage.Get<CashierComponent::PartsShopPool>(), stage.Bus));
     }},
    {"PartsShopParking", "PartsParking",
     [](SceneComponentSettings& s) -> ObjectList& { return s.PartsShopParking; }, nullptr,
     [](RulesTestStage& stage, SceneComponentSettings& scene, BuyCrossBehavior::Pool& crosses) {
         // A bought department, so only the parking is under test.
         stage.Get<Upgrades::UpgradeState>().Find("PartsDepartment")->RestoreLevel(1);
         // With the department at level 0 this same manager would also put up the shop's buy
         // marker, and this case expects none.
         return Keep(std::make_unique<Managers::PartShopManager>(
             stage.Get<PartsShop::PartsShopState>(), stage.Get<Configs::PartsShopConfig>(), scene, crosses,
             stage.Get<CashierComponent::PartsShopPool>(), stage.Bus));
     }},
    {"Checkout", "CheckoutCounter",
     [](SceneComponentSettings& s) -> ObjectList& {
         // Creates the optional checkout dressing, which the manager leaves alone when it is
         // missing. Each call starts a new, empty list, so the test calls List once and keeps the
         // reference.
         s.Checkout.emplace();
         return *s.Checkout;
     },
     nullptr,
     [](RulesTestStage& stage, SceneComponentSettings& scene, BuyCrossBehavior::Pool&) {
         return Keep(std::make_unique<Managers::JunkyardManager>(
             stage.Get<engine::mediator::Mediator>(), stage.Get<GameState>(),
             stage.Get<Configs::CheckoutConfig>(), scene, stage.Get<IIdGenerator<std::int64_t>>(),
             stage.Get<TickTimer::Pool>(), stage.Get<CashierComponent::CheckoutPool>(),
             stage.Get<ForkliftBehavior::Pool>(), stage.Get<TowTruckBehavior::Pool>(), stage.Bus));
     }},
};

class LevelManagersTest : public ManagersTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelManagersTest, ShowsExactlyTheVariantOfTheLevelAndTheMarkerOnlyAtLevelZero) {
    const LevelCase& c = GetParam();
    auto crosses = OwnPool<BuyCrossBehavior::Pool, BuyCrossBehavior>("TestCrosses");
    ObjectList& variants = c.List(scene);
    // Four variants for levels 0 to 3, where a variant's index is the level it belongs to. They
    // must be in place before the manager is made.
    variants = Variants(c.Name, 4);
    if (c.Marker != nullptr) {
        // A place away from the origin, so a marker left at a default position would fail the
        // check.
        scene.*c.Marker = {7.0f, 0.0f, -3.0f};
    }
    auto& upgrade = Upgrade(c.Upgrade);
    // Set before the manager exists, so the first checks cover what its construction does by
    // itself, without a level change.
    upgrade.RestoreLevel(0);

    auto manager = c.Make(stage, scene, *crosses);
    EXPECT_EQ(Shown(variants), std::vector<int>{0});
    if (c.Marker != nullptr) {
        ASSERT_EQ(crosses->NumActive(), 1u);
        crosses->ForEachActive(
            [&](BuyCrossBehavior& cross) { EXPECT_EQ(cross.WorldPosition(), scene.*c.Marker); });
    } else {
        EXPECT_EQ(crosses->NumActive(), 0u);
    }

    // The same manager stays alive here, so each step tests its reaction to a change: at level 2
    // only variant 2 may be left, which means variant 1 was hidden again.
    for (int level = 1; level <= 3; ++level) {
        upgrade.RestoreLevel(level);
        EXPECT_EQ(Shown(variants), std::vector<int>{level}) << "level " << level;
        EXPECT_EQ(crosses->NumActive(), 0u) << "level " << level;
    }
    // A second application of the same level leaves the dressing as it is.
    auto again = c.Make(stage, scene, *crosses);
    // The second manager was built at level 3 while the first one still lives, so both have to
    // agree on the dressing and neither may add a marker.
    EXPECT_EQ(Shown(variants), std::vector<int>{3});
    EXPECT_EQ(crosses->NumActive(), 0u);
}

// The case names become part of the test names, so they have to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Buildings, LevelManagersTest, ::testing::ValuesIn(LevelCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The marker rule itself, over sequences of levels as a building's manager applies them.
class MarkerManager final : public Managers::BaseMetaDataManager {
public:
    explicit MarkerManager(BuyCrossBehavior::Pool& pool)
        : BaseMetaDataManager(pool) {}
    // Gives a shown marker back to the pool. The cases below rely on it, since they share one pool
    // and each expects to start with no active marker.
    ~MarkerManager() { ReturnBuyCross(); }
    using BaseMetaDataManager::UpdateBuyCross;
};

TEST_F(ManagersTest, BuyMarkerIsShownOnceAtLevelZeroAndGoesFromLevelOne) {
    struct Case {
        std::vector<int> Levels;
        bool Shown;
    };
    // Only the last level decides whether a marker is left. In {0, 2, 0} it appears, is returned
    // at 2 and appears again; in {0, 0, 0} it appears once and stays.
    const Case cases[] = {
        {{0}, true},  {{0, 0}, true},  {{0, 0, 0}, true}, {{0, 1}, false},
        {{1}, false}, {{2, 1}, false}, {{0, 2, 0}, true},
    };
    auto crosses = OwnPool<BuyCrossBehavior::Pool, BuyCrossBehavior>("TestCrosses");
    for (const Case& c : cases) {
        // A new manager for each case, destroyed at the end of the round, so no marker is carried
        // over into the next case.
        MarkerManager manager(*crosses);
        const BuyCrossBehavior* first = nullptr;
        for (int level : c.Levels) {
            manager.UpdateBuyCross(level, {1.0f, 0.0f, 2.0f});
            if (level == 0 && first == nullptr) {
                first = manager.BuyCross();
            } else if (level == 0) {
                // Re-applying level 0 keeps the marker already shown.
                EXPECT_EQ(manager.BuyCross(), first);
            }
            // After a level above zero the old marker is back in the pool, and the next level 0
            // may show a different object, so the comparison starts anew.
            if (level > 0) {
                first = nullptr;
            }
        }
        EXPECT_EQ(manager.BuyCross() != nullptr, c.Shown) << ::testing::PrintToString(c.Levels);
        // The pool is counted as well as the manager's own pointer, because a marker shown twice
        // would leave one active that the manager no longer knows.
        EXPECT_EQ(crosses->NumActive(), c.Shown ? 1u : 0u) << ::testing::PrintToString(c.Levels);
    }
    // The last case ends with a marker shown, so this holds only because the manager's destructor
    // returned it.
    EXPECT_EQ(crosses->NumActive(), 0u);
}

TEST_F(ManagersTest, JunkyardManagerLeavesTheCheckoutAloneWithoutCheckoutDressing) {
    scene.YardLevel = Variants("Yard", 2);
    ASSERT_FALSE(scene.Checkout.has_value());
    // A bought counter, so the manager has a level to apply and only the missing dressing can keep
    // it from doing so.
    Upgrade("CheckoutCounter").RestoreLevel(1);
    // Row 5 is Checkout, so this index has to follow if rows are added or moved before it. Make is
    // called without List, because List would create the dressing that has to be missing here.
    auto manager = LevelCases[5].Make(stage, scene, stage.Get<BuyCrossBehavior::Pool>());
    EXPECT_FALSE(scene.Checkout.has_value());
    // Both yard variants are still shown: the checkout level must not be applied to another
    // building's list.
    EXPECT_EQ(Shown(scene.YardLevel), (std::vector<int>{0, 1}));
}

class ToolRentalDressingTest : public ManagersTest {
protected:
    // Takes the pool as an argument, so a test can use a new one for each case. The pool has to
    // outlive the returned manager.
    std::unique_ptr<Managers::ToolRentalManager> Make(BuyCrossBehavior::Pool& crosses) {
        return std::make_unique<Managers::ToolRentalManager>(
            stage.Get<ToolRental::ToolRentalState>(), scene, stage.Get<Configs::ToolRentalConfig>(),
            stage.Get<Configs::YardConfig>(), crosses, stage.Get<CashierComponent::ToolRentalPool>(),
            stage.Bus);
    }
};

TEST_F(ToolRentalDressingTest, LargerBuildingsNeedAYardAboveLevelTwo) {
    struct Case {
        int Level;
        int YardLevel;
        std::vector<int> Shown;
        bool Marker;
    };
    // Each row gives rental level, yard level, shown variants and marker. Level 1 shows in any
    // yard, as {1, 0} does, while {2, 2} shows nothing and {2, 3} shows variant 2. A building
    // hidden this way gets no marker either, since it is already bought.
    const Case cases[] = {
        {0, 0, {0}, true},  {1, 0, {1}, false}, {1, 3, {1}, false}, {2, 2, {}, false},
        {2, 3, {2}, false}, {3, 1, {}, false},  {3, 3, {3}, false},
    };
    scene.ToolRental = Variants("ToolRental", 4);
    auto& rental = Upgrade("ToolRental");
    auto& yard = Upgrade("YardCapacity");
    for (const Case& c : cases) {
        // Declared before the manager and therefore destroyed after it. The old manager is also
        // gone before the next row restores its levels, so it cannot react to them.
        auto crosses = OwnPool<BuyCrossBehavior::Pool, BuyCrossBehavior>("TestCrosses");
        rental.RestoreLevel(c.Level);
        yard.RestoreLevel(c.YardLevel);
        auto manager = Make(*crosses);
        EXPECT_EQ(Shown(scene.ToolRental), c.Shown) << c.Level << "/" << c.YardLevel;
        EXPECT_EQ(crosses->NumActive(), c.Marker ? 1u : 0u) << c.Level << "/" << c.YardLevel;
    }
}

TEST_F(ToolRentalDressingTest, FollowsEitherLevelWithTheOthersCurrentValue) {
    scene.ToolRental = Variants("ToolRental", 4);
    auto crosses = OwnPool<BuyCrossBehavior::Pool, BuyCrossBehavior>("TestCrosses");
    Upgrade("ToolRental").RestoreLevel(2);
    Upgrade("YardCapacity").RestoreLevel(2);
    auto manager = Make(*crosses);
    EXPECT_TRUE(Shown(scene.ToolRental).empty());
    EXPECT_EQ(crosses->NumActive(), 0u);
    // Only the yard changes here, so the manager has to combine the new yard level 3 with the
    // rental level 2 it was built with, and the hidden variant 2 appears.
    Upgrade("YardCapacity").RestoreLevel(3);
    EXPECT_EQ(Shown(scene.ToolRental), std::vector<int>{2});
    // Now only the rental changes, and the yard level 3 from the step before has to be still in
    // force for variant 3 to show.
    Upgrade("ToolRental").RestoreLevel(3);
    EXPECT_EQ(Shown(scene.ToolRental), std::vector<int>{3});
}

class AdvertisingDressingTest : public ManagersTest {
protected:
    // Prepares the scene and both pools but makes no manager, since each test first sets the
    // levels that its manager should start from.
    void SetUp() override {
        scene.Advertising = Variants("Billboard", 2);
        scene.AirDancer = &stage.Scene().CreateObject("AirDancer");
        scene.AirDancer->GetTransform().SetPosition({20.0f, 0.0f, 5.0f});
        scene.BuyAdvertising = {4.0f, 0.0f, 4.0f};
        crosses = OwnPool<BuyCrossBehavior::Pool, BuyCrossBehavior>("TestCrosses");
        labels = OwnPool<EntityNotification::Pool, EntityNotification>("TestLabels");
    }
    void SetLevels(int newspaper, int tv, int internet) {
        // The levels are restored one after another, so a manager that is already alive sees the
        // steps between. Going from 0, 1, 0 to 3, 3, 2 passes through 3, 1, 0 and 3, 3, 0, none of
        // them the top.
        Upgrade("AdvertisingNewspaper").RestoreLevel(newspaper);
        Upgrade("AdvertisingTV").RestoreLevel(tv);
        Upgrade("AdvertisingInternet").RestoreLevel(internet);
    }
    std::unique_ptr<AdvertisingManager> Make() {
        return std::make_unique<AdvertisingManager>(scene, stage.Get<Configs::AdvertisingConfig>(), *crosses,
                                                    *labels, stage.Get<engine::text::Localization>(),
                                                    stage.Bus);
    }
    std::size_t LabelsUnderAirDancer() const {
        std::size_t count = 0;
        // Only active children that carry a label are counted. The label's text, colour, time and
        // place are checked on the way, so a wrong label fails the test even when the count fits.
        for (engine::core::Transform* child : scene.AirDancer->GetTransform().Children()) {
            auto* label = child->Object().GetComponent<EntityNotification>();
            if (label != nullptr && child->Object().ActiveSelf()) {
                EXPECT_EQ(label->Text(), AdvertisingManager::AirManKey);
                EXPECT_EQ(label->Color(), Consts::Colors::LightBlue);
                EXPECT_FLOAT_EQ(label->DisplaySeconds(), 10.0f);
                // A local position of zero puts the label at the air dancer's own origin, wherever
                // the dancer stands in the scene.
                EXPECT_EQ(child->LocalPosition(), glm::vec3(0.0f));
                ++count;
            }
        }
        return count;
    }

    // Owned by the fixture, so the pools outlive the managers, which are local to the test bodies.
    std::unique_ptr<BuyCrossBehavior::Pool> crosses;
    std::unique_ptr<EntityNotification::Pool> labels;
};

TEST_F(AdvertisingDressingTest, NoChannelBoughtShowsOnlyTheMarker) {
    SetLevels(0, 0, 0);
    auto manager = Make();
    // Matches three channels with three levels each, the state in which the air dancer appears in
    // the tests below.
    EXPECT_EQ(manager->MaxLevel(), 9);
    EXPECT_TRUE(Shown(scene.Advertising).empty());
    EXPECT_FALSE(scene.AirDancer->ActiveSelf());
    ASSERT_EQ(crosses->NumActive(), 1u);
    crosses->ForEachActive(
        [&](BuyCrossBehavior& cross) { EXPECT_EQ(cross.WorldPosition(), scene.BuyAdvertising); });
    EXPECT_EQ(labels->NumActive(), 0u);
}

TEST_F(AdvertisingDressingTest, AnyChannelShowsTheBillboardsAndTheTopOfAllThreeTheAirDancer) {
    SetLevels(0, 1, 0);
    auto manager = Make();
    // Unlike the other buildings, the billboards are not one variant per level: a single channel
    // at level 1 shows both, and they are still both shown at the top.
    EXPECT_EQ(Shown(scene.Advertising), (std::vector<int>{0, 1}));
    EXPECT_FALSE(scene.AirDancer->ActiveSelf());
    EXPECT_EQ(crosses->NumActive(), 0u);

    // One level short of the top: 3 + 3 + 2 = 8 of 9. Neither the air dancer nor its label may
    // show yet, and the last internet level then brings both.
    SetLevels(3, 3, 2);
    EXPECT_FALSE(scene.AirDancer->ActiveSelf());
    EXPECT_EQ(labels->NumActive(), 0u);
    Upgrade("AdvertisingInternet").RestoreLevel(3);
    EXPECT_TRUE(scene.AirDancer->ActiveSelf());
    EXPECT_EQ(LabelsUnderAirDancer(), 1u);
    EXPECT_EQ(Shown(scene.Advertising), (std::vector<int>{0, 1}));
}

TEST_F(AdvertisingDressingTest, AStageStartingAtTheTopGreetsWithOneLabel) {
    // The top is reached before the manager exists, so the greeting has to come from its
    // construction and not from a level change.
    SetLevels(3, 3, 3);
    auto manager = Make();
    EXPECT_TRUE(scene.AirDancer->ActiveSelf());
    EXPECT_EQ(LabelsUnderAirDancer(), 1u);
    // The whole pool is counted too, because a second label placed elsewhere would not be found
    // among the air dancer's children.
    EXPECT_EQ(labels->NumActive(), 1u);
    EXPECT_EQ(crosses->NumActive(), 0u);
}

} // namespace
} // namespace App::Tests
