/*
 * These scenario tests run the parts screens inside a whole headless game that is started from a
 * saved late game. A test acts either by sending a command through the stage's mediator or by
 * tapping and dragging with the driver. It then lets game time pass and compares the rule state
 * resolved from the stage with the views found by their scene paths. Time has to run between an
 * action and its checks, because panels open, parts come off and drops land over several frames.
 * The fixture's helpers link the two sides by finding the row that holds a given part.
 */
#include "game/frame/GameUserInterfaceType.h"
#include "game/frame/ManagementClickAreaBehavior.h"
#include "game/frame/UIState.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/model/vehicles/VehiclePart.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/partsshop/PartsShopState.h"
#include "game/rules/player/SelectAreaHandler.h"
#include "game/rules/player/SelectJunkVehicleHandler.h"
#include "game/screens/parts/PartPickItemUI.h"
#include "game/screens/parts/PartPickerQueueUI.h"
#include "game/screens/parts/PartStorageItemUI.h"
#include "game/screens/parts/PartsShopUI.h"
#include "game/screens/parts/PartsStorageUI.h"
#include "game/screens/vehicle/JunkVehicleDetailUI.h"
#include "game/screens/vehicle/JunkVehiclePartUI.h"
#include "game/screens/widgets/DroppableTargetUI.h"
#include "game/world/CameraControlComponent.h"
#include "tests/game/scenario/HeadlessGame.h"
#include "tests/game/scenario/UiDriver.h"

#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "engine/mediator/Mediator.h"
#include "engine/render/Outline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace App::scenario {
namespace {

constexpr const char* VehiclePanel = "RootCanvas/PanelContainer/JunkVehiclePanel";
constexpr const char* Panel = "RootCanvas/PanelContainer/PartsShopPanel";

// The late game of the shipped stage: the parts department is built, its storage holds parts and the
// yard is full of vehicles.
class PartsScenarioTest : public ScenarioTest {
protected:
    // The order matters: the save is written before Start() so that the game begins from it, and
    // the driver is built last because it needs the running game.
    PartsScenarioTest() {
        _content = ShippedContent();
        // JUNKYARD_SOURCE_DIR must be set in the environment, since the path of the save is built
        // from its value.
        std::ifstream save(std::string(std::getenv("JUNKYARD_SOURCE_DIR")) +
                           "/tests/fixtures/headless/late-game.json");
        WriteSave(std::string(std::istreambuf_iterator<char>(save), {}));
        game = &Start();
        driver = std::make_unique<UiDriver>(*game);
    }
    // Looks the object up in the running stage on each call, so it works only after the
    // constructor has set the game.
    template <class T>
    T& Stage() {
        return game->StageContext()->Resolve<T>();
    }
    std::string At(const std::string& path) const { return std::string(Panel) + "/" + path; }

    // Opens the department's panel as a tap on its area of the yard does.
    PartsShopUI* OpenPanel() {
        Player::Commands::SelectAreaCommand select;
        select.Type = GameUserInterfaceType::PartsDepartment;
        select.Zoom = 35;
        EXPECT_TRUE(Stage<engine::mediator::Mediator>().Send(select));
        // The command only starts the opening. The panel is expected to be shown after this 0.6
        // seconds of game time.
        game->RunSeconds(0.6);
        auto* panel = driver->Get<PartsShopUI>(Panel);
        // EXPECT is used because the ASSERT macros return without a value and so need a void
        // function. The test therefore goes on after a failure here, which is why the next check
        // tests the pointer again before using it.
        EXPECT_NE(panel, nullptr);
        EXPECT_TRUE(panel != nullptr && panel->IsShown());
        return panel;
    }
    // Reserves a free part of the yard's first vehicle through the vehicle panel's row.
    std::shared_ptr<AppData::Entities::VehiclePart> ReserveOnTheVehicleScreen() {
        Player::Commands::SelectJunkVehicleCommand select;
        select.JunkVehicle = Stage<Junkyard::JunkyardState>().JunkVehiclesInYard.At(0);
        EXPECT_TRUE(Stage<engine::mediator::Mediator>().Send(select));
        game->RunSeconds(0.6);
        auto* vehiclePanel = driver->Get<JunkVehicleDetailUI>(VehiclePanel);
        // A missing panel is recorded as a failure and returned as null. The caller asserts on the
        // result, and that is what ends the test.
        if (vehiclePanel == nullptr) {
            ADD_FAILURE() << "no vehicle panel";
            return nullptr;
        }
        // The first row that is not yet reserved wins, so the part returned depends on what the
        // save has already reserved.
        for (JunkVehiclePartUI* row : vehiclePanel->Rows()) {
            if (!row->IsReserved()) {
                // The part is kept before the tap, so the result does not depend on what the tap
                // does to the row.
                auto part = row->Part;
                EXPECT_TRUE(driver->Tap(row->Button->Object()));
                return part;
            }
        }
        ADD_FAILURE() << "no free part on the first vehicle";
        return nullptr;
    }
    // Finds the row by the identity of its part, not by its text. Null means either that the queue
    // view is missing or that no row shows the part, so a test that expects null should have found
    // a row earlier, as the picking test does.
    PartPickItemUI* QueueRowOf(const std::shared_ptr<AppData::Entities::VehiclePart>& part) {
        auto* queue = driver->Get<PartPickerQueueUI>(At("Body/Queue"));
        if (queue == nullptr) {
            return nullptr;
        }
        for (auto* row : queue->Rows()) {
            if (row->Part() == part) {
                return row;
            }
        }
        return nullptr;
    }
    // The storage view that shows the part, and its row there.
    std::pair<PartsStorageUI*, PartStorageItemUI*>
    StorageRowOf(const std::shared_ptr<AppData::Entities::VehiclePart>& part) {
        // The container is found in the rule state first, and its id then gives the view's path:
        // container 1 leads to Body/Storage/Shelf1. A view with a null row means the part is
        // stored but not shown, while two nulls mean that no container holds it or that its view
        // is missing.
        auto& shop = Stage<PartsShop::PartsShopState>();
        for (const auto& container : shop.PartStorage().Containers) {
            if (!container->ItemInContainer(part)) {
                continue;
            }
            auto* view = driver->Get<PartsStorageUI>(
                At("Body/Storage/Shelf" + std::to_string(container->ContainerId)));
            if (view == nullptr) {
                return {nullptr, nullptr};
            }
            for (auto* row : view->Rows()) {
                if (row->Part() == part) {
                    return {view, row};
                }
            }
            return {view, nullptr};
        }
        return {nullptr, nullptr};
    }

    // Points at the game that Start() returned by reference. The fixture does not delete it.
    HeadlessGame* game = nullptr;
    std::unique_ptr<UiDriver> driver;
};

TEST_F(PartsScenarioTest, ThePanelIsRegisteredHiddenWithTheUpgradesTabOpen) {
    auto& ui = Stage<UIState>();
    auto* panel = driver->Get<PartsShopUI>(Panel);
    ASSERT_NE(panel, nullptr);
    // A count of exactly one also catches a panel that was registered twice.
    EXPECT_EQ(std::count(ui.ManageUI.begin(), ui.ManageUI.end(), panel), 1);
    EXPECT_FALSE(panel->IsShown());
    ASSERT_NE(panel->UpgradePanel(), nullptr);
    EXPECT_EQ(panel->UpgradePanel()->GetTransform().Parent(), &panel->UpgradeContainer->GetTransform());

    // The pointer taken while the panel was hidden is used again below, so opening has to show
    // that same object.
    OpenPanel();
    EXPECT_EQ(ui.CurrentManageUI.Value(), GameUserInterfaceType::PartsDepartment);
    EXPECT_TRUE(driver->Find(At("Body/Upgrades"))->ActiveInHierarchy());
    EXPECT_FALSE(driver->Find(At("Body/Queue"))->ActiveInHierarchy());
    EXPECT_TRUE(panel->PartQueueTab->Interactable()) << "the late game's department is built";
    ASSERT_TRUE(driver->Tap(At("Header/CloseButton")));
    game->RunSeconds(0.1);
    EXPECT_FALSE(panel->IsShown());
}

TEST_F(PartsScenarioTest, ATapOnTheDepartmentInTheYardOpensThePanelAndOutlinesTheArea) {
    auto& ui = Stage<UIState>();
    auto& camera = Stage<CameraControlComponent>();
    ASSERT_NE(camera.Camera, nullptr);
    // Checked before the lookup, because at() throws for a missing key and would hide the reason
    // for the failure.
    ASSERT_EQ(ui.ManageClickAreas.count(GameUserInterfaceType::PartsDepartment), 1u);
    const ManagementClickAreaBehavior* area = ui.ManageClickAreas.at(GameUserInterfaceType::PartsDepartment);
    // Projects the area's world position through the stage's camera, so the tap lands where the
    // area appears even if the camera or the yard's layout changes.
    const glm::vec3 at = camera.Camera->WorldToScreenPoint(area->GetTransform().Position());
    driver->Press({at.x, at.y});
    // Press and release share one point, which makes the gesture a tap and not a drag.
    driver->Release({at.x, at.y});
    game->RunSeconds(0.6);

    auto* panel = driver->Get<PartsShopUI>(Panel);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsShown()) << "tapped at " << at.x << ", " << at.y;
    EXPECT_EQ(ui.CurrentManageUI.Value(), GameUserInterfaceType::PartsDepartment);
    ASSERT_NE(area->Outline, nullptr);
    EXPECT_TRUE(area->Outline->Highlighted());
}

TEST_F(PartsScenarioTest, APartReservedOnTheVehicleScreenIsPickedIntoTheStorageAndScrappedInTheTrash) {
    const auto part = ReserveOnTheVehicleScreen();
    ASSERT_NE(part, nullptr);
    auto& shop = Stage<PartsShop::PartsShopState>();
    ASSERT_TRUE(shop.PickingParts.Contains(part));

    // The panel's queue follows the department whether or not the panel is open.
    PartPickItemUI* row = QueueRowOf(part);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->PartName->GetText(), part->DisplayName);

    // The department works the queue; the row's bar follows until the part is off its vehicle.
    for (int i = 0; i < 1200 && shop.PickingParts.Contains(part); ++i) {
        game->RunSeconds(0.05);
        // The part can finish during the step just run, and then its row is gone, so the bar is
        // compared only while a row exists.
        if (auto* shown = QueueRowOf(part); shown != nullptr) {
            EXPECT_FLOAT_EQ(shown->Progress->Size(), part->PickingProgress.Value());
        }
    }
    ASSERT_FALSE(shop.PickingParts.Contains(part)) << "not picked within a minute";
    ASSERT_TRUE(shop.IsStored(part));
    EXPECT_EQ(QueueRowOf(part), nullptr);

    OpenPanel();
    ASSERT_TRUE(driver->Tap(At("Body/Tabs/QueueTab")));
    EXPECT_TRUE(driver->Find(At("Body/Queue"))->ActiveInHierarchy());
    // The row can be looked up while its shelf is still hidden, because the search goes by state
    // and path and not by what is visible.
    auto [view, storedRow] = StorageRowOf(part);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(storedRow, nullptr) << "the storage view of its container shows it";
    // The shelf is reached in two taps, first the storage tab and then the tab of its own
    // container. Only then is the view required to be active, as the drag below needs.
    ASSERT_TRUE(driver->Tap(At("Body/Tabs/StorageTab")));
    ASSERT_TRUE(view->ContainerTab->ActiveInHierarchy()) << "its container is unlocked";
    ASSERT_TRUE(driver->Tap(*view->ContainerTab));
    ASSERT_TRUE(view->Object().ActiveInHierarchy());

    // The first part of that shelf goes to the trash.
    ASSERT_FALSE(view->Rows().empty());
    PartStorageItemUI* first = view->Rows().front();
    // Keeps the part itself, as the row is given up once the part is scrapped. It need not be the
    // part picked above.
    const auto scrapped = first->Part();
    const auto trash = driver->ScreenPoint(view->TrashCan->Object());
    ASSERT_TRUE(trash.has_value());
    const int stored = shop.PartStorage().TotalItems.Value();
    ASSERT_TRUE(driver->Drag(first->Object(), *trash));
    // The release does not scrap at once. This half second lets the row reach the trash.
    game->RunSeconds(0.5);
    EXPECT_FALSE(shop.IsStored(scrapped));
    EXPECT_EQ(shop.PartStorage().TotalItems.Value(), stored - 1);
    for (const auto* left : view->Rows()) {
        EXPECT_NE(left->Part(), scrapped);
    }
    EXPECT_FALSE(view->TrashCan->IsDragging());
}

TEST_F(PartsScenarioTest, ARowDraggedAwayFromTheTrashStaysStored) {
    OpenPanel();
    ASSERT_TRUE(driver->Tap(At("Body/Tabs/StorageTab")));
    auto* view = driver->Get<PartsStorageUI>(At("Body/Storage/Shelf1"));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->Object().ActiveInHierarchy());
    // With a single row, the front and the end of the list would be the same place and the last
    // check would prove nothing.
    ASSERT_GE(view->Rows().size(), 2u);
    PartStorageItemUI* first = view->Rows().front();
    const auto part = first->Part();
    const auto from = driver->ScreenPoint(first->Object());
    ASSERT_TRUE(from.has_value());
    // The target is relative to the row's own place, 150 units along y, so the test does not rely
    // on the layout's absolute coordinates.
    ASSERT_TRUE(driver->Drag(first->Object(), *from + glm::vec2(0.0f, -150.0f)));
    game->RunSeconds(0.5);
    EXPECT_TRUE(Stage<PartsShop::PartsShopState>().IsStored(part));
    const auto& home = view->StorageContainer->GetTransform();
    EXPECT_EQ(first->GetTransform().Parent(), &home);
    // Sibling indices start at zero, so the last child's index plus one equals the child count: in
    // a list of two, index 1 and count 2.
    EXPECT_EQ(first->GetTransform().SiblingIndex() + 1, home.ChildCount()) << "home at the end of its list";
}

} // namespace
} // namespace App::scenario
