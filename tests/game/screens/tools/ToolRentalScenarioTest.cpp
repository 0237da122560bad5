// The tool rental played with a finger on the shipped game: opened from its area in the yard, a tool
// dragged from the shop onto the cart, a drop the money does not cover, and a worn tool dragged onto
// the trash can.

#include "game/frame/ManageUI.h"
#include "game/frame/ManagementClickAreaBehavior.h"
#include "game/frame/UIState.h"
#include "game/model/places/Tool.h"
#include "game/rules/StageState.h"
#include "game/rules/toolrental/ToolRentalState.h"
#include "game/screens/CountNotifyUI.h"
#include "game/screens/tools/ToolRentalUI.h"
#include "game/screens/tools/ToolShopItemUI.h"
#include "game/screens/tools/ToolShopUI.h"
#include "game/screens/tools/ToolStorageItemUI.h"
#include "game/screens/tools/ToolStorageUI.h"
#include "game/screens/widgets/DroppableTargetUI.h"
#include "game/shared/Consts.h"
#include "game/world/CameraControlComponent.h"
#include "tests/game/scenario/HeadlessGame.h"
#include "tests/game/scenario/UiDriver.h"

#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace App::scenario {
namespace {

// Every node the tests look up, tap or drop onto is found by its path from the canvas, and each
// longer path is built on this one, so a renamed node is changed in one place. The strings are
// initialised from top to bottom, so Panel has to stay above Shop and Rack1.
const std::string Panel = "RootCanvas/PanelContainer/ToolRentalPanel";
const std::string Shop = Panel + "/Body/Pages/Shop";
const std::string Rack1 = Panel + "/Body/Pages/Storage/Views/Rack1";

// A stage whose tool rental is bought, with one worn wrench in its storage and that much money; the
// daily reward was claimed that morning and time away paid for, so no reward panel opens over the yard.
nlohmann::json SaveWithMoney(float money) {
    // The wrench's damage of 0.9 is what the trash test counts on when it expects a health below
    // 0.5 and a dark red bar. It is also the only stored tool, so that test can expect exactly one
    // row in the first rack and "0/..." on the counter afterwards.
    auto save = nlohmann::json::parse(R"({
        "General": {"HoursPlayed": 0.5, "LastIdGenerated": 600},
        "Perks": {"ClaimedDailyRewards": 1, "LastDailyRewardDate": {"ticks": 639090756000000000},
                  "LastOfflineRewardDate": {"ticks": 639090772130000000}},
        "StageSettings": {"UnlockedStages": ["Stage1"], "LastStage": "Stage1"},
        "Stages": {"Stage1": {"Money": 0.0,
            "Upgrades": [{"Name": "ToolRental", "Level": 1}],
            "CollectedMissions": [], "ToolStorage": [{"Name": "Wrench", "Grade": 0, "Damage": 0.9}],
            "PartStorage": [], "PartsShopQueue": [], "JunkPickupQueue": [], "JunkVehicles": []}}})");
    // The sum goes in after parsing, which keeps the literal free of formatting.
    save["Stages"]["Stage1"]["Money"] = money;
    return save;
}

// Each test calls Play first; until then the four pointers are null. Afterwards the test acts
// through the driver and reads the result twice, from the rules (Money, Rental) and from the rows
// on screen, so that a rule applied without its row following, or the reverse, fails.
class ToolRentalScenarioTest : public ScenarioTest {
protected:
    // Boots the game and leaves the panel open. The fatal assertions need a function returning
    // void, which is why the results go into members instead of being returned.
    void Play(float money) {
        _content = ShippedContent();
        // The save is written before Start, so that the game comes up with this money and this
        // wrench.
        WriteSave(SaveWithMoney(money));
        game = &Start();
        driver = std::make_unique<UiDriver>(*game);
        panel = driver->Get<ToolRentalUI>(Panel);
        ASSERT_NE(panel, nullptr);
        shop = driver->Get<ToolShopUI>(Shop);
        ASSERT_NE(shop, nullptr);
        OpenFromTheYard();
    }

    float Money() { return game->StageContext()->Resolve<StageState>().Money.Value(); }
    ToolRental::ToolRentalState& Rental() {
        return game->StageContext()->Resolve<ToolRental::ToolRentalState>();
    }

    // A tap on the tool rental's area of the yard, as a player finds it.
    void OpenFromTheYard() {
        // The screen is checked before the tap as well: had the panel been open already, the check
        // after the tap would prove nothing.
        auto& ui = game->StageContext()->Resolve<UIState>();
        // Made once by the UI start-up, registered among the panels and hidden.
        ASSERT_EQ(std::count(ui.ManageUI.begin(), ui.ManageUI.end(), panel), 1);
        ASSERT_FALSE(panel->IsShown());
        ASSERT_TRUE(ui.ManageClickAreas.contains(GameUserInterfaceType::ToolRental));
        auto& camera = game->StageContext()->Resolve<CameraControlComponent>();
        ASSERT_NE(camera.Camera, nullptr);
        const auto* area = ui.ManageClickAreas.at(GameUserInterfaceType::ToolRental);
        // The touch point is projected from the area's place in the world, so the test holds when
        // the camera or the yard is arranged differently.
        const glm::vec3 at = camera.Camera->WorldToScreenPoint(area->GetTransform().Position());
        driver->Press({at.x, at.y});
        driver->Release({at.x, at.y});
        // The panel is checked only after 0.6 seconds of game time, not in the frame of the tap.
        game->RunSeconds(0.6);
        ASSERT_TRUE(panel->IsShown());
        EXPECT_EQ(ui.CurrentManageUI.Value(), GameUserInterfaceType::ToolRental);
    }
    void OpenTheShopWithAFreshOffer() {
        // The tab comes first because the refresh button lies on the shop's page and is tapped
        // there. The full offer checked at the end also guarantees TopOffer a list that is not
        // empty.
        ASSERT_TRUE(driver->Tap(Panel + "/Body/Tabs/ShopTab"));
        ASSERT_TRUE(driver->Tap(Shop + "/Toolbar/RefreshShopButton"));
        ASSERT_EQ(shop->Items().size(), static_cast<std::size_t>(ToolRental::ToolRentalState::ShopOfferSize));
    }
    // The offer shown at the top of the list.
    ToolShopItemUI& TopOffer() const {
        // The order of Items is not taken for the order on screen: the row with the lowest sibling
        // index wins. With indices 2, 0, 1 the second row is returned.
        ToolShopItemUI* top = shop->Items().front();
        for (ToolShopItemUI* row : shop->Items()) {
            if (row->GetTransform().SiblingIndex() < top->GetTransform().SiblingIndex()) {
                top = row;
            }
        }
        return *top;
    }
    glm::vec2 CentreOf(const std::string& path) const {
        const auto* object = driver->Find(path);
        // This function returns a value, so it cannot use ASSERT. A missing node is reported with
        // its path and the point falls back to (0, 0).
        EXPECT_NE(object, nullptr) << path;
        const auto point = object != nullptr ? driver->ScreenPoint(*object) : std::nullopt;
        EXPECT_TRUE(point.has_value()) << path;
        return point.value_or(glm::vec2(0.0f));
    }

    HeadlessGame* game = nullptr;
    std::unique_ptr<UiDriver> driver;
    ToolRentalUI* panel = nullptr;
    ToolShopUI* shop = nullptr;
};

TEST_F(ToolRentalScenarioTest, AnOfferDraggedOntoTheCartIsBoughtAndStored) {
    Play(50000.0f);
    OpenTheShopWithAFreshOffer();
    ToolShopItemUI& offer = TopOffer();
    // Taken before the drag, because the purchase takes the row away from the tool and the later
    // checks still need it.
    const auto tool = offer.Tool();
    ASSERT_TRUE(driver->IsTouchable(offer.Object()));
    const int stored = Rental().ToolStorage().TotalItems.Value();

    ASSERT_TRUE(driver->Drag(offer.Object(), CentreOf(Shop + "/ShoppingCart")));
    // The purchase happens when the row lands on the cart, not when the finger lifts, so the
    // flight needs time to end.
    game->RunSeconds(0.5);
    EXPECT_FLOAT_EQ(Money(), 50000.0f - tool->PurchasePrice);
    EXPECT_FALSE(Rental().ToolShop().Contains(tool));
    EXPECT_EQ(Rental().ToolStorage().TotalItems.Value(), stored + 1);
    EXPECT_EQ(shop->ItemOf(*tool), nullptr);
    // A bought offer is not replaced: of 17 rows 16 remain until the next refresh.
    EXPECT_EQ(shop->Items().size(), static_cast<std::size_t>(ToolRental::ToolRentalState::ShopOfferSize - 1));

    // The storage shows it in the rack that took it.
    bool shown = false;
    // Which container took the tool is left to the rules, so all nine racks are searched.
    for (int rack = 1; rack <= 9; ++rack) {
        auto* view =
            driver->Get<ToolStorageUI>(Panel + "/Body/Pages/Storage/Views/Rack" + std::to_string(rack));
        ASSERT_NE(view, nullptr);
        for (const ToolStorageItemUI* row : view->Items()) {
            shown = shown || row->Tool() == tool;
        }
    }
    EXPECT_TRUE(shown);
}

TEST_F(ToolRentalScenarioTest, ADropTheMoneyDoesNotCoverIsRefusedAndTheOfferFliesBack) {
    Play(50.0f);
    OpenTheShopWithAFreshOffer();
    ToolShopItemUI& offer = TopOffer();
    const auto tool = offer.Tool();
    // Offers are drawn, so the test first makes sure that this one costs more than the 50 at hand;
    // otherwise the drop would be a valid purchase.
    ASSERT_GT(tool->PurchasePrice, Money());
    ASSERT_TRUE(offer.CanDrag) << "offers stay draggable whatever the money";
    const int stored = Rental().ToolStorage().TotalItems.Value();

    ASSERT_TRUE(driver->Drag(offer.Object(), CentreOf(Shop + "/ShoppingCart")));
    // Time for the row to fly back; only then are its parent, scale and flags final.
    game->RunSeconds(0.5);
    EXPECT_FLOAT_EQ(Money(), 50.0f);
    EXPECT_TRUE(Rental().ToolShop().Contains(tool));
    EXPECT_EQ(Rental().ToolStorage().TotalItems.Value(), stored);
    EXPECT_EQ(shop->Items().size(), static_cast<std::size_t>(ToolRental::ToolRentalState::ShopOfferSize));
    // Back at the end of its list, whole and visible.
    EXPECT_EQ(offer.Tool(), tool);
    EXPECT_EQ(offer.GetTransform().Parent(), &shop->ShopItemContainer->GetTransform());
    EXPECT_EQ(offer.GetTransform().LocalScale(), glm::vec3(1.0f));
    EXPECT_FALSE(offer.IsDragged());
    EXPECT_FALSE(offer.IsDropping());
}

TEST_F(ToolRentalScenarioTest, AWornToolDraggedOntoTheTrashIsScrapped) {
    Play(50000.0f);
    ASSERT_TRUE(driver->Tap(Panel + "/Body/Tabs/StorageTab"));
    auto* view = driver->Get<ToolStorageUI>(Rack1);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->Items().size(), 1u);
    ToolStorageItemUI& row = *view->Items().front();
    const auto tool = row.Tool();
    ASSERT_EQ(tool->Name, "Wrench");
    // Anything below 0.5 would do for the test, but the colour check after it needs the lowest
    // band, which the saved damage reaches.
    ASSERT_LT(tool->Health.Value(), 0.5f);
    EXPECT_EQ(row.HealthBar->Colors().DisabledColor, Consts::Colors::DarkRed);
    // The capacity is read from the container, so only the count before the slash is fixed here.
    EXPECT_EQ(view->ContainerCountNotifyUI->CountText->GetText(),
              "1/" + std::to_string(view->ShownContainer()->Capacity.Value()));

    ASSERT_TRUE(driver->Drag(row.Object(), CentreOf(Rack1 + "/TrashCan")));
    game->RunSeconds(0.5);
    EXPECT_EQ(Rental().ToolStorage().TotalItems.Value(), 0);
    EXPECT_TRUE(view->Items().empty());
    EXPECT_EQ(view->ContainerCountNotifyUI->CountText->GetText(),
              "0/" + std::to_string(view->ShownContainer()->Capacity.Value()));
    // Compared with the full starting sum, so a payment of any size would show.
    EXPECT_FLOAT_EQ(Money(), 50000.0f) << "scrapping pays nothing";
}

} // namespace
} // namespace App::scenario
