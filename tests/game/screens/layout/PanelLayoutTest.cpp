// Every screen as it stands in the shipped game, opened in turn over the late-game stage at the
// reference size: nothing a player reads spills out of its box or shows a raw text key, and nothing a
// player taps overlaps another tappable widget, lies off the screen or is too small for a finger.

#include "game/frame/ManageUI.h"
#include "game/frame/UIState.h"
#include "game/rules/player/PanelSelection.h"
#include "game/rules/toolrental/RefreshToolShopHandler.h"
#include "tests/game/scenario/HeadlessGame.h"

#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "engine/gpu/GlyphAtlas.h"
#include "engine/mediator/Mediator.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace App::scenario {
namespace {

constexpr float Slack = 1.0f;           // reference pixels of rounding allowed at an edge
constexpr float MinTouchHeight = 88.0f; // the smallest a button may be for a finger
// World rectangles are compared with this one directly, so it has to match the reference size the
// canvas is laid out at: x from 0 to 1080 and y from 0 to 1920.
const engine::core::Rect Screen{{0.0f, 0.0f}, {1080.0f, 1920.0f}};

// Reads the whole file in one go. The stream is not checked, so a path that cannot be opened gives
// an empty string rather than an error.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Where the object can be seen: its rectangle cut by every mask above it; none when cut away.
std::optional<engine::core::Rect> VisibleRect(const engine::core::SceneObject& object) {
    // Without a rectangle there is nothing to measure, so such an object counts as unseen.
    const auto* rect = object.GetComponent<engine::core::RectTransform>();
    if (rect == nullptr) {
        return std::nullopt;
    }
    engine::core::Rect visible = rect->WorldRect();
    // The walk starts at the parent: a mask cuts what lies below it, so a mask on the object
    // itself leaves its own rectangle whole.
    for (const engine::core::Transform* at = object.GetTransform().Parent(); at != nullptr; at = at->Parent()) {
        const auto& above = at->Object();
        if (above.GetComponent<engine::ui::RectMask2D>() == nullptr) {
            continue;
        }
        const engine::core::Rect mask = above.GetComponent<engine::core::RectTransform>()->WorldRect();
        // The cut is the larger of the two minimums and the smaller of the two maximums.
        // Rectangles that do not meet come out inside out: x from 0 to 100 under a mask from 150
        // to 300 gives Min 150 and Max 100, a width of -50, which the test after the loop turns
        // into none.
        visible.Min = glm::max(visible.Min, mask.Min);
        visible.Max = glm::min(visible.Max, mask.Max);
    }
    if (visible.Width() <= 0.0f || visible.Height() <= 0.0f) {
        return std::nullopt;
    }
    return visible;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& line : lines) {
        all += line + "\n";
    }
    return all;
}

// Below 5% opacity an object counts as unseen, so Problems looks at neither its text nor its touch
// area; at exactly 0.05 it is still checked.
bool Faded(const engine::core::SceneObject& object) {
    return engine::ui::CanvasGroup::EffectiveAlpha(object) < 0.05f;
}

// Builds the path from the object up to the root by putting each parent's name in front, which
// gives the root-first form that FindByPath takes, such as "RootCanvas/MainUIButtons/YardButton".
// The last test searches the problem lines for these paths.
std::string PathOf(const engine::core::SceneObject& object) {
    std::string path = object.Name();
    for (const engine::core::Transform* at = object.GetTransform().Parent(); at != nullptr; at = at->Parent()) {
        path = at->Object().Name() + "/" + path;
    }
    return path;
}

// True for an ancestor at any depth. The walk starts at the parent of the lower object, so an
// object is not above itself.
bool IsAbove(const engine::core::SceneObject& upper, const engine::core::SceneObject& lower) {
    for (const engine::core::Transform* at = lower.GetTransform().Parent(); at != nullptr; at = at->Parent()) {
        if (&at->Object() == &upper) {
            return true;
        }
    }
    return false;
}

// Runs the shipped game without a display and measures its UI scene with its own font atlas and
// text layout. The sprite catalog is declared before the font built with it, so it is destroyed
// after it.
class PanelLayoutTest : public ScenarioTest {
protected:
    void SetUp() override {
        _content = ShippedContent();
        // The save has to be on disk before Start, which brings up the game that loads it.
        // JUNKYARD_SOURCE_DIR must be set in the environment, as the fixture file is found from
        // there.
        WriteSave(ReadFile(std::filesystem::path(std::getenv("JUNKYARD_SOURCE_DIR")) /
                           "tests/fixtures/headless/late-game.json"));
        game = &Start();
        // Gives the game three seconds to load and settle before a test measures anything.
        game->RunSeconds(3.0);
        // Text cannot be measured without the font, so a machine that lacks it skips these tests
        // instead of failing them. The skip returns from SetUp and keeps the test body from
        // running.
        try {
            font = std::make_unique<engine::gpu::GlyphAtlas>(engine::gpu::GlyphAtlas::DefaultFontFile(), sprites);
        } catch (const engine::gpu::FontError& error) {
            GTEST_SKIP() << "the game's font is not installed: " << error.what();
        }
        // Both the Measure and the Layout call in CheckText are handed this catalog, so it has to
        // be filled before Problems is first called.
        sprites.AddFolder(ShippedContent() / "Sprites");
    }

    // The developer overlay lies over the game on purpose (and players never get it): its buttons are
    // not the screens' touch targets.
    static bool InDeveloperOverlay(const engine::core::SceneObject& object) {
        // Starts at the object itself, so the overlay's root counts as part of the overlay too.
        for (const engine::core::Transform* at = &object.GetTransform(); at != nullptr; at = at->Parent()) {
            if (at->Object().Name() == "DevOverlay") {
                return true;
            }
        }
        return false;
    }

    // Every problem of what is on screen now, one line each.
    std::vector<std::string> Problems() {
        std::vector<std::string> problems;
        // Text, screen edges and size are judged object by object in the first pass; overlaps need
        // the full list of touch targets, so they wait for a second pass.
        std::vector<const engine::core::SceneObject*> touchables;
        engine::core::Scene* ui = game->Engine().Scenes().GetScene("UI");
        for (std::size_t i = 0; i < ui->ObjectCount(); ++i) {
            const engine::core::SceneObject& object = ui->ObjectAt(i);
            if (!object.ActiveInHierarchy() || Faded(object)) {
                continue;
            }
            const auto visible = VisibleRect(object);
            if (!visible) {
                continue;
            }
            if (const auto* label = object.GetComponent<engine::ui::Text>(); label != nullptr && label->Enabled()) {
                CheckText(*label, problems);
            }
            const auto* widget = object.GetComponent<engine::ui::Selectable>();
            // A widget that takes no taps just now, such as a buy button without the money, is
            // held to neither the size nor the overlap rule.
            if (widget != nullptr && widget->Enabled() && widget->IsInteractable() && !InDeveloperOverlay(object)) {
                CheckTouchable(object, *visible, problems);
                touchables.push_back(&object);
            }
        }
        for (std::size_t a = 0; a < touchables.size(); ++a) {
            // Starting at a + 1 takes each pair once and leaves out a widget against itself: three
            // targets give 0-1, 0-2 and 1-2.
            for (std::size_t b = a + 1; b < touchables.size(); ++b) {
                // A tappable widget inside another one naturally lies over it, so parent and child
                // are not a clash, whichever of the two comes first in the scene.
                if (IsAbove(*touchables[a], *touchables[b]) || IsAbove(*touchables[b], *touchables[a])) {
                    continue;
                }
                // Both optionals hold a value: an object got into the list only with a visible
                // rectangle, and nothing has moved since. Comparing the visible parts keeps a row
                // scrolled out behind its mask from clashing with a button beyond the mask.
                if (VisibleRect(*touchables[a])->Overlaps(*VisibleRect(*touchables[b]))) {
                    problems.push_back(PathOf(*touchables[a]) + " overlaps " + PathOf(*touchables[b]));
                }
            }
        }
        return problems;
    }

    void CheckText(const engine::ui::Text& label, std::vector<std::string>& problems) {
        const std::string plain = label.PlainText();
        if (plain.empty()) {
            return;
        }
        // A letter first, then at least one dot with more word characters right after it, and
        // nothing else. "Yard.Title" matches; "Ready." does not, since nothing follows the dot,
        // nor does "3.5", which starts with a digit. It is static so that the pattern is compiled
        // once and not for every label.
        static const std::regex key(R"(^[A-Za-z][A-Za-z0-9_]*(\.[A-Za-z0-9_<>]+)+$)");
        if (std::regex_match(plain, key)) {
            problems.push_back(PathOf(label.Object()) + " shows the text key \"" + plain + "\"");
        }
        const engine::core::Rect box = label.Object().GetComponent<engine::core::RectTransform>()->WorldRect();
        engine::render::TextStyle style;
        style.FontSize = label.FontSize();
        style.Alignment = label.Alignment();
        style.RichText = label.RichTextEnabled();
        style.Wrap = label.Wrap();
        glm::vec2 size{0.0f};
        // Wrapped text needs the box to know where its lines break, so it is laid out in full and
        // just the size is kept; the quads are scratch. Unwrapped text is measured at its natural
        // size, which shows when a line is wider than its box.
        if (label.Wrap()) {
            quads.clear();
            size = layout.Layout(label.GetText(), style, box, *font, &sprites, quads);
        } else {
            size = layout.Measure(label.GetText(), style, *font, &sprites);
        }
        // One pixel of rounding is let through: in a box 200 wide, text of 201 passes and text of
        // 201.5 is reported.
        if (size.x > box.Width() + Slack || size.y > box.Height() + Slack) {
            std::ostringstream line;
            line << PathOf(label.Object()) << ": \"" << plain << "\" needs " << size.x << " x " << size.y
                 << " in " << box.Width() << " x " << box.Height();
            problems.push_back(line.str());
        }
    }

    void CheckTouchable(const engine::core::SceneObject& object, const engine::core::Rect& visible,
                        std::vector<std::string>& problems) {
        // The edges tested are those of the visible part, so a widget whose overhang is cut away
        // by a mask is not reported.
        if (visible.Min.x < Screen.Min.x - Slack || visible.Min.y < Screen.Min.y - Slack ||
            visible.Max.x > Screen.Max.x + Slack || visible.Max.y > Screen.Max.y + Slack) {
            problems.push_back(PathOf(object) + " lies partly off the screen");
        }
        const bool isButton = object.GetComponent<engine::ui::Button>() != nullptr;
        // A row half scrolled out of its list looks short without being small. A button 96 high of
        // which 40 show is clipped and passes, while one 80 high in full view is reported, as 80 +
        // 1 is less than 88.
        const bool clipped = visible.Height() + Slack < object.GetComponent<engine::core::RectTransform>()->WorldRect().Height();
        if (isButton && !clipped && visible.Height() + Slack < MinTouchHeight) {
            problems.push_back(PathOf(object) + " is " + std::to_string(visible.Height()) +
                               " high, too small for a finger");
        }
    }

    std::vector<std::string> PanelNames() {
        std::vector<std::string> names;
        for (ManageUI* panel : game->StageContext()->Resolve<UIState>().ManageUI) {
            names.push_back(panel->Object().Name());
        }
        return names;
    }

    HeadlessGame* game = nullptr;
    engine::render::SpriteCatalog sprites;
    // Made in SetUp, and left null when the font is missing and the test is skipped.
    std::unique_ptr<engine::gpu::GlyphAtlas> font;
    engine::render::TextLayout layout;
    // Buffer for the quads of wrapped text, kept between labels to reuse its memory.
    std::vector<engine::render::TextQuad> quads;
};

// No panel is opened here, so this judges the view as it stands once the save has loaded.
TEST_F(PanelLayoutTest, TheHeadsUpViewReadsAndTouchesCleanly) {
    const auto problems = Problems();
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST_F(PanelLayoutTest, EveryPanelReadsAndTouchesCleanly) {
    auto& ui = game->StageContext()->Resolve<UIState>();
    // With no panels the loop below would pass without having checked anything.
    ASSERT_FALSE(ui.ManageUI.empty());
    // Loops over a copy, so a change to the state's own list while panels open cannot upset the
    // iteration.
    for (ManageUI* panel : std::vector<ManageUI*>(ui.ManageUI)) {
        Player::ShowOnlyPanel(ui, panel->Type);
        game->RunSeconds(1.0);
        // Stops here if the panel did not open, since the problems found next would be those of
        // some other view.
        ASSERT_TRUE(panel->IsShown()) << panel->Object().Name();
        const auto problems = Problems();
        EXPECT_TRUE(problems.empty()) << panel->Object().Name() << ":\n" << Joined(problems);
    }
}

// The pages behind a panel's other tabs, filled with rows.
TEST_F(PanelLayoutTest, TheToolRentalsShopAndStorageReadAndTouchCleanly) {
    auto& ui = game->StageContext()->Resolve<UIState>();
    Player::ShowOnlyPanel(ui, GameUserInterfaceType::ToolRental);
    // Fills the shop before its tab is opened, so that the page is measured with rows in it. The
    // test goes no further if the command is refused.
    ASSERT_TRUE(game->StageContext()->Resolve<engine::mediator::Mediator>().Send(
        ToolRental::Commands::RefreshToolShopHandler::RefreshToolShopCommand{}));
    engine::core::Scene* scene = game->Engine().Scenes().GetScene("UI");
    for (const char* tab : {"ShopTab", "StorageTab"}) {
        auto* toggle = scene->FindByPath(std::string("RootCanvas/PanelContainer/ToolRentalPanel/Body/Tabs/") + tab);
        ASSERT_NE(toggle, nullptr) << tab;
        // Switches the tab through its toggle rather than by a tap; the second that follows lets
        // the page settle before it is measured.
        toggle->GetComponent<engine::ui::Toggle>()->SetIsOn(true);
        game->RunSeconds(1.0);
        const auto problems = Problems();
        EXPECT_TRUE(problems.empty()) << tab << ":\n" << Joined(problems);
    }
}

// Tests the check itself: spoils a panel on purpose and expects the matching lines, so that an
// empty problem list in the other tests means something.
TEST_F(PanelLayoutTest, TheCheckSeesALabelTooLongAButtonOffScreenAndButtonsOnTopOfEachOther) {
    auto& ui = game->StageContext()->Resolve<UIState>();
    Player::ShowOnlyPanel(ui, GameUserInterfaceType::Yard);
    game->RunSeconds(1.0);
    engine::core::Scene* scene = game->Engine().Scenes().GetScene("UI");
    auto* title = scene->FindByPath("RootCanvas/PanelContainer/YardPanel/Header/Title");
    auto* close = scene->FindByPath("RootCanvas/PanelContainer/YardPanel/Header/CloseButton");
    auto* yardButton = scene->FindByPath("RootCanvas/MainUIButtons/YardButton");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(close, nullptr);
    ASSERT_NE(yardButton, nullptr);
    title->GetComponent<engine::ui::Text>()->SetText("A yard of old cars, rusting quietly in the afternoon sun");
    // Lays the close button exactly over a button of another branch of the scene, so neither is
    // above the other and the pair is compared.
    close->GetTransform().SetPosition(yardButton->GetTransform().Position());
    const std::string problems = Joined(Problems());
    EXPECT_NE(problems.find("Header/Title: \"A yard of old cars"), std::string::npos) << problems;
    // The first name in the line is the widget that comes first in the scene's object order, here
    // the yard button.
    EXPECT_NE(problems.find("YardButton overlaps RootCanvas/PanelContainer/YardPanel/Header/CloseButton"),
              std::string::npos)
        << problems;

    // The new position is 20 pixels past the right edge at 1080. The title is still too long at
    // this point, so the test looks for one line and not for the whole list.
    close->GetTransform().SetPosition({1100.0f, 900.0f, 0.0f});
    const std::string offScreen = Joined(Problems());
    EXPECT_NE(offScreen.find("CloseButton lies partly off the screen"), std::string::npos) << offScreen;
}

} // namespace
} // namespace App::scenario
