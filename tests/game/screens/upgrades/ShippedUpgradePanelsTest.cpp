// The shipped content booted headless as a new game and played through taps on its upgrade panels.

#include "game/frame/ManageUI.h"
#include "game/frame/UIState.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/UpgradeSO.h"
#include "game/rules/StageState.h"
#include "game/rules/player/PanelSelection.h"
#include "game/screens/upgrades/UpgradeItemDetailUI.h"
#include "tests/game/scenario/HeadlessGame.h"
#include "tests/game/scenario/UiDriver.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/gpu/GlyphAtlas.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/render/TextLayout.h"
#include "engine/di/Container.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace App::scenario {
namespace {

// Depth first from `object`, through active objects only, as the tutorial looks for a panel's buy button.
engine::ui::Button* FirstButton(engine::core::SceneObject& object) {
    // The object itself is looked at before its children, so a tile that is a button is found
    // ahead of anything inside it. Whether the starting object is active is not asked, only its
    // descendants are tested.
    if (auto* button = object.GetComponent<engine::ui::Button>()) {
        return button;
    }
    const auto& transform = object.GetTransform();
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
        engine::core::SceneObject& child = transform.GetChild(i).Object();
        // An inactive child is skipped with all that lies below it, even if something there is
        // active in itself.
        if (child.ActiveSelf()) {
            if (auto* button = FirstButton(child)) {
                return button;
            }
        }
    }
    return nullptr;
}

// The texts below `object` (active ones only) that do not fit their boxes, one line each.
void CollectSpills(const engine::core::SceneObject& object, const engine::gpu::GlyphAtlas& font,
                   const engine::render::SpriteCatalog& sprites, std::vector<std::string>& spills) {
    const auto* label = object.GetComponent<engine::ui::Text>();
    const auto* rect = object.GetComponent<engine::core::RectTransform>();
    if (label != nullptr && rect != nullptr && !label->GetText().empty()) {
        // The label's own settings are copied, because each of them can change the measured size;
        // with others the result would say nothing about the screen.
        engine::render::TextStyle style;
        style.FontSize = label->FontSize();
        style.Alignment = label->Alignment();
        style.RichText = label->RichTextEnabled();
        style.Wrap = label->Wrap();
        engine::render::TextLayout layout;
        std::vector<engine::render::TextQuad> quads;
        const engine::core::Rect box = rect->WorldRect();
        // Wrapped text is laid out inside the box, where lines too long for it make it grow in
        // height. Text that does not wrap is measured freely, so its full width can be held
        // against the box.
        const glm::vec2 size = label->Wrap() ? layout.Layout(label->GetText(), style, box, font, &sprites, quads)
                                             : layout.Measure(label->GetText(), style, font, &sprites);
        // One unit of overhang is allowed: in a box 200 wide a text of 200.8 passes and one of
        // 201.5 is reported.
        if (size.x > box.Width() + 1.0f || size.y > box.Height() + 1.0f) {
            spills.push_back(object.Name() + ": \"" + label->PlainText() + "\" needs " + std::to_string(size.x) +
                             " x " + std::to_string(size.y) + " in " + std::to_string(box.Width()) + " x " +
                             std::to_string(box.Height()));
        }
    }
    // The search goes on below objects without a text too, since labels may sit at any depth.
    const auto& transform = object.GetTransform();
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
        const auto& child = transform.GetChild(i).Object();
        if (child.ActiveSelf()) {
            CollectSpills(child, font, sprites, spills);
        }
    }
}

// No save is written, so each test plays a new game with its starting money and levels. The
// fixture is built afresh for each test, and what one buys or selects is gone in the next.
class ShippedUpgradePanelsTest : public ScenarioTest {
protected:
    ShippedUpgradePanelsTest() {
        _content = ShippedContent();
        game = &Start();
        driver = std::make_unique<UiDriver>(*game);
    }

    // The upgrade panel is the first child of the area's Upgrades node. Null means that the node
    // is missing, that nothing was put into it, or that its first child is of another kind;
    // callers assert on it.
    UpgradeItemDetailUI* PanelOf(const std::string& area) const {
        auto* container = driver->Find("RootCanvas/PanelContainer/" + area + "/Body/Upgrades");
        if (container == nullptr || container->GetTransform().ChildCount() == 0) {
            return nullptr;
        }
        return container->GetTransform().GetChild(0).Object().GetComponent<UpgradeItemDetailUI>();
    }
    // Hands out the property and not its value, so that a test can set the money and the panels
    // notice the change.
    engine::rx::ReactiveProperty<float>& Money() { return game->StageContext()->Resolve<StageState>().Money; }

    HeadlessGame* game = nullptr;
    std::unique_ptr<UiDriver> driver;
};

// The tutorial goes straight to the first button of a panel and waits for its tap. Were the selected
// upgrade locked, at its top or too dear for a new game, that button would be a tile or a disabled buy
// button, and the tutorial would wait forever.
TEST_F(ShippedUpgradePanelsTest, EveryAreaOpensOnAnUpgradeANewGameCanBuy) {
    // Nothing is bought in this test, so each area is measured against the whole starting sum and
    // not against what the others would leave.
    const float money = Money().Value();
    for (const char* area : {"ServiceAreaPanel", "YardPanel", "ParkingPanel", "CheckoutPanel", "MarketplacePanel",
                             "BarnFindPanel", "AdvertisingPanel"}) {
        // Adds the area's name to each failure inside the loop, which the bare assertions would
        // not tell.
        SCOPED_TRACE(area);
        UpgradeItemDetailUI* panel = PanelOf(area);
        ASSERT_NE(panel, nullptr) << "no upgrade panel";
        const AppData::Upgrades::EntityUpgrade* selected = panel->SelectedItem();
        ASSERT_NE(selected, nullptr) << "nothing selected";
        EXPECT_TRUE(selected->IsUpgradeAvailable()) << selected->Name;
        EXPECT_EQ(selected->DependencyError(), "") << selected->Name;
        EXPECT_LE(selected->UpgradeCost(), money) << selected->Name;
        ASSERT_NE(panel->UpgradeButton, nullptr);
        // The same component is expected, not just a button that works: a tile placed ahead of it
        // in the hierarchy would be found first and fail here.
        EXPECT_EQ(FirstButton(panel->Object()), panel->UpgradeButton) << "the buy button is not the first button";
        EXPECT_TRUE(panel->UpgradeButton->Interactable()) << selected->Name;
    }
}

TEST_F(ShippedUpgradePanelsTest, TheYardIsUpgradedThroughItsPanelWhileTheMoneyLasts) {
    ASSERT_TRUE(driver->Tap("RootCanvas/MainUIButtons/YardButton"));
    game->RunSeconds(0.6);
    UpgradeItemDetailUI* panel = PanelOf("YardPanel");
    ASSERT_NE(panel, nullptr);
    AppData::Upgrades::EntityUpgrade* yard = panel->SelectedItem();
    ASSERT_NE(yard, nullptr);
    // The tap goes by path through the driver, as a finger would, while the state is read from the
    // panel's pointers.
    const std::string buy = "RootCanvas/PanelContainer/YardPanel/Body/Upgrades/UpgradesUI/Detail/BuyButton";

    // All three are taken before the tap, because a purchase changes the money and the level, and
    // with the level the price.
    const float before = Money().Value();
    const float cost = yard->UpgradeCost();
    const int level = yard->CurrentLevel().Value();
    ASSERT_TRUE(driver->Tap(buy));
    EXPECT_FLOAT_EQ(Money().Value(), before - cost);
    EXPECT_EQ(yard->CurrentLevel().Value(), level + 1);
    EXPECT_EQ(panel->UpgradeButtonLabel->GetText(), "UPGRADE");
    EXPECT_EQ(panel->CurrentLevelText->GetText(),
              std::to_string(level + 1) + "/" + std::to_string(yard->Levels));

    // One unit short of the next price: the button stays, but a tap buys nothing.
    Money().Set(yard->UpgradeCost() - 1.0f);
    EXPECT_FALSE(panel->UpgradeButton->Interactable());
    const float shortMoney = Money().Value();
    // The driver's answer is ignored: what matters is that level and money stay as they were.
    driver->Tap(buy);
    EXPECT_EQ(yard->CurrentLevel().Value(), level + 1);
    EXPECT_FLOAT_EQ(Money().Value(), shortMoney);
    // Having exactly the price is enough, so the limit is inclusive, and the button has to come
    // back without the panel being opened again.
    Money().Set(yard->UpgradeCost());
    EXPECT_TRUE(panel->UpgradeButton->Interactable());
}

// Every upgrade of every area selected in turn, on a new game: names, descriptions, property lines and
// requirement texts all fit their boxes.
TEST_F(ShippedUpgradePanelsTest, EveryUpgradesDetailFitsItsPanel) {
    // Declared before the font, which is built with a reference to it, so that it is destroyed
    // after the font.
    engine::render::SpriteCatalog sprites;
    std::unique_ptr<engine::gpu::GlyphAtlas> font;
    try {
        font = std::make_unique<engine::gpu::GlyphAtlas>(engine::gpu::GlyphAtlas::DefaultFontFile(), sprites);
    } catch (const engine::gpu::FontError& error) {
        // Without the font no size could be measured, so the test is skipped and not failed. Other
        // errors are not caught and do fail it.
        GTEST_SKIP() << "the game's font is not installed: " << error.what();
    }
    sprites.AddFolder(ShippedContent() / "Sprites");
    for (const char* area : {"ServiceAreaPanel", "YardPanel", "ParkingPanel", "CheckoutPanel", "MarketplacePanel",
                             "BarnFindPanel", "AdvertisingPanel"}) {
        UpgradeItemDetailUI* panel = PanelOf(area);
        ASSERT_NE(panel, nullptr) << area;
        auto& ui = game->StageContext()->Resolve<UIState>();
        // The panel is known here by its name but opened by its type, so the list is searched for
        // the one that matches.
        for (ManageUI* areaPanel : ui.ManageUI) {
            if (areaPanel->Object().Name() == area) {
                Player::ShowOnlyPanel(ui, areaPanel->Type);
            }
        }
        // A second of game time lets the opened panel settle before its boxes are measured.
        game->RunSeconds(1.0);
        for (const auto& asset : panel->UpgradeGroup()) {
            UpgradeItemUI* tile = panel->Item(asset->Name);
            ASSERT_NE(tile, nullptr) << asset->Name;
            // What a tap does.
            tile->Data->IsSelected.Set(true);
            // Makes sure that the panel follows the tile. Otherwise the previous upgrade's texts
            // would be measured under this one's name.
            ASSERT_EQ(panel->SelectedItem(), tile->Data);
            game->RunFrames(1); // the property lines are laid out with the frame
            std::vector<std::string> spills;
            CollectSpills(panel->Object(), *font, sprites, spills);
            for (const std::string& spill : spills) {
                // Does not end the test, so a single run lists each text that does not fit, with
                // its area and upgrade.
                ADD_FAILURE() << area << ", " << asset->Name << " selected: " << spill;
            }
        }
    }
}

} // namespace
} // namespace App::scenario
