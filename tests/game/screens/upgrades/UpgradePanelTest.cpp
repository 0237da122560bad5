// The upgrade panel on a small scene of its own: the real upgrade registry and entities, purchases
// carried out by a stand-in for the rules (pay, raise the level, refresh), tiles and property lines
// from pools, and a tween manager stepped by the test.

#include "game/frame/IInterfaceSounds.h"
#include "game/screens/CountNotifyUI.h"
#include "game/screens/effects/MyOutline.h"
#include "game/screens/upgrades/UpgradeItemDetailUI.h"
#include "game/screens/upgrades/UpgradeItemUI.h"
#include "game/screens/upgrades/UpgradePropertyUI.h"
#include "game/screens/widgets/DoubleProgressBar.h"
#include "game/shared/Consts.h"
#include "tests/game/model/upgrades/UpgradeTestSupport.h"

#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/text/Format.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace App {
namespace {

using AppData::DisplayValueFormat;
using AppData::UpgradeSO;
using AppData::Upgrades::EntityUpgrade;
using AppData::Upgrades::Tests::MakeProperty;
using AppData::Upgrades::Tests::MakeUpgrade;
using AppData::Upgrades::Tests::UpgradeContext;
using ::testing::_;
using ::testing::Return;

// Keeps what was asked for instead of playing it. The two vectors grow together, so one index
// names the same call in both, and comparing a whole vector also catches a sound too many.
class RecordingSounds final : public IInterfaceSounds {
public:
    void PlayInterfaceSound(GameSoundType type, float volume) override {
        Played.push_back(type);
        Volumes.push_back(volume);
    }
    std::vector<GameSoundType> Played;
    std::vector<float> Volumes;
};

// Compares the channels exactly, which suits colours assigned from the constants. The pulsing
// alpha is reached by tweening, so its tests use a tolerance instead.
bool SameColor(const engine::math::Color& a, const engine::math::Color& b) {
    return a.R == b.R && a.G == b.G && a.B == b.B && a.A == b.A;
}

// A test describes the stage first, then calls Fill, then drives the panel by pressing buttons,
// setting the money or stepping the tweens. Fill reads the stage through the registry, so saved
// levels and extra upgrades have to be added before it.
class UpgradePanelTest : public ::testing::Test {
protected:
    UpgradePanelTest() {
        auto& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::ui::Canvas>().SetScreenSize({1080.0f, 1920.0f});
        // The panel, the tiles and the lines are all created under this transform, so it has to be
        // set before Fill makes them.
        _canvas = &canvas.GetTransform();
        // The rules' purchase: pay the price, raise the level, refresh the upgrade and its dependants.
        ON_CALL(context.Commands, GenericUpgradeCommand(_)).WillByDefault([this](EntityUpgrade& upgrade) {
            // The price is read before the level goes up, because UpgradeCost follows the level.
            // The other order would charge the price of the next purchase: with the first price
            // plus 150 in hand, 150 must be left.
            money.Set(money.Value() - upgrade.UpgradeCost());
            upgrade.IncreaseLevel();
            // Runs after the level has changed so that the refresh sees it. Without this step the
            // gate's tile would stay locked when the fence reaches level 2.
            context.Registry().UpdateUpgrade(upgrade);
            // True tells the panel that the purchase went through, which it answers with the
            // purchase sound and new detail. The refusal test returns false instead.
            return true;
        });
    }

    // Fence (3 levels, 100 to 300, two properties), Gate (needs Fence at 2), Shed (saved at its top).
    void StandardStage() {
        fence = MakeUpgrade("Fence", 3, 100.0f, 300.0f);
        fence->Properties = {MakeProperty("Height", DisplayValueFormat::Number, 2.0f, 8.0f),
                             MakeProperty("Speed", DisplayValueFormat::Percent, 0.5f, 1.0f)};
        gate = MakeUpgrade("Gate", 2, 500.0f, 900.0f);
        gate->Properties = {MakeProperty("Width", DisplayValueFormat::Number, 1.0f, 3.0f)};
        shed = MakeUpgrade("Shed", 3);
        // The fence starts at level 0, so the gate stays locked until the second fence purchase.
        context.Require(fence, 2, {gate}, 1);
        // Saved at 3 of 3 levels, so the shed has nothing left to buy from the start.
        context.Stage.Record.Upgrades.push_back({3, "Shed"});
        // Replaces the whole list. A test that wants a further upgrade appends it after this call
        // and before Fill.
        context.Stage.Upgrades = {fence, gate, shed};
    }

    // The registry as the stage starts it, and the panel filled with `list`.
    void Fill(const AppData::UpgradeList& list) {
        // Brings the state of each upgrade up to date before the panel reads it, so that the
        // choice of the first available one rests on the saved levels and requirements.
        for (const auto& upgrade : context.Registry().Upgrades()) {
            upgrade->Update();
        }
        // The scene owns the tile objects and the pool merely hands them out, hence the view
        // marked as owned elsewhere. The lines below work the same way.
        _tiles = std::make_unique<UpgradeItemUI::Pool>(_poolContainer, [this](engine::di::Container&) {
            return engine::di::MadeView<UpgradeItemUI>::OwnedElsewhere(MakeTile());
        });
        _lines = std::make_unique<UpgradePropertyUI::Pool>(_poolContainer, [this](engine::di::Container&) {
            return engine::di::MadeView<UpgradePropertyUI>::OwnedElsewhere(MakeLine());
        });
        // A second Fill in one test makes a new panel and new pools. The pointer, and with it
        // helpers such as Tile and Lines, then refers to the newest panel.
        panel = &MakePanel();
        // Both pools are dereferenced here, so they must have been made first.
        panel->Init(context.Registry(), money, *_lines, sounds, *_tiles, tweens);
        // The tiles follow the order of this list, which may differ from the order of the stage's
        // own upgrades.
        panel->Spawn(list);
    }

    EntityUpgrade& Entity(const std::shared_ptr<UpgradeSO>& asset) { return context.Upgrade(asset->Name); }
    UpgradeItemUI& Tile(const std::shared_ptr<UpgradeSO>& asset) {
        UpgradeItemUI* tile = panel->Item(asset->Name);
        EXPECT_NE(tile, nullptr) << asset->Name;
        return *tile;
    }
    // Goes through the tile's button as a player would. False means that the button did not take
    // the press, so the tests assert on the result before they look at the selection.
    bool Tap(const std::shared_ptr<UpgradeSO>& asset) { return Tile(asset).SelectItemButton->Press(); }
    // A widget that was not wired up yields a text that no expectation matches, so the comparison
    // fails instead of the test crashing.
    std::string Text(engine::ui::Text* text) const { return text != nullptr ? text->GetText() : "<none>"; }
    // Gives the texts in the order of the panel's property items, read from the widgets and not
    // from the upgrade, so a line that missed an update shows up.
    std::vector<std::string> Lines() const {
        std::vector<std::string> texts;
        for (const UpgradePropertyUI* line : panel->PropertyItems()) {
            texts.push_back(line->PropertyText->GetText());
        }
        return texts;
    }
    // Reads the children of the container itself, since their order there is what the test is
    // about. A child that is no tile, or a tile without data, appears as "?" and breaks the
    // comparison.
    std::vector<std::string> TileOrder() const {
        std::vector<std::string> names;
        const auto& container = panel->ItemContainer->Object().GetTransform();
        for (std::size_t i = 0; i < container.ChildCount(); ++i) {
            const auto* tile = container.GetChild(i).Object().GetComponent<UpgradeItemUI>();
            names.push_back(tile != nullptr && tile->Data != nullptr ? tile->Data->Name : "?");
        }
        return names;
    }
    // The first image of the bar is the one that arrives early, the second one trails behind it.
    float Fast() const { return panel->LevelProgressBar->Progress1->FillAmount(); }
    float Slow() const { return panel->LevelProgressBar->Progress2->FillAmount(); }
    // Advances the tweens in steps of 0.01 seconds, and nothing else. The added half rounds to the
    // nearest step: 0.25 seconds gives 25.5, cut to 25 steps, and a product that lands just below
    // a whole number does not lose its last step.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 100.0f + 0.5f); ++i) {
            tweens.Update(0.01f);
        }
    }

    // Members are destroyed in reverse order, so the upgrades declared here outlast the scene and
    // the pools whose views show them.
    UpgradeContext context;
    // Before the scene: tiles ask it about their pulse while the scene takes them down.
    engine::tween::TweenManager tweens;
    engine::core::Scene scene{"UI"};
    // Far above the prices of the standard stage, so a test can buy the fence to its top without
    // setting the money first.
    engine::rx::ReactiveProperty<float> money{10000.0f};
    RecordingSounds sounds;
    // Null until Fill has run. The scene owns the object behind it.
    UpgradeItemDetailUI* panel = nullptr;
    std::shared_ptr<UpgradeSO> fence, gate, shed;

private:
    // Each child gets a RectTransform, which the panel's containers later fetch with GetComponent.
    engine::core::SceneObject& Child(engine::core::SceneObject& parent, const std::string& name) {
        auto& object = scene.CreateObject(name, &parent.GetTransform());
        object.AddComponent<engine::core::RectTransform>();
        return object;
    }
    template <class T>
    T& ChildWith(engine::core::SceneObject& parent, const std::string& name) {
        return Child(parent, name).AddComponent<T>();
    }

    UpgradeItemDetailUI& MakePanel() {
        auto& root = scene.CreateObject("UpgradesUI", _canvas);
        root.AddComponent<engine::core::RectTransform>();
        // Starts inactive, so the check after Fill that the panel is active proves that filling it
        // turned it on.
        root.SetActive(false);
        auto& ui = root.AddComponent<UpgradeItemDetailUI>();
        auto& buy = Child(root, "BuyButton");
        ui.UpgradeButton = &buy.AddComponent<engine::ui::Button>();
        ui.UpgradeButtonLabel = &ChildWith<engine::ui::Text>(buy, "Label");
        ui.UpgradeButtonCost = &ChildWith<engine::ui::Text>(buy, "Cost");
        ui.UpgradeTitle = &ChildWith<engine::ui::Text>(root, "Title");
        ui.UpgradeDescription = &ChildWith<engine::ui::Text>(root, "Description");
        ui.CurrentLevelText = &ChildWith<engine::ui::Text>(root, "Level");
        ui.UpgradeIcon = &ChildWith<engine::ui::Image>(root, "Icon");
        auto& bar = Child(root, "LevelBar");
        ui.LevelProgressBar = &bar.AddComponent<DoubleProgressBar>();
        // Slow and Fast read these two images by their field, so swapping them would turn the
        // animation checks round.
        ui.LevelProgressBar->Progress2 = &ChildWith<engine::ui::Image>(bar, "Slow");
        ui.LevelProgressBar->Progress1 = &ChildWith<engine::ui::Image>(bar, "Fast");
        ui.ItemContainer = Child(root, "Items").GetComponent<engine::core::RectTransform>();
        ui.PropertyContainer = Child(root, "Properties").GetComponent<engine::core::RectTransform>();
        return ui;
    }

    UpgradeItemUI& MakeTile() {
        // A fresh tile hangs under the canvas. It is the panel that moves it into its item
        // container, where TileOrder looks for it.
        auto& object = scene.CreateObject("UpgradeItemUI", _canvas);
        object.AddComponent<engine::core::RectTransform>();
        object.SetActive(false);
        auto& tile = object.AddComponent<UpgradeItemUI>();
        tile.SelectItemButtonImage = &object.AddComponent<engine::ui::Image>();
        tile.SelectItemButton = &object.AddComponent<engine::ui::Button>();
        tile.ButtonOutline = &object.AddComponent<MyOutline>();
        tile.SelectedImage = &ChildWith<engine::ui::Image>(object, "Selected");
        auto& count = Child(object, "LevelCount");
        // The counter and the text it writes to sit on the same object.
        tile.LevelCount = &count.AddComponent<CountNotifyUI>();
        tile.LevelCount->CountText = &count.AddComponent<engine::ui::Text>();
        tile.ItemIcon = &ChildWith<engine::ui::Image>(object, "Icon");
        tile.UpgradeAvailableIcon = &Child(object, "Available");
        tile.LockedText = &ChildWith<engine::ui::Text>(object, "Locked");
        // Comes last, once the widgets above are wired up. The tile gets the same tween manager
        // that Run steps, otherwise its pulse would stand still in the tests.
        tile.Init(tweens);
        return tile;
    }

    UpgradePropertyUI& MakeLine() {
        auto& object = scene.CreateObject("UpgradePropertyUI", _canvas);
        object.AddComponent<engine::core::RectTransform>();
        // Inactive like a fresh tile. Showing a line is the panel's work, which the recycling test
        // checks at its end.
        object.SetActive(false);
        auto& line = object.AddComponent<UpgradePropertyUI>();
        line.Icon = &ChildWith<engine::ui::Image>(object, "Icon");
        line.PropertyText = &ChildWith<engine::ui::Text>(object, "Text");
        return line;
    }

    engine::core::Transform* _canvas = nullptr;
    // Declared before the pools that refer to it, so it outlives them. The pools in turn are
    // declared after the scene and go before the objects they hand out.
    engine::di::Container _poolContainer;
    std::unique_ptr<UpgradeItemUI::Pool> _tiles;
    std::unique_ptr<UpgradePropertyUI::Pool> _lines;
};

TEST_F(UpgradePanelTest, FillingShowsTheTilesInListOrderAndSelectsTheFirstAvailableUpgrade) {
    StandardStage();
    // The maxed shed and the locked gate come first; the fence is the first that can be bought.
    Fill({shed, gate, fence});
    EXPECT_TRUE(panel->Object().ActiveSelf());
    EXPECT_TRUE(panel->ItemContainer->Object().ActiveSelf());
    EXPECT_EQ(TileOrder(), (std::vector<std::string>{"Shed", "Gate", "Fence"}));
    ASSERT_EQ(panel->SelectedItem(), &Entity(fence));
    EXPECT_TRUE(Entity(fence).IsSelected.Value());
    EXPECT_FALSE(Entity(gate).IsSelected.Value());
    EXPECT_FALSE(Entity(shed).IsSelected.Value());

    EXPECT_EQ(Text(panel->UpgradeTitle), "Fence");
    EXPECT_EQ(Text(panel->UpgradeDescription), "A taller fence");
    EXPECT_EQ(Text(panel->CurrentLevelText), "0/3");
    EXPECT_EQ(Text(panel->UpgradeButtonLabel), "BUY");
    // The expected text is built from the entity's own price, so the test fixes the format and not
    // the amount.
    EXPECT_EQ(Text(panel->UpgradeButtonCost),
              engine::text::Format("<sprite index=44>{0:N0}", Entity(fence).UpgradeCost()));
    EXPECT_TRUE(panel->UpgradeButton->Object().ActiveSelf());
    EXPECT_TRUE(panel->UpgradeButton->Interactable());
    EXPECT_EQ(Lines(), (std::vector<std::string>{Entity(fence).Properties()[0]->DisplayValue.Value(),
                                                 Entity(fence).Properties()[1]->DisplayValue.Value()}));
    // At level 0 both parts of the bar are empty.
    EXPECT_EQ(Fast(), 0.0f);
    EXPECT_EQ(Slow(), 0.0f);
    // The bar's tween runs under the panel object. None may be running here, because a selection
    // sets the bar directly and a purchase is what animates it.
    EXPECT_FALSE(tweens.IsTweening(&panel->Object()));
}

TEST_F(UpgradePanelTest, WithNothingToBuyNothingIsSelectedUntilATileIsTapped) {
    StandardStage();
    struct Case {
        const char* Title;
        AppData::UpgradeList List;
        bool ItemsShown;
    };
    // The second case leaves its list empty because the upgrades are put in by the loop.
    // ItemsShown decides both which list is used and whether the container should be visible.
    const Case cases[] = {{"empty list", {}, false}, {"maxed and locked only", {}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Title);
        Fill(c.ItemsShown ? AppData::UpgradeList{shed, gate} : c.List);
        EXPECT_EQ(panel->ItemContainer->Object().ActiveSelf(), c.ItemsShown);
        EXPECT_EQ(panel->SelectedItem(), nullptr);
        EXPECT_FALSE(panel->UpgradeButton->Interactable());
        // Changing the amount makes the panel look at the button again. With 10001 in hand and
        // nothing selected, it has to stay disabled.
        money.Set(money.Value() + 1.0f);
        EXPECT_FALSE(panel->UpgradeButton->Interactable()) << "money alone never enables the button";
    }
    // The locked gate is still selectable, and shows its detail without a buy button.
    ASSERT_TRUE(Tap(gate));
    // This is the panel of the last round, filled with the shed and the gate.
    EXPECT_EQ(panel->SelectedItem(), &Entity(gate));
    EXPECT_EQ(Text(panel->UpgradeTitle), "Gate");
    EXPECT_EQ(Lines().size(), 1u);
    EXPECT_FALSE(panel->UpgradeButton->Object().ActiveSelf());
}

TEST_F(UpgradePanelTest, TilesAndBuyButtonFollowTheUpgradeState) {
    StandardStage();
    Fill({fence, gate, shed});
    using Colors = Consts::Colors;
    struct Case {
        const char* Title;
        std::shared_ptr<UpgradeSO> Upgrade;
        engine::math::Color Icon, Background;
        bool AvailableIcon;
        std::string Locked, Count;
        bool BuyButtonShown;
    };
    // The available icon stays on for the locked gate and disappears at the top level, so it does
    // not tell whether the upgrade can be bought now. The buy button does: it is hidden in both of
    // these cases.
    const Case cases[] = {
        {"available", fence, Colors::OffWhite, Colors::LightBlue, true, "", "0/3", true},
        {"unmet requirement", gate, Colors::DisabledRed, Colors::DisabledDeepRed, true, "Fence 2 Required", "0/2",
         false},
        {"top level", shed, Colors::Gray, Colors::DarkBlue, false, "", "3/3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Title);
        UpgradeItemUI& tile = Tile(c.Upgrade);
        EXPECT_TRUE(SameColor(tile.ItemIcon->Color(), c.Icon));
        EXPECT_TRUE(SameColor(tile.SelectItemButtonImage->Color(), c.Background));
        EXPECT_EQ(tile.UpgradeAvailableIcon->ActiveSelf(), c.AvailableIcon);
        EXPECT_EQ(Text(tile.LockedText), c.Locked);
        EXPECT_EQ(Text(tile.LevelCount->CountText), c.Count);
        // The tile is checked before the tap and the detail after it. For the fence this taps the
        // tile that Fill had already selected, while the other two move the selection.
        ASSERT_TRUE(Tap(c.Upgrade));
        EXPECT_EQ(panel->UpgradeButton->Object().ActiveSelf(), c.BuyButtonShown);
        EXPECT_EQ(Text(panel->CurrentLevelText), c.Count);
    }
}

TEST_F(UpgradePanelTest, TheBuyButtonNeedsMoneyAtLeastThePrice) {
    StandardStage();
    Fill({fence});
    // Stays valid through the whole test, since no purchase goes through and the level remains 0.
    const float cost = Entity(fence).UpgradeCost();
    // The exact price is enough and one less is not. The order crosses the limit in both
    // directions, so the button has to switch off and on again without a new selection.
    const struct {
        float Money;
        bool Interactable;
    } cases[] = {{cost, true}, {cost - 1.0f, false}, {0.0f, false}, {cost + 1.0f, true}};
    for (const auto& c : cases) {
        money.Set(c.Money);
        EXPECT_EQ(panel->UpgradeButton->Interactable(), c.Interactable) << c.Money;
    }
    money.Set(cost - 1.0f);
    // Takes precedence over the default purchase from the constructor, and a single call would
    // fail the test. The disabled button must stop the press before the command, and before any
    // sound.
    EXPECT_CALL(context.Commands, GenericUpgradeCommand(_)).Times(0);
    EXPECT_FALSE(panel->UpgradeButton->Press());
    EXPECT_EQ(Entity(fence).CurrentLevel().Value(), 0);
    EXPECT_TRUE(sounds.Played.empty());
}

TEST_F(UpgradePanelTest, APurchaseRefreshesTheDetailAndAnimatesTheBar) {
    StandardStage();
    Fill({fence, gate});
    EntityUpgrade& upgrade = Entity(fence);
    const float firstCost = upgrade.UpgradeCost();
    // Remembers the widgets themselves, so that the check after the purchase can tell updated
    // lines from newly fetched ones.
    const std::vector<UpgradePropertyUI*> lines = panel->PropertyItems();
    const std::string heightBefore = Lines()[0];
    // Leaves exactly 150 after the purchase, which is less than the second price. The button must
    // therefore go from enabled to disabled through the purchase itself.
    money.Set(firstCost + 150.0f);

    ASSERT_TRUE(panel->UpgradeButton->Press());
    EXPECT_EQ(upgrade.CurrentLevel().Value(), 1);
    EXPECT_FLOAT_EQ(money.Value(), 150.0f);
    EXPECT_EQ(sounds.Played, std::vector<GameSoundType>{GameSoundType::BuyUpgrade});
    EXPECT_EQ(sounds.Volumes, std::vector<float>{1.0f});
    EXPECT_EQ(Text(panel->UpgradeButtonLabel), "UPGRADE");
    EXPECT_EQ(Text(panel->CurrentLevelText), "1/3");
    EXPECT_EQ(Text(Tile(fence).LevelCount->CountText), "1/3");
    EXPECT_EQ(Text(panel->UpgradeButtonCost),
              engine::text::Format("<sprite index=44>{0:N0}", upgrade.UpgradeCost()));
    // Against the new, higher price.
    EXPECT_GT(upgrade.UpgradeCost(), 150.0f);
    EXPECT_FALSE(panel->UpgradeButton->Interactable());
    // The same lines, following their properties.
    EXPECT_EQ(panel->PropertyItems(), lines);
    EXPECT_NE(Lines()[0], heightBefore);
    EXPECT_EQ(Lines()[0], upgrade.Properties()[0]->DisplayValue.Value());

    const float progress = upgrade.LevelProgress();
    // No tween step has run since the press, so the bar still shows the old level.
    EXPECT_EQ(Fast(), 0.0f) << "the bar moves over time";
    // After 25 steps the fast part has arrived while the slow part is still on its way. The
    // further 0.75 seconds below bring the slow part home too.
    Run(0.25f);
    EXPECT_NEAR(Fast(), progress, 1e-4f);
    EXPECT_GT(Slow(), 0.0f);
    EXPECT_LT(Slow(), progress);
    Run(0.75f);
    EXPECT_NEAR(Slow(), progress, 1e-4f);

    // The gate's requirement is met at fence level 2: its tile follows the fence's refresh.
    money.Set(10000.0f);
    ASSERT_TRUE(panel->UpgradeButton->Press());
    // That press took the fence from level 1 to 2. The money had to be raised first, because a
    // disabled button ignores the press.
    EXPECT_EQ(Text(Tile(gate).LockedText), "");
    EXPECT_TRUE(SameColor(Tile(gate).SelectItemButtonImage->Color(), Consts::Colors::LightBlue));
}

TEST_F(UpgradePanelTest, ARefusedPurchaseLeavesThePanelAsItWas) {
    StandardStage();
    Fill({fence});
    // Replaces the default action for this one call, so neither money nor level changes and
    // whatever differs afterwards would be the panel's doing.
    EXPECT_CALL(context.Commands, GenericUpgradeCommand(_)).WillOnce(Return(false));
    const std::string cost = Text(panel->UpgradeButtonCost);
    // The press itself succeeds even though the purchase is refused, hence the ordinary tap sound
    // in place of the purchase sound.
    ASSERT_TRUE(panel->UpgradeButton->Press());
    EXPECT_EQ(sounds.Played, std::vector<GameSoundType>{GameSoundType::ButtonTap});
    EXPECT_EQ(Text(panel->UpgradeButtonLabel), "BUY");
    EXPECT_EQ(Text(panel->UpgradeButtonCost), cost);
    EXPECT_FLOAT_EQ(money.Value(), 10000.0f);
    EXPECT_FALSE(tweens.IsTweening(&panel->Object()));
}

TEST_F(UpgradePanelTest, BuyingToTheTopHidesTheBuyButton) {
    StandardStage();
    Fill({fence});
    // Each press needs the button enabled again by the refresh of the one before, so a panel that
    // missed an update would fail at the second round.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(panel->UpgradeButton->Press()) << i;
    }
    EXPECT_EQ(Text(panel->CurrentLevelText), "3/3");
    EXPECT_FALSE(panel->UpgradeButton->Object().ActiveSelf());
    EXPECT_FALSE(Tile(fence).UpgradeAvailableIcon->ActiveSelf());
    EXPECT_TRUE(SameColor(Tile(fence).ItemIcon->Color(), Consts::Colors::Gray));
}

TEST_F(UpgradePanelTest, TappingATileMovesTheSelectionAndSetsTheBarAtOnce) {
    StandardStage();
    context.Stage.Record.Upgrades.push_back({1, "Fence"});
    auto other = MakeUpgrade("Barn", 4);
    other->Properties = {MakeProperty("Room", DisplayValueFormat::Number, 1.0f, 5.0f)};
    context.Stage.Upgrades.push_back(other);
    // Level 3 of 4 gives the 0.75 that both parts of the bar must show after the tap. The fence
    // saved at level 1 starts from a different fill.
    context.Stage.Record.Upgrades.push_back({3, "Barn"});
    Fill({fence, other});
    panel->Object().SetActive(true);
    ASSERT_EQ(panel->SelectedItem(), &Entity(fence));
    EXPECT_TRUE(Tile(fence).SelectedImage->Object().ActiveSelf());
    EXPECT_TRUE(Tile(fence).IsPulsing());

    ASSERT_TRUE(Tap(other));
    EXPECT_EQ(panel->SelectedItem(), &Entity(other));
    EXPECT_FALSE(Entity(fence).IsSelected.Value());
    EXPECT_TRUE(Entity(other).IsSelected.Value());
    EXPECT_EQ(Text(panel->UpgradeTitle), "Upgrades.Yard.Barn.Name");
    EXPECT_EQ(Lines(), std::vector<std::string>{Entity(other).Properties()[0]->DisplayValue.Value()});
    // No tween step has run since the tap, so the value must have been set directly.
    EXPECT_FLOAT_EQ(Fast(), 0.75f);
    EXPECT_FLOAT_EQ(Slow(), 0.75f);
    EXPECT_FALSE(tweens.IsTweening(&panel->Object()));
    EXPECT_FALSE(Tile(fence).SelectedImage->Object().ActiveSelf());
    EXPECT_FALSE(Tile(fence).IsPulsing());
    // Stopping the pulse has to set the alpha back to exactly zero, wherever the pulse stood at
    // that moment.
    EXPECT_EQ(Tile(fence).SelectedImage->Color().A, 0.0f);
    EXPECT_TRUE(Tile(other).IsPulsing());

    // Tapping the selected tile again changes nothing: same lines, no bar movement.
    const std::vector<UpgradePropertyUI*> lines = panel->PropertyItems();
    // A marker that differs from the true 0.75. If the second tap selected the upgrade anew, the
    // bar would be set back and the marker lost.
    panel->LevelProgressBar->Progress1->SetFillAmount(0.5f);
    ASSERT_TRUE(Tap(other));
    EXPECT_EQ(panel->PropertyItems(), lines);
    EXPECT_FLOAT_EQ(Fast(), 0.5f);
}

TEST_F(UpgradePanelTest, TheSelectedTilePulsesOnlyWhileShown) {
    StandardStage();
    Fill({fence});
    panel->Object().SetActive(true);
    UpgradeItemUI& tile = Tile(fence);
    // One pulse lasts a second: the alpha is full at 0.5, gone at 1.0 and full again at 1.5. The
    // outline goes through the same rise as the image.
    Run(0.5f);
    EXPECT_NEAR(tile.SelectedImage->Color().A, 1.0f, 0.05f);
    EXPECT_NEAR(tile.ButtonOutline->effectColor().A, 1.0f, 0.05f);
    Run(0.5f);
    EXPECT_NEAR(tile.SelectedImage->Color().A, 0.0f, 0.05f);
    Run(0.5f);
    EXPECT_NEAR(tile.SelectedImage->Color().A, 1.0f, 0.05f) << "the pulse repeats";

    // Hiding the panel ends the pulse and clears its alpha, though the upgrade remains selected.
    // Showing it again must restart the pulse without another tap.
    panel->Object().SetActive(false);
    EXPECT_FALSE(tile.IsPulsing());
    EXPECT_EQ(tile.SelectedImage->Color().A, 0.0f);
    panel->Object().SetActive(true);
    EXPECT_TRUE(tile.IsPulsing());
    EXPECT_TRUE(tile.SelectedImage->Object().ActiveSelf());
}

TEST_F(UpgradePanelTest, PropertyLinesFollowTheirPropertyAndLetGoWhenGivenBack) {
    auto cashier = MakeUpgrade("Cashier", 4, 100.0f, 400.0f);
    // A per-minute rate says "/min" once, never "/mins".
    cashier->Properties = {MakeProperty("Rate", DisplayValueFormat::PerMinute, 2.0f, 10.0f)};
    // The upgrade holds its properties as const, so the test casts that away to give this one an
    // icon. The property of the other upgrade gets none, which matters for the recycled line.
    std::const_pointer_cast<AppData::UpgradePropertySO>(cashier->Properties[0])->Icon = "Icon-Rate";
    auto other = MakeUpgrade("Counter", 2);
    other->Properties = {MakeProperty("Room", DisplayValueFormat::Number, 1.0f, 5.0f)};
    context.Stage.Upgrades = {cashier, other};
    Fill({cashier, other});
    ASSERT_EQ(panel->PropertyItems().size(), 1u);
    UpgradePropertyUI* line = panel->PropertyItems()[0];
    EXPECT_EQ(line->Icon->Sprite(), "Icon-Rate");
    // Looks at the text at levels 0 to 3 and buys after each look, so the same line has to follow
    // three changes while the loop still checks it.
    for (int level = 0; level < 4; ++level) {
        const std::string text = line->PropertyText->GetText();
        SCOPED_TRACE(text);
        EXPECT_NE(text.find("/min"), std::string::npos);
        EXPECT_EQ(text.find("mins"), std::string::npos);
        EXPECT_EQ(text, Entity(cashier).Properties()[0]->DisplayValue.Value());
        ASSERT_TRUE(panel->UpgradeButton->Press());
    }

    // The line is recycled for the newly selected upgrade and no longer follows the old property.
    ASSERT_TRUE(Tap(other));
    ASSERT_EQ(panel->PropertyItems().size(), 1u);
    UpgradePropertyUI* now = panel->PropertyItems()[0];
    EXPECT_EQ(now->PropertyText->GetText(), Entity(other).Properties()[0]->DisplayValue.Value());
    // An empty sprite shows that the icon of the previous property was not carried over.
    EXPECT_EQ(now->Icon->Sprite(), "");
    // Writes to the property that is no longer shown. A subscription left behind would put this
    // text into the visible line.
    Entity(cashier).Properties()[0]->DisplayValue.Set("changed");
    EXPECT_EQ(now->PropertyText->GetText(), Entity(other).Properties()[0]->DisplayValue.Value());
    EXPECT_TRUE(now->Object().ActiveSelf());
}

} // namespace
} // namespace App

namespace App {
namespace {

// Uses a bare panel that was never given its widgets or Init, as PlaceIn works on the rectangles
// alone.
TEST(UpgradePanelPlacementTest, MovedIntoAContainerEverythingInsideKeepsItsPlace) {
    engine::core::Scene scene{"UI"};
    auto& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::core::RectTransform>().SetSizeDelta({1080.0f, 1920.0f});
    auto& container = scene.CreateObject("Upgrades", &canvas.GetTransform()).AddComponent<engine::core::RectTransform>();
    container.SetSizeDelta({984.0f, 700.0f});
    container.SetAnchoredPosition({0.0f, -300.0f});
    // As the pool makes it: stretched over the canvas, with a detail over its lower half.
    auto& root = scene.CreateObject("UpgradesUI", &canvas.GetTransform());
    auto& rootRect = root.AddComponent<engine::core::RectTransform>();
    rootRect.StretchToFill();
    auto& panel = root.AddComponent<UpgradeItemDetailUI>();
    auto& detail = scene.CreateObject("Detail", &root.GetTransform()).AddComponent<engine::core::RectTransform>();
    // With a size delta of zero the rectangle comes entirely from the anchors: full width, and the
    // lower half of whatever height the parent has.
    detail.SetAnchorMin({0.0f, 0.0f});
    detail.SetAnchorMax({1.0f, 0.5f});
    detail.SetSizeDelta({0.0f, 0.0f});
    detail.SetAnchoredPosition({0.0f, 0.0f});

    panel.PlaceIn(container);
    const engine::core::Rect outer = container.WorldRect();
    const engine::core::Rect rect = rootRect.WorldRect();
    const engine::core::Rect lower = detail.WorldRect();
    EXPECT_EQ(rect.Min, outer.Min);
    EXPECT_EQ(rect.Max, outer.Max);
    EXPECT_EQ(lower.Min, outer.Min);
    // Half of the container's 700 is 350. Had the panel kept the canvas height of 1920, the detail
    // would be 960 high instead.
    EXPECT_EQ(lower.Max, glm::vec2(outer.Max.x, outer.Min.y + 350.0f));
}

} // namespace
} // namespace App
