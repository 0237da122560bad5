// The marketplace screen on the rules test stage: its offer and pickup rows built in code, the
// states, the mediator, the step loops and the sounds real.

#include "game/frame/CameraTarget.h"
#include "game/model/assets/ProjectSettings.h"
#include "game/model/configs/MarketplaceConfig.h"
#include "game/model/configs/ServiceAreaConfig.h"
#include "game/model/jobs/TowTruck.h"
#include "game/model/jobs/TowTruckJob.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/rules/StageState.h"
#include "game/rules/jobs/JobsState.h"
#include "game/rules/jobs/TakeTowTruckJobHandler.h"
#include "game/rules/marketplace/MarketplaceState.h"
#include "game/rules/marketplace/RefreshVehicleAdsHandler.h"
#include "game/screens/CountNotifyUI.h"
#include "game/screens/marketplace/JunkBuyUI.h"
#include "game/screens/marketplace/JunkPickupUI.h"
#include "game/screens/marketplace/MarketplaceButtonComponent.h"
#include "game/screens/marketplace/MarketplaceUI.h"
#include "game/screens/widgets/RangeSliderComponent.h"
#include "tests/game/rules/marketplace/MarketplaceTestStage.h"

#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/random/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace App::Tests {
namespace {

using AppData::Entities::JunkVehicle;
using AppData::Entities::TowTruckJob;
using engine::core::RectTransform;
using engine::core::SceneObject;
using ::testing::ElementsAre;

// Seeded draws, except that an offer's loading time can be chosen as a share of the range the
// row asks for.
class LoadingRandom final : public engine::random::IRandom {
public:
    // Whole-number draws go to the seeded source even while Choosing is set; the float range is
    // the one draw a test can steer.
    int Range(int minInclusive, int maxExclusive) override {
        return _seeded.Range(minInclusive, maxExclusive);
    }
    float Range(float a, float b) override {
        if (!Choosing) {
            return _seeded.Range(a, b);
        }
        // Keeps the bounds the row asked for, so that a test can check the range as well as the
        // result.
        Asked = {a, b};
        // The share runs from the first bound to the second: for 1 to 10, a share of 0 gives 1,
        // 0.5 gives 5.5 and 1 gives 10.
        return a + (b - a) * Share;
    }
    float Value() override { return _seeded.Value(); }
    std::size_t Index(std::size_t count) override { return _seeded.Index(count); }

    // List sets this just around adding an offer, so the draws that make up the vehicles
    // themselves stay seeded.
    bool Choosing = false;
    float Share = 1.0f;
    // Starts at a pair that none of the expected ranges equals, so a row that never asked cannot
    // pass for one that did.
    std::pair<float, float> Asked{-1.0f, -1.0f};

private:
    // The fixed seed gives the same draws on every run.
    engine::random::Random _seeded{7};
};

// The configuration shows its levels as read-only, so the helper casts down to the writable
// property behind the interface and takes the const off. The pointer form of the cast gives null
// for any other kind of property, and then the assertion ends the helper before it writes.
void SetLevel(const engine::rx::IReadOnlyReactiveProperty<std::int32_t>& level, std::int32_t value) {
    auto* writable = dynamic_cast<const engine::rx::ReactiveProperty<std::int32_t>*>(&level);
    ASSERT_NE(writable, nullptr);
    const_cast<engine::rx::ReactiveProperty<std::int32_t>*>(writable)->Set(value);
}

// Builds the rows and the panel in code under a bare scene and connects them to the stage's
// container. Colours, random source and scene are declared before the stage, which refers to them,
// so they are destroyed after it.
class MarketplaceScreenTest : public ::testing::Test {
protected:
    MarketplaceScreenTest() {
        // Five different colours, so that a bar painted for the wrong quarter cannot match by
        // chance.
        colors = {{0.1f, 0.1f, 0.1f, 1.0f},
                  {0.2f, 0.0f, 0.0f, 1.0f},
                  {0.0f, 0.3f, 0.0f, 1.0f},
                  {0.0f, 0.0f, 0.4f, 1.0f},
                  {0.5f, 0.5f, 0.0f, 1.0f}};
        // The random source and the extra bindings are set before Computer and Money below, the
        // first calls here that ask the stage for anything.
        stage.Random = &random;
        stage.Extra = [this](engine::di::Container& c) {
            c.Bind<ColorSettings>().FromInstance(colors);
            c.BindMemoryPool<JunkBuyUI::Pool>([this](engine::di::Container& context) {
                 // The scene owns the row's object, so the pool is told that the view belongs
                 // elsewhere and must not delete it.
                 return engine::di::MadeView<JunkBuyUI>::OwnedElsewhere(MakeOfferRow(context));
             }).AsSingle();
            c.BindMemoryPool<JunkPickupUI::Pool>([this](engine::di::Container& context) {
                 return engine::di::MadeView<JunkPickupUI>::OwnedElsewhere(MakePickupRow(context));
             }).AsSingle();
        };
        // Played counts the recorded clips, so the recording has to be on before a test does
        // anything audible.
        stage.Audio.SetRecording(true);
        // Ten seconds is the upper end of the loading range that the tests start from, and the
        // money covers any price they use until they set their own.
        Computer(10.0f);
        Money().Set(100000.0f);
    }

    // ---- the scene ----

    SceneObject& Child(SceneObject& parent, const std::string& name) {
        SceneObject& child = ui.CreateObject(name, &parent.GetTransform());
        child.AddComponent<RectTransform>();
        return child;
    }
    // Like Child, but returns the added component, which is what the widgets' fields mostly point
    // to.
    template <class T>
    T& ChildWith(SceneObject& parent, const std::string& name) {
        return Child(parent, name).AddComponent<T>();
    }
    // Builds a slider with its three parts and calls Init once they are connected. The fill gets
    // an image because the bar's colour is read from there.
    RangeSliderComponent& Bar(SceneObject& row, const std::string& name) {
        SceneObject& bar = Child(row, name);
        auto& slider = bar.AddComponent<RangeSliderComponent>();
        slider.HandleRect = Child(bar, "Range").GetComponent<RectTransform>();
        SceneObject& fill = Child(bar, "Fill");
        fill.AddComponent<engine::ui::Image>();
        slider.FillRect = fill.GetComponent<RectTransform>();
        slider.Label = &ChildWith<engine::ui::Text>(bar, "Label");
        slider.Init();
        return slider;
    }
    // Makes an offer row as the pool's factory. Its parts are connected before the injection, so
    // whatever the row does when injected finds them in place.
    JunkBuyUI& MakeOfferRow(engine::di::Container& context) {
        SceneObject& object = ui.CreateObject("JunkBuyUI");
        object.AddComponent<RectTransform>();
        object.AddComponent<engine::ui::Image>();
        auto& row = object.AddComponent<JunkBuyUI>();
        row.Spinner = &Child(object, "Spinner");
        SceneObject& buy = Child(object, "BuyButton");
        buy.AddComponent<engine::ui::Image>();
        row.BuyButton = &buy.AddComponent<engine::ui::Button>();
        row.BuyButtonText = &ChildWith<engine::ui::Text>(buy, "Label");
        row.CarName = &ChildWith<engine::ui::Text>(object, "CarName");
        row.ConditionSlider = &Bar(object, "ConditionSlider");
        row.BargainSlider = &Bar(object, "BargainSlider");
        context.InjectInto(row);
        // Added where the row is made, not where it is shown, so a row that comes back from the
        // pool still counts a purchase once.
        row.BuyClickedEvent.AddListener([this] { ++buysHeard; });
        // Leaves the row as a pooled one waits: inactive, and so not among the shown rows until an
        // offer is given to it.
        object.SetActive(false);
        return row;
    }
    // Made in the same order as an offer row: parts, then injection, then inactive.
    JunkPickupUI& MakePickupRow(engine::di::Container& context) {
        SceneObject& object = ui.CreateObject("JunkPickupUI");
        object.AddComponent<RectTransform>();
        auto& row = object.AddComponent<JunkPickupUI>();
        row.TowTruckName = &ChildWith<engine::ui::Text>(object, "TowTruckName");
        row.CarName = &ChildWith<engine::ui::Text>(object, "CarName");
        row.CancelButton = &ChildWith<engine::ui::Button>(object, "CancelButton");
        row.PickupProgress = &ChildWith<engine::ui::Slider>(object, "PickupProgress");
        context.InjectInto(row);
        object.SetActive(false);
        return row;
    }

    // The panel's content over the current state.
    MarketplaceUI& Open() {
        // Asks for the container first, so that the bindings stand before the panel is built and
        // injected.
        stage.Container();
        SceneObject& panel = ui.CreateObject("MarketplacePanel");
        panel.AddComponent<RectTransform>();
        // A second call puts the newer panel here, and ShownOffers, Badge and RowOf then look at
        // that one. The earlier panel stays in the scene.
        screen = &panel.AddComponent<MarketplaceUI>();
        screen->BuyListContainer = Child(panel, "Offers").GetComponent<RectTransform>();
        screen->PickupQueueContainer = Child(panel, "Pickups").GetComponent<RectTransform>();
        screen->OrderDropdown = &ChildWith<engine::ui::Dropdown>(panel, "OrderDropdown");
        screen->OrderDropdown->AddOptions({"Price", "Year", "Cost"});
        // Without this, picking the option already shown would raise nothing, and the screen could
        // not reverse its order.
        screen->OrderDropdown->SetRaisesOnReselect(true);
        screen->RefreshButton = &ChildWith<engine::ui::Button>(panel, "RefreshButton");
        SceneObject& badge = Child(panel, "Counter");
        screen->Counter = &badge.AddComponent<CountNotifyUI>();
        screen->Counter->CountText = &ChildWith<engine::ui::Text>(badge, "Text");
        // Comes last because the screen takes up the offers and pickups already in the state at
        // this point, and needs its containers and counter for that.
        stage.Container().InjectInto(*screen);
        return *screen;
    }

    // ---- the state ----

    Marketplace::MarketplaceState& Market() { return stage.Get<Marketplace::MarketplaceState>(); }
    Jobs::JobsState& Jobs() { return stage.Get<Jobs::JobsState>(); }
    engine::rx::ReactiveProperty<float>& Money() { return stage.Get<StageState>().Money; }
    // Changes the upgrade's value in the running stage, so it also reaches rows that are loading
    // at the moment.
    void Computer(float seconds) {
        SetUpgradeValue(stage.Get<AppData::Configs::MarketplaceConfig>().ComputerProperty, seconds);
    }

    // A new offer with these looks, listed after the others; it loads for the share of its range.
    std::shared_ptr<JunkVehicle> List(const std::string& name, float cost, std::int64_t year = 2000,
                                      float loadShare = 1.0f) {
        // Real vehicles are drawn once through the refresh command, eight at a time as the
        // monitor's value sets the number, and then handed out from the back. A test can list
        // eight; a ninth would start a new refresh, which clears the offers listed so far.
        if (_stock.empty()) {
            SetUpgradeValue(stage.Get<AppData::Configs::MarketplaceConfig>().MonitorProperty, 8.0f);
            stage.Send(Marketplace::Commands::RefreshVehicleAdsCommand{});
            _stock = Market().JunkBuyList.Items();
            // The drawn vehicles are kept in the stock, and the market is emptied so that it holds
            // just what the test lists.
            Market().JunkBuyList.Clear();
        }
        auto vehicle = _stock.back();
        _stock.pop_back();
        // The looks are set before the vehicle is added, since an open screen fills its row at
        // that moment.
        vehicle->DisplayName = name;
        vehicle->Cost = cost;
        vehicle->Year = year;
        // With a screen open, adding the offer makes its row ask for a loading time. Choosing is
        // on for that call alone.
        random.Choosing = true;
        random.Share = loadShare;
        Market().JunkBuyList.Add(vehicle);
        random.Choosing = false;
        return vehicle;
    }
    std::shared_ptr<JunkVehicle> ListLoaded(const std::string& name, float cost) {
        auto vehicle = List(name, cost);
        // Showing the row ends its loading without running the clock. This needs an open screen,
        // as RowOf throws when no row shows the vehicle.
        RowOf(vehicle).SetVisible(true);
        return vehicle;
    }
    JunkBuyUI& RowOf(const std::shared_ptr<JunkVehicle>& vehicle) {
        for (JunkBuyUI* row : screen->BuyList()) {
            // Compares the vehicles themselves and not their names, so offers with equal names are
            // told apart.
            if (row->JunkVehicle() == vehicle) {
                return *row;
            }
        }
        throw std::logic_error("no row shows " + vehicle->DisplayName);
    }
    // The caller owns the truck and has to keep it while a job uses it, because the command takes
    // it by reference.
    std::unique_ptr<AppData::Entities::TowTruck> Truck() {
        auto& config = stage.Get<AppData::Configs::ServiceAreaConfig>();
        return stage.Get<AppData::Entities::TowTruck::Factory>().Create(*config.AllTowTruckUpgrades.front());
    }

    // The car names of the active rows of a container, top to bottom.
    std::vector<std::string> Shown(const RectTransform* container) const {
        std::vector<std::string> names;
        for (const engine::core::Transform* child : container->GetTransform().Children()) {
            if (child->Object().ActiveSelf()) {
                // Both kinds of row have a child of this name, so one helper reads the offers as
                // well as the pickups. The text is the year followed by the name.
                names.push_back(child->Find("CarName")->Object().GetComponent<engine::ui::Text>()->GetText());
            }
        }
        return names;
    }
    std::vector<std::string> ShownOffers() const { return Shown(screen->BuyListContainer); }
    std::string Badge() const { return screen->Counter->CountText->GetText(); }
    // Counts over the whole test, since the recording is not cleared in between.
    int Played(GameSoundType type) const {
        const auto& played = stage.Audio.Played();
        return static_cast<int>(std::count_if(played.begin(), played.end(), [type](const auto& record) {
            return record.Clip == ClipNameOf(type);
        }));
    }

    ColorSettings colors;
    LoadingRandom random;
    engine::core::Scene ui{"UI"};
    RulesTestStage stage;
    MarketplaceUI* screen = nullptr;
    // Purchases announced by any offer row; a refused one must leave it as it is.
    int buysHeard = 0;

private:
    // Vehicles drawn but not listed yet; List takes from the back and refills it when it is empty.
    std::vector<std::shared_ptr<JunkVehicle>> _stock;
};

TEST_F(MarketplaceScreenTest, OfferRowsFollowTheListAddedRemovedAndCleared) {
    // Listed before the screen exists, to show that opening picks up what is already there.
    const auto early = List("Early", 500.0f, 1990);
    Open();
    EXPECT_THAT(ShownOffers(), ElementsAre("1990 Early"));
    const auto cheap = List("Cheap", 100.0f, 1995);
    const auto dear = List("Dear", 900.0f, 1985);
    EXPECT_THAT(ShownOffers(), ElementsAre("1995 Cheap", "1990 Early", "1985 Dear"))
        << "sorted by price at once";
    EXPECT_EQ(RowOf(dear).BuyButtonText->GetText(), "$900");

    Market().JunkBuyList.Remove(early);
    // Removing the offer from the state is enough: its row leaves the container and goes back to
    // the pool.
    EXPECT_THAT(ShownOffers(), ElementsAre("1995 Cheap", "1985 Dear"));
    ASSERT_EQ(screen->BuyList().size(), 2u);
    EXPECT_EQ(screen->BuyList()[0]->JunkVehicle(), cheap) << "the screen's list keeps the order of arrival";
    EXPECT_EQ(stage.Get<JunkBuyUI::Pool>().NumActive(), 2u);

    Market().JunkBuyList.Clear();
    EXPECT_TRUE(screen->BuyList().empty());
    EXPECT_TRUE(ShownOffers().empty());
    EXPECT_EQ(stage.Get<JunkBuyUI::Pool>().NumActive(), 0u);
    // The pooled rows come back for the next offers.
    List("Again", 300.0f, 2001);
    EXPECT_THAT(ShownOffers(), ElementsAre("2001 Again"));
    // Three rows were in use at once at the most, so the fourth offer reuses one and the pool does
    // not grow.
    EXPECT_EQ(stage.Get<JunkBuyUI::Pool>().NumTotal(), 3u);
}

TEST_F(MarketplaceScreenTest, SortingIsStableAndPickingTheShownOptionAgainReversesIt) {
    Open();
    // A and C cost the same, and A arrived first. Their order shows whether equal prices keep the
    // order of arrival in both directions.
    List("A", 500.0f, 1990);
    List("B", 300.0f, 2005);
    List("C", 500.0f, 1980);
    List("D", 100.0f, 1995);
    auto& selector = *screen->OrderDropdown;
    const struct {
        int Pick;
        bool Descending;
        std::vector<std::string> Order;
    } steps[] = {
        {0, true, {"A", "C", "B", "D"}},  // price again: reversed, equal prices still in arrival order
        {0, false, {"D", "B", "A", "C"}}, // and back
        {1, false, {"C", "A", "D", "B"}}, // year, oldest first
        {1, true, {"B", "D", "A", "C"}},
        {2, false, {"D", "B", "A", "C"}}, // the third option sorts by price too
    };
    // The starting order: price, ascending. The steps build on it, so their sequence matters: the
    // same pick again flips the direction, another pick starts ascending.
    EXPECT_THAT(ShownOffers(), ElementsAre("1995 D", "2005 B", "1990 A", "1980 C"));
    int taps = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Pick);
        ASSERT_TRUE(selector.Select(step.Pick));
        EXPECT_EQ(screen->CurrentOrder(), step.Pick);
        EXPECT_EQ(screen->Descending(), step.Descending);
        std::vector<std::string> names;
        for (const auto& shown : ShownOffers()) {
            // Cuts off the four digits of the year and the space: "1995 D" becomes "D".
            names.push_back(shown.substr(5));
        }
        EXPECT_EQ(names, step.Order);
        // One tap sound for each pick, including the one that merely reverses the order.
        EXPECT_EQ(Played(GameSoundType::ButtonTap), ++taps);
    }
    // A new offer joins in the current order.
    List("E", 50.0f, 2010);
    // The last step left price ascending, so the offer at 50 goes in front of D at 100.
    EXPECT_EQ(ShownOffers().front(), "2010 E");

    try {
        // The selector has the options 0 to 2; 3 is the first value past them and has to be
        // refused by an exception.
        screen->BuyListSortBy(3, false);
        FAIL() << "an order the selector does not offer was accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "sort option not supported");
    }
}

TEST_F(MarketplaceScreenTest, AnOfferLoadsForARandomTimeUpToTheComputerUpgrade) {
    Open();
    const auto vehicle = List("Slow", 500.0f);
    // The row asks for 1 up to the computer's 10 seconds, and the share of 1 that List uses by
    // default makes it the full 10.
    EXPECT_EQ(random.Asked, std::make_pair(1.0f, 10.0f));
    JunkBuyUI& row = RowOf(vehicle);
    // This and the next lambda name each part of the row rather than being opposites, so a row
    // that switched just some of its parts fails both.
    auto loaded = [&row] {
        return !row.IsLoading() && row.BuyButton->Object().ActiveSelf() &&
               row.ConditionSlider->Object().ActiveSelf() && row.BargainSlider->Object().ActiveSelf() &&
               row.GetComponent<engine::ui::Image>()->Enabled();
    };
    auto loading = [&row] {
        return row.IsLoading() && !row.BuyButton->Object().ActiveSelf() &&
               !row.ConditionSlider->Object().ActiveSelf() && !row.BargainSlider->Object().ActiveSelf() &&
               !row.GetComponent<engine::ui::Image>()->Enabled();
    };
    EXPECT_TRUE(loading());
    stage.RunSeconds(3.0f);
    EXPECT_TRUE(loading());
    // A faster computer takes the difference off the wait at once: 10 - 3 - 6 = 1 s left.
    Computer(4.0f);
    // The small tolerance allows for the clock running in steps.
    EXPECT_NEAR(row.LoadingSeconds(), 1.0f, 0.02f);
    // Stops about a tenth of a second before the end, and the next run goes about as far beyond
    // it, so the switch is pinned to that moment.
    stage.RunSeconds(0.9f);
    EXPECT_TRUE(loading());
    stage.RunSeconds(0.2f);
    EXPECT_TRUE(loaded());

    // The next offers draw from the new range; a computer below one second swaps the bounds rather
    // than inverting them, and no wait is negative.
    const struct {
        float Computer;
        std::pair<float, float> Range;
    } ranges[] = {{4.0f, {1.0f, 4.0f}}, {0.5f, {0.5f, 1.0f}}, {-2.0f, {0.0f, 1.0f}}};
    for (const auto& c : ranges) {
        Computer(c.Computer);
        // A share of 0 makes the row draw the first bound it asked for, so the order of the two
        // bounds matters here. With 0.5 seconds the range is 0.5 to 1; with -2 the value is held
        // at 0 and the range is 0 to 1.
        List("Next", 100.0f, 2000, 0.0f);
        EXPECT_EQ(random.Asked, c.Range) << c.Computer;
    }
}

TEST_F(MarketplaceScreenTest, ShowingAnOfferEndsItsLoadingAtOnce) {
    Open();
    JunkBuyUI& row = RowOf(List("Tutorial", 500.0f));
    ASSERT_TRUE(row.IsLoading());
    // Ends the wait with no time run at all, which is also how ListLoaded gets its finished rows.
    row.SetVisible(true);
    EXPECT_FALSE(row.IsLoading());
    EXPECT_TRUE(row.BuyButton->Object().ActiveSelf());
}

TEST_F(MarketplaceScreenTest, TheBuyButtonOpensOnlyWhileTheMoneyCoversThePrice) {
    Open();
    Money().Set(999.0f);
    JunkBuyUI& row = RowOf(ListLoaded("Pricey", 1000.0f));
    EXPECT_FALSE(row.BuyButton->IsInteractable());
    // The press itself is refused, so the offer stays in the list and no purchase is tried.
    EXPECT_FALSE(row.BuyButton->Press());
    EXPECT_EQ(Market().JunkBuyList.Count(), 1);
    // Exactly the price is enough. The row follows the money while it is shown, so the button
    // opens and closes with no new offer listed.
    Money().Set(1000.0f);
    EXPECT_TRUE(row.BuyButton->IsInteractable()) << "without a new spawn";
    Money().Set(999.0f);
    EXPECT_FALSE(row.BuyButton->IsInteractable());
}

TEST_F(MarketplaceScreenTest, BuyingAnOfferMovesItToTheEndOfThePickupQueue) {
    Open();
    Money().Set(5000.0f);
    const auto bought = ListLoaded("Bought", 1200.0f);
    ListLoaded("Other", 900.0f);
    // The badge reads pickups taken by a truck, then pickups still waiting.
    EXPECT_EQ(Badge(), "0/0");

    ASSERT_TRUE(RowOf(bought).BuyButton->Press());
    // 5000 - 1200 = 3800.
    EXPECT_FLOAT_EQ(Money().Value(), 3800.0f);
    EXPECT_THAT(ShownOffers(), ElementsAre("2000 Other"));
    ASSERT_EQ(screen->PickupList().size(), 1u);
    JunkPickupUI& pickup = *screen->PickupList().back();
    EXPECT_EQ(pickup.TowTruckJob()->JunkVehicle, bought);
    EXPECT_EQ(pickup.CarName->GetText(), "2000 Bought");
    // The name stays empty until a truck takes the job, and for as long the pickup can be
    // cancelled.
    EXPECT_EQ(pickup.TowTruckName->GetText(), "");
    EXPECT_TRUE(pickup.CancelButton->IsInteractable());
    EXPECT_EQ(Badge(), "0/1");
    EXPECT_EQ(buysHeard, 1);
    EXPECT_EQ(Played(GameSoundType::MoneyCollected), 1);
}

TEST_F(MarketplaceScreenTest, ARefusedPurchaseLeavesTheOfferAndShowsNoSuccess) {
    Open();
    Money().Set(1000.0f);
    const auto vehicle = ListLoaded("Repriced", 800.0f);
    vehicle->Cost = 1500.0f; // dearer than the money, and the row has not looked again
    // The button is still open from the old price, so the press goes through; it is the purchase
    // that is refused, as it goes by the vehicle's cost at that moment.
    ASSERT_TRUE(RowOf(vehicle).BuyButton->Press());
    EXPECT_FLOAT_EQ(Money().Value(), 1000.0f);
    EXPECT_EQ(Market().JunkBuyList.Count(), 1);
    EXPECT_TRUE(screen->PickupList().empty());
    EXPECT_EQ(buysHeard, 0);
    EXPECT_EQ(Played(GameSoundType::MoneyCollected), 0);
    // The tap is heard, but not the money sound, which belongs to a purchase that went through.
    EXPECT_EQ(Played(GameSoundType::ButtonTap), 1);
}

TEST_F(MarketplaceScreenTest, APickupShowsItsTruckOnceTakenAndCanBeCancelledOnlyBefore) {
    Open();
    Money().Set(5000.0f);
    const auto taken = ListLoaded("Taken", 1000.0f);
    const auto waiting = ListLoaded("Waiting", 600.0f);
    ASSERT_TRUE(RowOf(taken).BuyButton->Press());
    ASSERT_TRUE(RowOf(waiting).BuyButton->Press());
    EXPECT_THAT(Shown(screen->PickupQueueContainer), ElementsAre("2000 Taken", "2000 Waiting"));
    EXPECT_EQ(Badge(), "0/2");
    // 5000 - 1000 - 600 = 3400.
    EXPECT_FLOAT_EQ(Money().Value(), 3400.0f);

    auto truck = Truck();
    // The truck gets the job at the front of the queue, which is the pickup bought first.
    const auto job = stage.Send(Jobs::Commands::TakeTowTruckJobCommand(*truck));
    ASSERT_NE(job, nullptr);
    ASSERT_EQ(job->JunkVehicle, taken);
    JunkPickupUI& takenRow = *screen->PickupList()[0];
    ASSERT_FALSE(job->Status.Value().empty());
    // The row shows the job's status text in the place of the truck's name.
    EXPECT_EQ(takenRow.TowTruckName->GetText(), job->Status.Value());
    EXPECT_FALSE(takenRow.CancelButton->IsInteractable());
    EXPECT_FALSE(takenRow.CancelButton->Press());
    EXPECT_EQ(Badge(), "1/1");

    // A screen opened now shows the taken pickup as it is.
    MarketplaceUI& second = Open();
    ASSERT_EQ(second.PickupList().size(), 2u);
    EXPECT_EQ(second.PickupList()[0]->TowTruckName->GetText(), job->Status.Value());
    EXPECT_FALSE(second.PickupList()[0]->CancelButton->IsInteractable());
    // The badge is now read from the second panel, which counted the pickups already there when it
    // opened.
    EXPECT_EQ(Badge(), "1/1");

    JunkPickupUI& waitingRow = *second.PickupList()[1];
    ASSERT_TRUE(waitingRow.CancelButton->Press());
    // 3400 + 600 = 4000: the cancelled pickup's price comes back, while the taken one stays paid.
    EXPECT_FLOAT_EQ(Money().Value(), 4000.0f) << "the price is refunded";
    EXPECT_EQ(second.PickupList().size(), 1u);
    // The reference still holds after the cancel, since the scene keeps the row's object. The
    // pooled row has let go of its job and is inactive.
    EXPECT_EQ(waitingRow.TowTruckJob(), nullptr);
    EXPECT_FALSE(waitingRow.Object().ActiveSelf());
    EXPECT_EQ(Played(GameSoundType::JobCanceled), 1);
    EXPECT_EQ(Badge(), "1/0");
}

TEST_F(MarketplaceScreenTest, TheBarsShowConditionAndBargainInTheColourOfTheirQuarter) {
    Open();
    const auto vehicle = List("Bars", 500.0f);
    // Changed after the offer was listed, so the bars are set again below before they are read.
    vehicle->Condition = 0.6f;
    vehicle->ConditionErrorRange = 0.2f;
    vehicle->Bargain = 1.0f;
    vehicle->BargainErrorRange = 0.1f;
    JunkBuyUI& row = RowOf(vehicle);
    row.SetCondition(0.0f);
    row.SetBargain(0.0f);
    EXPECT_FLOAT_EQ(row.ConditionSlider->FillRect->AnchorMax().x, 0.6f);
    // The range ends at the value plus its error: 0.6 + 0.2 = 0.8. For the bargain, 1.0 + 0.1
    // would pass the end of the bar and is held at 1.
    EXPECT_FLOAT_EQ(row.ConditionSlider->HandleRect->AnchorMax().x, 0.8f);
    EXPECT_EQ(row.ConditionSlider->Label->GetText(), "Condition");
    EXPECT_EQ(row.ConditionSlider->FillRect->GetComponent<engine::ui::Image>()->Color(), colors.Good);
    EXPECT_FLOAT_EQ(row.BargainSlider->HandleRect->AnchorMax().x, 1.0f);
    EXPECT_EQ(row.BargainSlider->Label->GetText(), "Bargain");
    EXPECT_EQ(row.BargainSlider->FillRect->GetComponent<engine::ui::Image>()->Color(), colors.New);

    // A quarter includes its lower bound: 0.24 is still Scrap and 0.25 is already Poor. The full
    // 1.0 has a colour of its own, and values beyond either end, such as 1.25 and -0.1, fall back
    // to Scrap.
    const struct {
        float Value;
        engine::math::Color Expected;
    } quarters[] = {{0.0f, colors.Scrap},  {0.24f, colors.Scrap},     {0.25f, colors.Poor},
                    {0.6f, colors.Good},   {0.99f, colors.Excellent}, {1.0f, colors.New},
                    {1.25f, colors.Scrap}, {-0.1f, colors.Scrap}};
    for (const auto& q : quarters) {
        EXPECT_EQ(row.QuarterColor(q.Value), q.Expected) << q.Value;
    }
}

TEST_F(MarketplaceScreenTest, TheRefreshButtonReplacesEveryOffer) {
    Open();
    const auto old = List("Old", 100.0f);
    // Set after List, which puts the monitor at 8 when it fills the stock. The refresh has to
    // bring three offers.
    SetUpgradeValue(stage.Get<AppData::Configs::MarketplaceConfig>().MonitorProperty, 3.0f);
    ASSERT_TRUE(screen->RefreshButton->Press());
    EXPECT_EQ(Played(GameSoundType::ButtonTap), 1);
    ASSERT_EQ(screen->BuyList().size(), 3u);
    for (JunkBuyUI* row : screen->BuyList()) {
        EXPECT_NE(row->JunkVehicle(), old);
        // The new offers start loading like any others; the screen does not show them at once for
        // having been asked for.
        EXPECT_TRUE(row->IsLoading());
    }
}

TEST_F(MarketplaceScreenTest, TheHeadsUpButtonOpensThePanelOnceTheServiceAreaIsBoughtAndCountsTheTrucks) {
    stage.Container();
    SceneObject& object = ui.CreateObject("MarketplaceButton");
    object.AddComponent<RectTransform>();
    auto& heading = object.AddComponent<MarketplaceButtonComponent>();
    heading.Type = GameUserInterfaceType::Marketplace;
    heading.SelectButton = &object.AddComponent<engine::ui::Button>();
    SceneObject& badge = Child(object, "Counter");
    heading.Counter = &badge.AddComponent<CountNotifyUI>();
    heading.Counter->CountText = &ChildWith<engine::ui::Text>(badge, "Text");
    // The cast makes the container see the base type, so the button is injected once as its base
    // and once as itself.
    stage.Container().InjectInto(static_cast<TargetItemUI&>(heading));
    stage.Container().InjectInto(heading);
    // The stage has no marketplace area here, so an opening panel points the camera at the button's
    // overview.
    auto& camera = stage.Get<CameraTarget>();
    // Values unlike those of the button's overview, so that a camera that moved can be told from
    // one that did not.
    camera.CameraFocus.Set({5.0f, 0.0f, 5.0f});
    camera.CameraZoom.Set(20);

    SetLevel(stage.Get<AppData::Configs::ServiceAreaConfig>().ServiceAreaLevel, 0);
    // The press is accepted even at level 0, so the unchanged zoom is what shows that the panel
    // stayed shut.
    ASSERT_TRUE(heading.SelectButton->Press());
    EXPECT_EQ(camera.CameraZoom.Value(), 20);
    SetLevel(stage.Get<AppData::Configs::ServiceAreaConfig>().ServiceAreaLevel, 1);
    ASSERT_TRUE(heading.SelectButton->Press());
    EXPECT_EQ(camera.CameraZoom.Value(), MarketplaceButtonComponent::Zoom);
    EXPECT_EQ(camera.CameraFocus.Value(), glm::vec3(0.0f));

    // The button counts the pickups itself: no marketplace panel has been opened in this test yet.
    EXPECT_EQ(heading.Counter->CountText->GetText(), "0/0");
    Open();
    Money().Set(5000.0f);
    ASSERT_TRUE(RowOf(ListLoaded("One", 100.0f)).BuyButton->Press());
    ASSERT_TRUE(RowOf(ListLoaded("Two", 100.0f)).BuyButton->Press());
    EXPECT_EQ(heading.Counter->CountText->GetText(), "0/2");
    auto truck = Truck();
    // Taking a job moves one pickup from the second number to the first, so 0/2 becomes 1/1.
    ASSERT_NE(stage.Send(Jobs::Commands::TakeTowTruckJobCommand(*truck)), nullptr);
    // Taken ones first, then the ones no truck has taken yet.
    EXPECT_EQ(heading.Counter->CountText->GetText(), "1/1");
}

} // namespace
} // namespace App::Tests
