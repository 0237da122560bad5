/*
 * Checks that the managers which show game entities keep one view per entity, in the order of the
 * watched collection. A table describes each collection by three functions: add an item, list the
 * items, and get a manager to probe. One parameterised test runs over the table, comparing entity
 * addresses read from the manager's views with those in the collection, for a manager made late
 * and for the stage's own. A last test publishes the scene load message and checks that views go
 * back to their pools and that later items get none.
 */
#include "game/model/configs/CheckoutConfig.h"
#include "game/model/configs/PartsShopConfig.h"
#include "game/model/configs/ServiceAreaConfig.h"
#include "game/model/configs/ToolRentalConfig.h"
#include "game/model/configs/YardConfig.h"
#include "game/model/jobs/Crusher.h"
#include "game/model/jobs/ForkLift.h"
#include "game/model/jobs/TowTruck.h"
#include "game/model/places/Cashier.h"
#include "game/rules/GameState.h"
#include "game/rules/customers/ScrapVehicleState.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/partsshop/PartsShopState.h"
#include "game/rules/servicearea/ServiceAreaState.h"
#include "game/rules/toolrental/ToolRentalState.h"
#include "game/shared/IIdGenerator.h"
#include "game/shared/SceneLoadMessage.h"
#include "game/world/managers/CrusherManager.h"
#include "game/world/managers/JunkyardManager.h"
#include "game/world/managers/PartShopManager.h"
#include "game/world/managers/ToolRentalManager.h"
#include "tests/game/world/managers/ManagersTestSupport.h"

#include "engine/mediator/Mediator.h"

#include <functional>
#include <ostream>

namespace App::Tests {
namespace {

namespace Configs = AppData::Configs;
namespace Entities = AppData::Entities;
using DataList = std::vector<const void*>;

// A manager under test, read as the entities its views show, in spawn order.
struct Probe {
    // Keeps a newly made manager alive while its views are read; the type is erased so that one
    // Probe fits every manager.
    std::shared_ptr<void> Manager;
    // Holds a plain pointer to the manager, so it must not be called after Manager has let go of
    // it.
    std::function<DataList()> ViewData;
};

// The getter is passed as a member pointer, which lets one manager be probed for any of its view
// lists: JunkyardManager has three in the table.
template <class TManager, class TView>
Probe ProbeOf(std::shared_ptr<TManager> manager, const std::vector<TView*>& (TManager::*views)() const) {
    // The closure calls the getter anew on each read, so one Probe shows items added after it was
    // made.
    TManager* raw = manager.get();
    return {manager, [raw, views] {
                DataList data;
                for (const TView* view : (raw->*views)()) {
                    // Compares by address: two entities with equal contents still count as
                    // different.
                    data.push_back(view->Data().get());
                }
                return data;
            }};
}

// The stage's own manager, which has watched the collection since the stage started.
template <class TManager>
std::shared_ptr<TManager> StageOwn(RulesTestStage& stage) {
    // The empty deleter leaves ownership with the stage. The pointer lets both kinds of manager
    // share one type, but it is good only while the stage lives.
    return std::shared_ptr<TManager>(&stage.Get<TManager>(), [](TManager*) {});
}

// Gives the same list type as Probe::ViewData, so a plain comparison checks count, identity and
// order together.
template <class T>
DataList DataOf(const engine::rx::ReactiveCollection<std::shared_ptr<T>>& items) {
    DataList data;
    for (const auto& item : items) {
        data.push_back(item.get());
    }
    return data;
}

// Draws on the same state, pools and bus as the stage's own manager. Both then spawn views for the
// same items, so a test must read the manager's own list and not the pool's count.
std::shared_ptr<Managers::JunkyardManager> NewJunkyardManager(RulesTestStage& stage) {
    return std::make_shared<Managers::JunkyardManager>(
        stage.Get<engine::mediator::Mediator>(), stage.Get<GameState>(), stage.Get<Configs::CheckoutConfig>(),
        stage.Get<SceneComponentSettings>(), stage.Get<IIdGenerator<std::int64_t>>(),
        stage.Get<TickTimer::Pool>(), stage.Get<CashierComponent::CheckoutPool>(),
        stage.Get<ForkliftBehavior::Pool>(), stage.Get<TowTruckBehavior::Pool>(), stage.Bus);
}

std::shared_ptr<Entities::Cashier> NewCashier(RulesTestStage& stage,
                                              AppData::Upgrades::EntityUpgrade& upgrade) {
    // A cashier needs a desk and a queue line; the line is a child of the desk. Neither has to be
    // unique by name, as repeated calls create more of both.
    auto& desk = stage.Scene().CreateObject("TestDesk");
    auto& line = stage.Scene().CreateObject("TestLine", &desk.GetTransform());
    return stage.Get<Entities::Cashier::Factory>().Create(desk.GetTransform(), line.GetTransform(), upgrade);
}

// One watched collection: how to add an item to it, what it holds, and its manager made now (or the
// stage's own).
struct SpawnCase {
    const char* Name;
    // Puts the item straight into the state's collection, with no purchase or command, so only the
    // manager's watching can produce the view.
    std::function<void(RulesTestStage&)> AddItem;
    std::function<DataList(RulesTestStage&)> Items;
    std::function<Probe(RulesTestStage&, bool fresh)> Make;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const SpawnCase& c, std::ostream* os) {
    *os << c.Name;
}

// The functions take the stage as an argument because the table is built before any test has one.
// The order matters: the last test picks tow trucks and crushers by their positions, 0 and 3.
const SpawnCase SpawnCases[] = {
    {"TowTrucks",
     [](RulesTestStage& stage) {
         // at throws if the config lists no upgrades, so an empty list fails here and not later.
         auto& upgrade = *stage.Get<Configs::ServiceAreaConfig>().AllTowTruckUpgrades.at(0);
         stage.Get<ServiceArea::ServiceAreaState>().TowTrucks.Add(
             stage.Get<Entities::TowTruck::Factory>().Create(upgrade));
     },
     [](RulesTestStage& stage) { return DataOf(stage.Get<ServiceArea::ServiceAreaState>().TowTrucks); },
     [](RulesTestStage& stage, bool fresh) {
         // Both branches give the same pointer type; the getter alone separates this case from the
         // forklift and checkout ones, which probe the same manager class.
         return ProbeOf(fresh ? NewJunkyardManager(stage) : StageOwn<Managers::JunkyardManager>(stage),
                        &Managers::JunkyardManager::TowTrucks);
     }},
    {"Forklifts",
     [](RulesTestStage& stage) {
         auto& upgrade = *stage.Get<Configs::ServiceAreaConfig>().AllForkliftUpgrades.at(0);
         stage.Get<ServiceArea::ServiceAreaState>().ForkLifts.Add(
             stage.Get<Entities::ForkLift::Factory>().Create(upgrade));
     },
     [](RulesTestStage& stage) { return DataOf(stage.Get<ServiceArea::ServiceAreaState>().ForkLifts); },
     [](RulesTestStage& stage, bool fresh) {
         return ProbeOf(fresh ? NewJunkyardManager(stage) : StageOwn<Managers::JunkyardManager>(stage),
                        &Managers::JunkyardManager::Forklifts);
     }},
    {"CheckoutCashiers",
     [](RulesTestStage& stage) {
         auto& upgrade = *stage.Get<Configs::CheckoutConfig>().CashierUpgrades.at(0);
         stage.Get<Junkyard::JunkyardState>().Cashiers.Add(NewCashier(stage, upgrade));
     },
     [](RulesTestStage& stage) { return DataOf(stage.Get<Junkyard::JunkyardState>().Cashiers); },
     [](RulesTestStage& stage, bool fresh) {
         return ProbeOf(fresh ? NewJunkyardManager(stage) : StageOwn<Managers::JunkyardManager>(stage),
                        &Managers::JunkyardManager::Cashiers);
     }},
    {"Crushers",
     [](RulesTestStage& stage) {
         auto& upgrade = *stage.Get<Configs::ServiceAreaConfig>().AllCrusherUpgrades.at(0);
         // A crusher is created at a place in the scene, unlike the tow truck and forklift, which
         // need only their upgrade.
         auto& spot = stage.Scene().CreateObject("TestCrusher");
         stage.Get<ServiceArea::ServiceAreaState>().CrushersRx.Add(
             stage.Get<Entities::Crusher::Factory>().Create(spot.GetTransform(), upgrade));
     },
     [](RulesTestStage& stage) { return DataOf(stage.Get<ServiceArea::ServiceAreaState>().CrushersRx); },
     [](RulesTestStage& stage, bool fresh) {
         auto manager = fresh ? std::make_shared<Managers::CrusherManager>(
                                    stage.Get<GameState>(), stage.Get<CrusherComponent::Pool>(), stage.Bus)
                              : StageOwn<Managers::CrusherManager>(stage);
         return ProbeOf(manager, &Managers::CrusherManager::CrusherComponents);
     }},
    {"PartsShopCashiers",
     [](RulesTestStage& stage) {
         auto& upgrade = *stage.Get<Configs::PartsShopConfig>().CashierUpgrades.at(0);
         // The same Cashier type serves checkout, parts shop and tool rental; the collection it is
         // added to decides which manager shows it.
         stage.Get<PartsShop::PartsShopState>().Cashiers.Add(NewCashier(stage, upgrade));
     },
     [](RulesTestStage& stage) { return DataOf(stage.Get<PartsShop::PartsShopState>().Cashiers); },
     [](RulesTestStage& stage, bool fresh) {
         auto manager =
             fresh ? std::make_shared<Managers::PartShopManager>(
                         stage.Get<PartsShop::PartsShopState>(), stage.Get<Configs::PartsShopConfig>(),
                         stage.Get<SceneComponentSettings>(), stage.Get<BuyCrossBehavior::Pool>(),
                         stage.Get<CashierComponent::PartsShopPool>(), stage.Bus)
                   : StageOwn<Managers::PartShopManager>(stage);
         return ProbeOf(manager, &Managers::PartShopManager::Cashiers);
     }},
    {"ToolRentalCashiers",
     [](RulesTestStage& stage) {
         auto& upgrade = *stage.Get<Configs::ToolRentalConfig>().CashierUpgrades.at(0);
         stage.Get<ToolRental::ToolRentalState>().Cashiers.Add(NewCashier(stage, upgrade));
     },
     [](RulesTestStage& stage) { return DataOf(stage.Get<ToolRental::ToolRentalState>().Cashiers); },
     [](RulesTestStage& stage, bool fresh) {
         // The new manager and the stage's own watch the same ToolRentalState, so one added
         // cashier reaches both.
         auto manager = fresh
                            ? std::make_shared<Managers::ToolRentalManager>(
                                  stage.Get<ToolRental::ToolRentalState>(),
                                  stage.Get<SceneComponentSettings>(), stage.Get<Configs::ToolRentalConfig>(),
                                  stage.Get<Configs::YardConfig>(), stage.Get<BuyCrossBehavior::Pool>(),
                                  stage.Get<CashierComponent::ToolRentalPool>(), stage.Bus)
                            : StageOwn<Managers::ToolRentalManager>(stage);
         return ProbeOf(manager, &Managers::ToolRentalManager::Cashiers);
     }},
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second Test base
// beside the one from ManagersTest.
class SpawningManagersTest : public ManagersTest, public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(SpawningManagersTest, OneViewForEveryItemThereAtTheStartAndEveryItemAddedLater) {
    const SpawnCase& c = GetParam();
    // The stage may start with items of its own, so counts are relative: with 2 at the start, 3
    // added make 5 and the later one makes 6.
    const std::size_t before = c.Items(stage).size();
    for (int i = 0; i < 3; ++i) {
        c.AddItem(stage);
    }
    ASSERT_EQ(c.Items(stage).size(), before + 3);

    // A manager made now meets the items already there, in their order.
    Probe fresh = c.Make(stage, true);
    // Three added items make a wrong order visible, which a single one could not.
    EXPECT_EQ(fresh.ViewData(), c.Items(stage));
    // This item comes after the manager was made, so its view can come only from watching the
    // collection.
    c.AddItem(stage);
    EXPECT_EQ(fresh.ViewData().size(), before + 4);
    EXPECT_EQ(fresh.ViewData(), c.Items(stage));

    // The stage's own manager met them as they came.
    EXPECT_EQ(c.Make(stage, false).ViewData(), c.Items(stage));
}

// The case name becomes the end of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Collections, SpawningManagersTest, ::testing::ValuesIn(SpawnCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ManagersTest, LeavingTheStageGivesEveryViewBack) {
    // One item for each of two managers, tow trucks from JunkyardManager and crushers from
    // CrusherManager, so both must react to the message.
    SpawnCases[0].AddItem(stage);
    SpawnCases[3].AddItem(stage);
    auto& trucks = stage.Get<TowTruckBehavior::Pool>();
    auto& crushers = stage.Get<CrusherComponent::Pool>();
    stage.Get<Managers::JunkyardManager>();
    // Without views out beforehand, the zero counts below would prove nothing.
    ASSERT_GT(trucks.NumActive(), 0u);
    ASSERT_GT(crushers.NumActive(), 0u);
    // No step runs between this and the checks, so the views must be back by the time Publish
    // returns.
    stage.Bus.Publish(Quillaret::Common::SceneLoadMessage{});
    EXPECT_EQ(trucks.NumActive(), 0u);
    EXPECT_EQ(crushers.NumActive(), 0u);
    // The pickup timer goes too, and the manager reports null from then on.
    EXPECT_EQ(stage.Get<Managers::JunkyardManager>().ScrapPickupTimer(), nullptr);
    // Nothing follows the collections any more.
    SpawnCases[0].AddItem(stage);
    // A manager still watching would have spawned a view for the new truck, leaving one active.
    EXPECT_EQ(trucks.NumActive(), 0u);
}

} // namespace
} // namespace App::Tests
