// The tool rental's screens on the real tool rules: the shop's offer rows, the storage views and their
// rows, and the panel's locks, built as the panel's template builds them.

#include "game/frame/IInterfaceSounds.h"
#include "game/screens/CountNotifyUI.h"
#include "game/screens/tools/ToolRentalUI.h"
#include "game/screens/tools/ToolShopItemUI.h"
#include "game/screens/tools/ToolShopUI.h"
#include "game/screens/tools/ToolStorageItemUI.h"
#include "game/screens/tools/ToolStorageUI.h"
#include "game/screens/widgets/DroppableTargetUI.h"
#include "game/shared/Consts.h"
#include "tests/game/rules/toolrental/ToolRentalTestStage.h"

#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/mediator/Mediator.h"
#include "engine/text/Format.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace App::ToolRental::Tests {
namespace {

using engine::core::SceneObject;
using engine::math::Color;

// Takes the place of the game's sounds and keeps what was asked for in order of arrival. Rows get
// it through Init, so a test can tell a purchase from a scrapping by the sound and a refused or
// broken-off drop by the silence.
class RecordingSounds final : public IInterfaceSounds {
public:
    void PlayInterfaceSound(GameSoundType type, float volume) override {
        Played.push_back(type);
        // Checked on each call, so a row that asks for another volume fails whichever test is
        // running.
        EXPECT_FLOAT_EQ(volume, 1.0f);
    }
    int Count(GameSoundType type) const {
        return static_cast<int>(std::count(Played.begin(), Played.end(), type));
    }
    std::vector<GameSoundType> Played;
};

// The shop on the left of a 1080 × 1920 canvas with its cart on the right, and two storage views:
// the first container's and the second's (unlocked from rental level 1).
class ToolRentalScreenTest : public ::testing::Test {
protected:
    // Both points serve as places for nodes and as places for the pointer. The cart is 200 wide
    // around x = 900 and so covers 800 to 1000; a pointer at x = 600 has therefore left its
    // starting point by 300 but is not over the cart yet.
    static constexpr glm::vec2 OffersAt{300.0f, 1200.0f};
    static constexpr glm::vec2 CartAt{900.0f, 1200.0f};

    // Builds the nodes and wires the shop's fields but does not call its Init. Tests do that
    // through StartShop, which lets them choose whether an offer exists before the shop begins to
    // listen or arrives afterwards.
    ToolRentalScreenTest() {
        SceneObject& canvas = Scene().CreateObject("Canvas");
        canvas.AddComponent<engine::ui::Canvas>().SetScreenSize({1080.0f, 1920.0f});
        _canvas = &canvas.GetTransform();
        SceneObject& events = Scene().CreateObject("EventSystem");
        events.SetTag("EventSystem");
        events.AddComponent<engine::ui::EventSystem>();

        shop = &Node("Shop", _canvas, {540.0f, 1200.0f}, {1080.0f, 600.0f}).AddComponent<ToolShopUI>();
        shop->RefreshShopButton = &Node("Refresh", &shop->GetTransform(), {540.0f, 1450.0f}, {200.0f, 96.0f})
                                       .AddComponent<engine::ui::Button>();
        shop->ShopItemContainer = &Node("Offers", &shop->GetTransform(), OffersAt, {500.0f, 500.0f});
        // The cart hangs on the canvas and not on the shop; the shop knows it only through this
        // pointer and hands it to its rows as their drop target.
        shop->ShoppingCart = &Target("Cart", CartAt);
    }

    engine::core::Scene& Scene() { return rental.Stage.Scene(); }
    SceneObject& Node(const std::string& name, engine::core::Transform* parent, glm::vec2 centre,
                      glm::vec2 size) {
        SceneObject& object = Scene().CreateObject(name, parent);
        // The size is set on the RectTransform and the place afterwards, in canvas coordinates
        // even for a child: the refresh button at y = 1450 lies inside a shop that reaches from
        // 900 to 1500.
        object.AddComponent<engine::core::RectTransform>().SetSizeDelta(size);
        object.GetTransform().SetPosition({centre.x, centre.y, 0.0f});
        // An offer row uses the Image on its own object as its background, so the colour checks
        // depend on this component.
        object.AddComponent<engine::ui::Image>();
        return object;
    }
    engine::ui::Text& Label(const std::string& name, SceneObject& parent) {
        // Tests read only a label's text and colour, so it gets no size and no place.
        return Scene().CreateObject(name, &parent.GetTransform()).AddComponent<engine::ui::Text>();
    }
    DroppableTargetUI& Target(const std::string& name, glm::vec2 at) {
        auto& target = Node(name, _canvas, at, {200.0f, 200.0f}).AddComponent<DroppableTargetUI>();
        // Targets share the fixture's tween manager with the rows, so Settle advances both.
        target.Init(tweens);
        return target;
    }

    // Called by the offerRows pool when it needs another row. The row starts on the canvas; being
    // shown in the shop is what moves it under the list.
    ToolShopItemUI& MakeOfferRow() {
        SceneObject& object = Node("Offer", _canvas, OffersAt, {400.0f, 100.0f});
        auto& row = object.AddComponent<ToolShopItemUI>();
        row.Icon = &Scene().CreateObject("Icon", &object.GetTransform()).AddComponent<engine::ui::Image>();
        row.ToolGrade = &Label("Grade", object);
        row.ToolName = &Label("Name", object);
        row.Price = &Label("Price", object);
        // The row's own Init hides the one of its base class, so the base is reached through a
        // cast. Both are needed: this one gives the row its tweens for dragging and flying, the
        // next one its rules and sounds.
        static_cast<DraggableItemUI&>(row).Init(tweens);
        row.Init(rental.State(), sounds);
        return row;
    }
    // The counterpart for the storedRows pool, with two bars more. Its Init takes no rental state,
    // only the sounds.
    ToolStorageItemUI& MakeStoredRow() {
        SceneObject& object = Node("Stored", _canvas, OffersAt, {400.0f, 100.0f});
        auto& row = object.AddComponent<ToolStorageItemUI>();
        row.Icon = &Scene().CreateObject("Icon", &object.GetTransform()).AddComponent<engine::ui::Image>();
        row.ToolGrade = &Label("Grade", object);
        row.ToolName = &Label("Name", object);
        row.ToolRentalPrice = &Label("RentalPrice", object);
        row.HealthBar =
            &Scene().CreateObject("Health", &object.GetTransform()).AddComponent<engine::ui::Slider>();
        row.BoostBar =
            &Scene().CreateObject("Boost", &object.GetTransform()).AddComponent<engine::ui::Slider>();
        static_cast<DraggableItemUI&>(row).Init(tweens);
        row.Init(sounds);
        return row;
    }
    ToolStorageUI& MakeView(int containerId) {
        const std::string name = "Rack" + std::to_string(containerId);
        auto& view = Node(name, _canvas, {540.0f, 500.0f}, {1080.0f, 600.0f}).AddComponent<ToolStorageUI>();
        // The id decides which container the view looks for in Init, so it is set first. With an
        // id that no container has, such as 99, the view ends up with none and hides itself.
        view.ToolStorageContainerId = containerId;
        // The tab is a child of the canvas and not of the view. Hiding the view therefore leaves
        // the tab visible, and the view has to switch it off separately.
        view.ContainerTab = &Node(name + "Tab", _canvas, {100.0f, 900.0f}, {96.0f, 96.0f});
        view.ToolStorageItemContainer =
            &Node("Tools", &view.GetTransform(), {300.0f, 500.0f}, {500.0f, 500.0f});
        auto& counter = Node("Counter", &view.GetTransform(), {540.0f, 780.0f}, {150.0f, 72.0f})
                            .AddComponent<CountNotifyUI>();
        counter.CountText = &Label("Text", counter.Object());
        view.ContainerCountNotifyUI = &counter;
        view.TrashCan = &Target(name + "Trash", {900.0f, 500.0f});
        // Init comes last, when the view's fields are filled in.
        view.Init(rental.State(), rental.Config(), storedRows);
        return view;
    }

    void StartShop() {
        shop->Init(rental.Stage.Get<engine::mediator::Mediator>(), rental.State(), rental.Config(),
                   offerRows);
    }
    // Ten steps of 0.1 make one second, long enough for a row to land. Nothing else in the fixture
    // advances the tweens, so a row released over the cart hangs in the air until this is called,
    // and a test can act while it flies.
    void Settle() {
        for (int i = 0; i < 10; ++i) {
            tweens.Update(0.1f);
        }
    }
    // Sets the money to a million first, whatever it was, and then lifts the rental from level 0
    // to 1. A test that checks a balance has to set its own sum afterwards.
    void BuyTheRental() {
        rental.SetMoney(1.0e6f);
        ASSERT_TRUE(rental.Upgrade("ToolRental").Upgrade());
        ASSERT_EQ(rental.Config().ToolRentalLevel.Value(), 1);
    }
    // Finds the row the pointer picked up, since a press at OffersAt does not tell which one it
    // caught. Returns null when no row is being dragged.
    ToolShopItemUI* DraggedOffer() const {
        for (ToolShopItemUI* row : shop->Items()) {
            if (row->IsDragged()) {
                return row;
            }
        }
        return nullptr;
    }
    static Color TextColor(const engine::ui::Text& text) { return text.Color(); }

    // Outlives the scene: rows still flying stop their tweens on teardown.
    engine::tween::TweenManager tweens;
    // Declared ahead of the stage, and so destroyed after it, because the rows in the stage's
    // scene refer to it.
    RecordingSounds sounds;
    ToolRentalTestStage rental;
    engine::ui::PointerInput pointer{rental.Stage.Scene()};
    // A pool calls its factory when it has no free row to hand out. The scene owns the object,
    // hence OwnedElsewhere: the pool must not destroy the row as well.
    ToolShopItemUI::Pool offerRows{rental.Stage.Container(), [this](engine::di::Container&) {
                                       return engine::di::MadeView<ToolShopItemUI>::OwnedElsewhere(
                                           MakeOfferRow());
                                   }};
    ToolStorageItemUI::Pool storedRows{rental.Stage.Container(), [this](engine::di::Container&) {
                                           return engine::di::MadeView<ToolStorageItemUI>::OwnedElsewhere(
                                               MakeStoredRow());
                                       }};
    engine::core::Transform* _canvas = nullptr;
    ToolShopUI* shop = nullptr;
};

// The shop starts with no offer here, so the rows come from following the refresh.
TEST_F(ToolRentalScreenTest, OfferRowsFollowTheShopToolByToolDuplicatesIncluded) {
    StartShop();
    const auto offer = rental.Refresh();
    ASSERT_EQ(shop->Items().size(), offer.size());
    for (std::size_t i = 0; i < offer.size(); ++i) {
        ToolShopItemUI& row = *shop->Items()[i];
        EXPECT_EQ(row.Tool(), offer[i]);
        EXPECT_TRUE(row.Object().ActiveSelf());
        EXPECT_EQ(row.GetTransform().Parent(), &shop->ShopItemContainer->GetTransform());
        // The place under the parent is compared with the place in the offer, because that is what
        // sets the order on screen.
        EXPECT_EQ(row.GetTransform().SiblingIndex(), i) << "rows stand in the shop's order";
        EXPECT_EQ(row.DropTarget(), shop->ShoppingCart);
        EXPECT_EQ(row.ToolName->GetText(), offer[i]->DisplayName);
        EXPECT_EQ(row.Price->GetText(), engine::text::Format("{0:C0}", offer[i]->PurchasePrice));
        EXPECT_EQ(row.Icon->Sprite(), offer[i]->Icon);
    }

    // Seventeen draws of three kinds repeat a kind: buying one of two alike takes only its own row.
    std::shared_ptr<Tool> first, twin;
    // The inner break leaves only the inner loop; the outer one stops because twin is set by then.
    for (std::size_t i = 0; i < offer.size() && twin == nullptr; ++i) {
        for (std::size_t j = i + 1; j < offer.size(); ++j) {
            if (offer[i]->Name == offer[j]->Name) {
                first = offer[i];
                twin = offer[j];
                break;
            }
        }
    }
    ASSERT_NE(twin, nullptr);
    rental.SetMoney(1.0e6f);
    // Calls what a landing would call, without pointer or flight, so only the purchase is tested
    // here.
    shop->ItemOf(*twin)->DroppedOnTarget();
    EXPECT_TRUE(rental.State().ToolStorage().GetContainerById(1)->ItemInContainer(twin));
    EXPECT_EQ(shop->Items().size(), offer.size() - 1);
    EXPECT_EQ(shop->ItemOf(*twin), nullptr);
    // The two tools share a name, so a shop that looked its rows up by name would have removed or
    // found the wrong one.
    ASSERT_NE(shop->ItemOf(*first), nullptr);
    EXPECT_EQ(shop->ItemOf(*first)->Tool(), first);
    EXPECT_EQ(sounds.Count(GameSoundType::MoneyCollected), 1);
    // The row of the bought tool is back in the pool and not merely hidden: 17 handed out, 16
    // still in use.
    EXPECT_EQ(offerRows.NumActive(), offer.size() - 1);
}

TEST_F(ToolRentalScreenTest, ARefreshGivesBackEveryRowAndShowsTheNewOffer) {
    // The reverse order of the test above: the offer exists before the shop listens.
    const auto before = rental.Refresh();
    StartShop();
    ASSERT_EQ(shop->Items().size(), before.size()) << "the offer already there gets its rows";
    const auto after = rental.Refresh();
    ASSERT_EQ(shop->Items().size(), after.size());
    // Plain pointers are enough to tell the tools apart, because before still holds the old ones:
    // none is freed, so no new tool can turn up at an old address.
    const std::set<const Tool*> old = [&] {
        std::set<const Tool*> tools;
        for (const auto& tool : before) {
            tools.insert(tool.get());
        }
        return tools;
    }();
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(shop->Items()[i]->Tool(), after[i]);
        EXPECT_FALSE(old.contains(shop->Items()[i]->Tool().get()));
    }
    // Had the second refresh made new rows instead of reusing the old ones, the pool would count
    // 34 here and not 17.
    EXPECT_EQ(offerRows.NumTotal(), after.size()) << "the given-back rows are used again";

    // The shop's own button sends the refresh once the rental is bought.
    EXPECT_FALSE(shop->RefreshShopButton->IsInteractable());
    BuyTheRental();
    ASSERT_TRUE(shop->RefreshShopButton->IsInteractable());
    shop->RefreshShopButton->OnClick.Invoke();
    // The first tool is another object than the one in the previous offer, which shows that the
    // click reached the rules.
    EXPECT_NE(shop->Items().front()->Tool(), after.front());
    EXPECT_EQ(shop->Items().size(), 17u);
}

TEST_F(ToolRentalScreenTest, OffersAreGrayAndLockedWhileStoredAndRentedToolsFillTheStorage) {
    // Capacity and stock are both ten. With two tools rented out only eight lie in the storage,
    // yet it counts as full, since a rented tool keeps its place for its return.
    rental.SetStorageCapacity(10.0f);
    const auto owned = rental.Stock(10);
    ASSERT_TRUE(owned[0]->Rent());
    ASSERT_TRUE(owned[1]->Rent());
    StartShop();
    rental.Refresh();
    ASSERT_FALSE(shop->Items().empty());
    for (const ToolShopItemUI* row : shop->Items()) {
        EXPECT_FALSE(row->CanDrag);
        EXPECT_EQ(row->BackgroundImage, row->GetComponent<engine::ui::Image>());
        EXPECT_EQ(row->BackgroundImage->Color(), Consts::Colors::DarkGray);
    }

    // Nine of ten places are taken now. The rows already shown must unlock by themselves, without
    // a refresh.
    ASSERT_TRUE(owned[5]->Scrap());
    for (const ToolShopItemUI* row : shop->Items()) {
        EXPECT_TRUE(row->CanDrag);
        EXPECT_EQ(row->BackgroundImage->Color(), Consts::Colors::DarkBlue);
    }
}

TEST_F(ToolRentalScreenTest, ARefusedPurchaseLeavesTheOfferAndSoundsNothing) {
    StartShop();
    rental.Refresh();
    rental.SetMoney(1.0f);
    ToolShopItemUI& row = *shop->Items().front();
    const auto tool = row.Tool();
    ASSERT_TRUE(row.CanDrag) << "offers stay draggable whatever the money";

    // Goes past the drag straight to the landing, where the money is checked; CanDrag depends on
    // the room in the storage.
    row.DroppedOnTarget();
    EXPECT_FLOAT_EQ(rental.Money(), 1.0f);
    EXPECT_EQ(rental.Stored(), 0);
    EXPECT_EQ(shop->Items().size(), 17u);
    EXPECT_EQ(row.Tool(), tool);
    EXPECT_TRUE(sounds.Played.empty());
}

TEST_F(ToolRentalScreenTest, AGradeShowsInItsColourOnTheOfferAndInTheStorage) {
    // The view exists before the purchase and has to pick up the tool as it arrives.
    ToolStorageUI& view = MakeView(1);
    StartShop();
    std::shared_ptr<Tool> better;
    // The grade is drawn, so refreshing goes on until a tool of this grade turns up. The loop ends
    // on the offer that contains it, which is the one the shop still shows when its row is looked
    // up.
    while (better == nullptr) {
        for (const auto& tool : rental.Refresh()) {
            if (tool->Grade == Save::ToolGrade::Better) {
                better = tool;
                break;
            }
        }
    }
    const ToolShopItemUI& offer = *shop->ItemOf(*better);
    EXPECT_EQ(offer.ToolGrade->GetText(), "Better");
    EXPECT_EQ(TextColor(*offer.ToolGrade), better->Color);

    rental.SetMoney(1.0e6f);
    // Bought through the tool and not through its row, so both screens have to follow the rules
    // alone.
    ASSERT_TRUE(better->Buy());
    ASSERT_EQ(view.Items().size(), 1u);
    const ToolStorageItemUI& stored = *view.Items().front();
    EXPECT_EQ(stored.Tool(), better);
    EXPECT_EQ(stored.ToolGrade->GetText(), "Better");
    EXPECT_EQ(TextColor(*stored.ToolGrade), better->Color);
    EXPECT_EQ(stored.ToolName->GetText(), better->DisplayName);
    // The green is never closed.
    EXPECT_EQ(stored.ToolRentalPrice->GetText(),
              engine::text::Format("<color=#26AD60>Rental Price {0:N0}", better->RentalCost));
    EXPECT_EQ(stored.Icon->Sprite(), better->Icon);
    EXPECT_TRUE(stored.CanDrag);
}

TEST_F(ToolRentalScreenTest, TheHealthBarFollowsTheToolsWearByQuarters) {
    ToolStorageUI& view = MakeView(1);
    const auto tool = rental.Stock(1).front();
    ToolStorageItemUI& row = *view.Items().front();
    struct Case {
        float Health;
        Color Tint;
    };
    // 0.5 still belongs to the orange band, as 0.6 does, while 0.3 is already red; full health has
    // a green of its own, different from the one at 0.8.
    const Case cases[] = {{1.0f, Consts::Colors::LightGreen}, {0.8f, Consts::Colors::DarkGreen},
                          {0.6f, Consts::Colors::DarkOrange}, {0.5f, Consts::Colors::DarkOrange},
                          {0.3f, Consts::Colors::DarkRed},    {0.0f, Consts::Colors::DarkRed}};
    for (const Case& c : cases) {
        tool->Health.Set(c.Health);
        // Read straight after the change, with no frame in between: the bar has to follow at once.
        EXPECT_FLOAT_EQ(row.HealthBar->Value(), c.Health);
        EXPECT_EQ(row.HealthBar->Colors().DisabledColor, c.Tint) << c.Health;
        // The function is checked next to the bar, so that the two cannot drift apart.
        EXPECT_EQ(ToolStorageItemUI::HealthColor(c.Health), c.Tint) << c.Health;
    }
    const Color normal = row.HealthBar->Colors().NormalColor;
    tool->ToolSpeed.Set(0.4f);
    EXPECT_FLOAT_EQ(row.BoostBar->Value(), 0.4f);
    EXPECT_EQ(row.HealthBar->Colors().NormalColor, normal) << "only the disabled colour is the tint";

    // A row given back no longer follows the tool it showed.
    storedRows.Despawn(row);
    tool->Health.Set(0.9f);
    EXPECT_FLOAT_EQ(row.HealthBar->Value(), 0.0f);
    EXPECT_EQ(row.Tool(), nullptr);
}

TEST_F(ToolRentalScreenTest, AStorageViewFollowsItsContainerAndTheTrashScrapsATool) {
    ToolStorageUI& view = MakeView(1);
    const auto tools = rental.Stock(3);
    ASSERT_EQ(view.Items().size(), 3u);
    EXPECT_EQ(view.ContainerCountNotifyUI->CountText->GetText(), "3/16");
    for (std::size_t i = 0; i < tools.size(); ++i) {
        EXPECT_EQ(view.Items()[i]->Tool(), tools[i]);
        EXPECT_EQ(view.Items()[i]->GetTransform().Parent(), &view.ToolStorageItemContainer->GetTransform());
        EXPECT_EQ(view.Items()[i]->DropTarget(), view.TrashCan);
    }
    // A new capacity alone has to rewrite the counter, although no tool moved.
    rental.SetStorageCapacity(20.0f);
    EXPECT_EQ(view.ContainerCountNotifyUI->CountText->GetText(), "3/20");

    // A rented tool leaves its row; back from the customer it gets one again.
    ASSERT_TRUE(tools[0]->Rent());
    EXPECT_EQ(view.Items().size(), 2u);
    ASSERT_TRUE(tools[0]->Return());
    ASSERT_EQ(view.Items().size(), 3u);
    // A returned tool is appended, not put back in its old place. The rows now stand for tools 1,
    // 2 and 0.
    EXPECT_EQ(view.Items().back()->Tool(), tools[0]);

    const float money = rental.Money();
    // In that order index 1 is tools[2], which is the one missing from the container afterwards.
    view.Items()[1]->DroppedOnTarget();
    EXPECT_EQ(view.Items().size(), 2u);
    EXPECT_FALSE(rental.State().ToolStorage().GetContainerById(1)->ItemInContainer(tools[2]));
    EXPECT_EQ(view.ContainerCountNotifyUI->CountText->GetText(), "2/20");
    EXPECT_EQ(sounds.Count(GameSoundType::Discard), 1);
    EXPECT_FLOAT_EQ(rental.Money(), money) << "scrapping pays nothing";
}

TEST_F(ToolRentalScreenTest, AContainerShowsFromItsUnlockLevelAndAViewWithoutOneStaysHidden) {
    // The view of a container that is still locked stays active and hides only its tab and its
    // list; a view without a container goes away as a whole.
    ToolStorageUI& second = MakeView(2);
    ToolStorageUI& missing = MakeView(99);
    EXPECT_TRUE(second.Object().ActiveSelf());
    EXPECT_FALSE(second.ContainerTab->ActiveSelf());
    EXPECT_FALSE(second.ToolStorageItemContainer->ActiveSelf());
    EXPECT_EQ(missing.ShownContainer(), nullptr);
    EXPECT_FALSE(missing.Object().ActiveSelf());
    EXPECT_FALSE(missing.ContainerTab->ActiveSelf());

    // No view is initialised again: the second one has to react to the new level, and the missing
    // one must not be woken by it.
    BuyTheRental();
    EXPECT_TRUE(second.ContainerTab->ActiveSelf());
    EXPECT_TRUE(second.ToolStorageItemContainer->ActiveSelf());
    EXPECT_FALSE(missing.ContainerTab->ActiveSelf());
}

TEST_F(ToolRentalScreenTest, TheShopTabIsLockedUntilTheRentalIsBought) {
    SceneObject& object = Node("ToolRentalPanel", _canvas, {540.0f, 960.0f}, {1080.0f, 1440.0f});
    auto& panel = object.AddComponent<ToolRentalUI>();
    panel.ShopTab = &Node("ShopTab", &object.GetTransform(), {540.0f, 1500.0f}, {300.0f, 110.0f})
                         .AddComponent<engine::ui::Toggle>();
    // Init asks for a pool, but no upgrade panel should be made from it here. The factory throws,
    // so an attempt would fail the test. It names its return type because a body that only throws
    // gives the compiler none to deduce.
    UpgradeItemDetailUI::Pool unused{rental.Stage.Container(),
                                     [](engine::di::Container&) -> engine::di::MadeView<UpgradeItemDetailUI> {
                                         throw std::logic_error("no upgrade panel in this test");
                                     }};
    panel.Init(rental.Config(), unused);
    EXPECT_FALSE(panel.ShopTab->IsInteractable());
    BuyTheRental();
    EXPECT_TRUE(panel.ShopTab->IsInteractable());
}

// Rows given back while the player drags them (a refresh, the rental's manager buying the tool).
TEST_F(ToolRentalScreenTest, AnOfferGivenBackMidDragStopsAndTheRestOfTheGestureBuysNothing) {
    StartShop();
    rental.Refresh();
    rental.SetMoney(1.0e6f);
    pointer.PointerDown(OffersAt);
    // Moves far enough to start the drag but stays left of the cart, whose edge is at x = 800.
    pointer.PointerMove({600.0f, 1200.0f});
    ToolShopItemUI* dragged = DraggedOffer();
    ASSERT_NE(dragged, nullptr);
    ASSERT_TRUE(shop->ShoppingCart->IsDragging());

    // Each row goes back to the pool, the one under the finger included, and is shown again for
    // the new offer. Whatever the drag changed has to be undone first: the parent, the alpha and
    // the cart's highlight.
    rental.Refresh();
    EXPECT_FALSE(shop->ShoppingCart->IsDragging());
    EXPECT_EQ(DraggedOffer(), nullptr);
    EXPECT_EQ(dragged->GetTransform().Parent(), &shop->ShopItemContainer->GetTransform());
    EXPECT_FLOAT_EQ(dragged->GetComponent<engine::ui::CanvasGroup>()->Alpha(), 1.0f);

    // The finger is still down and finishes its way. These events now meet a row that has another
    // tool, and they must not buy it.
    pointer.PointerMove(CartAt);
    pointer.PointerUp(CartAt);
    // A flight started by mistake would land within this second and show up in the checks below.
    Settle();
    EXPECT_EQ(rental.Stored(), 0);
    EXPECT_EQ(shop->Items().size(), 17u);
    EXPECT_FLOAT_EQ(rental.Money(), 1.0e6f);
    EXPECT_TRUE(sounds.Played.empty());
    EXPECT_FALSE(shop->ShoppingCart->IsDragging());
}

TEST_F(ToolRentalScreenTest, AnOfferGivenBackOnItsWayToTheCartIsNotBought) {
    StartShop();
    rental.Refresh();
    rental.SetMoney(1.0e6f);
    pointer.PointerDown(OffersAt);
    pointer.PointerMove({600.0f, 1200.0f});
    pointer.PointerMove(CartAt);
    ToolShopItemUI* dragged = DraggedOffer();
    ASSERT_NE(dragged, nullptr);
    pointer.PointerUp(CartAt);
    // Released but not landed: the tweens stand still until Settle, which leaves room for the
    // other purchase.
    ASSERT_TRUE(dragged->IsDropping());

    // The manager buys that very tool while the row flies.
    const auto tool = dragged->Tool();
    ASSERT_TRUE(tool->Buy());
    EXPECT_FALSE(dragged->IsDropping());
    EXPECT_EQ(dragged->Tool(), nullptr);
    EXPECT_FALSE(dragged->CanDrag);
    Settle();
    // One tool and not two, since the purchase made through the tool is the only one. The sound
    // belongs to the landing, so its absence shows that the flight was cut off.
    EXPECT_EQ(rental.Stored(), 1);
    EXPECT_TRUE(sounds.Played.empty()) << "the flight never landed";
    EXPECT_FALSE(shop->ShoppingCart->IsDragging());
}

TEST_F(ToolRentalScreenTest, AnOfferDraggedOntoTheCartIsBoughtOnceItLands) {
    StartShop();
    rental.Refresh();
    rental.SetMoney(1.0e6f);
    pointer.PointerDown(OffersAt);
    pointer.PointerMove({600.0f, 1200.0f});
    pointer.PointerMove(CartAt);
    ToolShopItemUI* dragged = DraggedOffer();
    ASSERT_NE(dragged, nullptr);
    const auto tool = dragged->Tool();
    pointer.PointerUp(CartAt);
    // No time has passed since the release, so a purchase at this point would have come from the
    // pointer and not from the landing.
    EXPECT_EQ(rental.Stored(), 0) << "bought when it lands";
    Settle();
    EXPECT_EQ(rental.Stored(), 1);
    EXPECT_TRUE(rental.State().ToolStorage().GetContainerById(1)->ItemInContainer(tool));
    // Paid exactly once, at the tool's own price.
    EXPECT_FLOAT_EQ(rental.Money(), 1.0e6f - tool->PurchasePrice);
    EXPECT_EQ(shop->ItemOf(*tool), nullptr);
    EXPECT_EQ(sounds.Count(GameSoundType::MoneyCollected), 1);
}

} // namespace
} // namespace App::ToolRental::Tests
