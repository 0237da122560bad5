// The marketplace played with a finger on the shipped game: from the heads-up button to a bought car
// standing in the yard.

#include "game/frame/ManageUI.h"
#include "game/frame/UIState.h"
#include "game/model/jobs/TowTruckJob.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/rules/StageState.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/marketplace/MarketplaceState.h"
#include "game/screens/marketplace/JunkBuyUI.h"
#include "game/screens/marketplace/JunkPickupUI.h"
#include "game/screens/marketplace/MarketplaceUI.h"
#include "tests/game/scenario/HeadlessGame.h"
#include "tests/game/scenario/UiDriver.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace App::scenario {
namespace {

constexpr const char* Panel = "RootCanvas/PanelContainer/MarketplacePanel";

// A stage with the service area, one tow truck and one forklift, and that much money.
nlohmann::json SaveWithMoney(float money) {
    auto save = nlohmann::json::parse(R"({
        "General": {"HoursPlayed": 0.5, "LastIdGenerated": 600},
        "StageSettings": {"UnlockedStages": ["Stage1"], "LastStage": "Stage1"},
        "Stages": {"Stage1": {"Money": 0.0,
            "Upgrades": [{"Name": "ServiceArea", "Level": 1}, {"Name": "TowTruck1", "Level": 1},
                         {"Name": "Forklift1", "Level": 1}],
            "CollectedMissions": [], "ToolStorage": [], "PartStorage": [], "PartsShopQueue": [],
            "JunkPickupQueue": [], "JunkVehicles": []}}})");
    // The parsed text holds zero as a placeholder; the amount is put in afterwards, so the rest of
    // the save is the same for every test.
    save["Stages"]["Stage1"]["Money"] = money;
    return save;
}

// There is no SetUp: a test calls Play first with the money it needs, because the amount has to be
// in the save before the game starts.
class MarketplaceScenarioTest : public ScenarioTest {
protected:
    // Writes the save, starts the game on it, then finds the screen by its path. The other helpers
    // use the pointers set here, so none of them may be called earlier.
    void Play(float money) {
        _content = ShippedContent();
        WriteSave(SaveWithMoney(money));
        game = &Start();
        driver = std::make_unique<UiDriver>(*game);
        screen = driver->Get<MarketplaceUI>(Panel);
        ASSERT_NE(screen, nullptr);
    }

    engine::rx::ReactiveProperty<float>& Money() { return game->StageContext()->Resolve<StageState>().Money; }
    Marketplace::MarketplaceState& Market() {
        return game->StageContext()->Resolve<Marketplace::MarketplaceState>();
    }

    // Opens the panel from its heads-up button, asks for fresh offers and waits until every one has
    // loaded (the computer upgrade's longest wait).
    void OpenWithLoadedOffers() {
        ASSERT_TRUE(driver->Tap("RootCanvas/MainUIButtons/MarketplaceButton"));
        // Lets the panel finish opening before it is asked whether it is shown and its toolbar is
        // tapped.
        game->RunSeconds(0.6);
        ASSERT_TRUE(driver->Get<ManageUI>(Panel)->IsShown());
        ASSERT_TRUE(driver->Tap(std::string(Panel) + "/Body/Toolbar/RefreshButton"));
        // Loading() is false for an empty list, so without this line the wait below would end at
        // once with nothing to buy.
        ASSERT_FALSE(screen->BuyList().empty());
        // Runs one game second at a time and stops as soon as no row is loading, at the latest
        // after 30; the check after the loop tells the two endings apart.
        for (int second = 0; second < 30 && Loading(); ++second) {
            game->RunSeconds(1.0);
        }
        ASSERT_FALSE(Loading());
    }
    bool Loading() const {
        for (const JunkBuyUI* row : screen->BuyList()) {
            if (row->IsLoading()) {
                return true;
            }
        }
        return false;
    }
    // The offer shown at the top of the list.
    JunkBuyUI& TopOffer() const {
        // Goes by the container's children, whose order is what the player sees; the screen's
        // BuyList keeps the order of arrival instead. Inactive rows are passed over.
        for (const engine::core::Transform* child : screen->BuyListContainer->GetTransform().Children()) {
            if (child->Object().ActiveSelf()) {
                return *child->Object().GetComponent<JunkBuyUI>();
            }
        }
        // Thrown rather than asserted, since a function returning a reference has nothing to
        // return here; the test framework reports the exception as a failure.
        throw std::logic_error("no offer is shown");
    }

    HeadlessGame* game = nullptr;
    std::unique_ptr<UiDriver> driver;
    MarketplaceUI* screen = nullptr;
};

TEST_F(MarketplaceScenarioTest, TheCheapestOfferBoughtByTapsIsFetchedIntoTheYard) {
    Play(20000.0f);
    OpenWithLoadedOffers();
    JunkBuyUI& top = TopOffer();
    // Taken from the row before the tap: once bought, the offer leaves the list and its row goes
    // back to the pool, while the vehicle is followed all the way to the yard.
    const auto vehicle = top.JunkVehicle();
    ASSERT_NE(vehicle, nullptr);
    for (const auto& offer : Market().JunkBuyList) {
        EXPECT_LE(vehicle->Cost, offer->Cost) << "the list opens sorted by price";
    }
    // Makes sure that the money covers the price, so that a purchase failing below is not down to
    // the offers drawn.
    ASSERT_LE(vehicle->Cost, Money().Value());
    const float before = Money().Value();

    ASSERT_TRUE(driver->Tap(top.BuyButton->Object()));
    EXPECT_FLOAT_EQ(Money().Value(), before - vehicle->Cost);
    EXPECT_FALSE(Market().JunkBuyList.Contains(vehicle));
    ASSERT_EQ(screen->PickupList().size(), 1u);
    const JunkPickupUI& pickup = *screen->PickupList().front();
    // The job carries the very vehicle that left the offers, not another one that looks like it.
    EXPECT_EQ(pickup.TowTruckJob()->JunkVehicle, vehicle);
    EXPECT_TRUE(pickup.Object().ActiveInHierarchy());
    EXPECT_EQ(pickup.CarName->GetText(), std::to_string(vehicle->Year) + " " + vehicle->DisplayName);

    // The tow truck takes the job (its name shows on the row), fetches the car and the forklift puts
    // it into a yard spot.
    auto& yard = game->StageContext()->Resolve<Junkyard::JunkyardState>();
    bool shownTaken = false;
    // Waits up to 300 game seconds, looking at the row after each one. The row is gone once the
    // pickup is done, so that a truck had taken the job has to be noted on the way.
    for (int second = 0; second < 300 && !yard.JunkVehiclesInYard.Contains(vehicle); ++second) {
        game->RunSeconds(1.0);
        // The pickup list may already be empty while the forklift is still at work, so it is
        // tested before its front is used.
        if (!screen->PickupList().empty() && !screen->PickupList().front()->TowTruckName->GetText().empty()) {
            shownTaken = true;
            EXPECT_FALSE(screen->PickupList().front()->CancelButton->IsInteractable());
        }
    }
    EXPECT_TRUE(yard.JunkVehiclesInYard.Contains(vehicle));
    EXPECT_TRUE(shownTaken);
    EXPECT_TRUE(screen->PickupList().empty());
}

TEST_F(MarketplaceScenarioTest, WithTooLittleMoneyATapOnTheBuyButtonChangesNothing) {
    Play(1.0f);
    OpenWithLoadedOffers();
    JunkBuyUI& top = TopOffer();
    const auto vehicle = top.JunkVehicle();
    // Confirms that one dollar is too little for this offer; with an affordable one the rest would
    // prove nothing.
    ASSERT_GT(vehicle->Cost, Money().Value());
    EXPECT_FALSE(top.BuyButton->IsInteractable());
    const int offers = Market().JunkBuyList.Count();

    // The tap counts as delivered although the button is not interactable, so its result says
    // nothing about a purchase. Money, offers and both pickup lists are compared instead.
    EXPECT_TRUE(driver->Tap(top.BuyButton->Object()));
    EXPECT_FLOAT_EQ(Money().Value(), 1.0f);
    EXPECT_EQ(Market().JunkBuyList.Count(), offers);
    EXPECT_TRUE(Market().JunkBuyList.Contains(vehicle));
    EXPECT_TRUE(Market().JunkPickupList.Empty());
    EXPECT_TRUE(screen->PickupList().empty());
}

TEST_F(MarketplaceScenarioTest, TheSortSelectorOpensItsListAndPickingTheShownOrderAgainReversesIt) {
    Play(20000.0f);
    OpenWithLoadedOffers();
    const std::string selector = std::string(Panel) + "/Body/Toolbar/OrderDropdown";
    const std::string years = std::string(Panel) + "/Body/SortOptions/Option1";
    // Reads the years from the active rows in the container's order, so it is the order on screen
    // that is tested and not the one in the state.
    auto shownYears = [this] {
        std::vector<std::int64_t> shown;
        for (const engine::core::Transform* child : screen->BuyListContainer->GetTransform().Children()) {
            if (child->Object().ActiveSelf()) {
                shown.push_back(child->Object().GetComponent<JunkBuyUI>()->JunkVehicle()->Year);
            }
        }
        return shown;
    };
    ASSERT_FALSE(driver->IsTouchable(*driver->Find(years))) << "the list is closed";

    ASSERT_TRUE(driver->Tap(selector));
    ASSERT_TRUE(driver->Tap(years));
    EXPECT_EQ(driver->Get<engine::ui::Text>(selector + "/Label")->GetText(), "Year");
    // Picking an option closes the list again, which is why the selector is tapped once more
    // before the second pick.
    EXPECT_FALSE(driver->Find(std::string(Panel) + "/Body/SortOptions")->ActiveSelf());
    auto ascending = shownYears();
    // Equal years next to each other still count as sorted.
    EXPECT_TRUE(std::is_sorted(ascending.begin(), ascending.end()));

    ASSERT_TRUE(driver->Tap(selector));
    ASSERT_TRUE(driver->Tap(years));
    auto descending = shownYears();
    // Read from back to front, a descending list is an ascending one: 2005, 1999, 1999 becomes
    // 1999, 1999, 2005.
    EXPECT_TRUE(std::is_sorted(descending.rbegin(), descending.rend()));
    EXPECT_TRUE(screen->Descending());
}

} // namespace
} // namespace App::scenario
