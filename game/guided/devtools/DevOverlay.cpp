/*
 * Builds the developer overlay in code: a root the size of the reference canvas, a toggle button,
 * and a panel that the toggle shows and hides. The constructor works down the panel with a running
 * `y`, placing the readout, the music labels, the buttons and the log console. It then hands the
 * finished widgets to DebugUI and PromptReviewBehavior and has the container inject both. That
 * order matters, because their Init methods use the widgets they find already assigned.
 */
#include "game/guided/devtools/DevOverlay.h"

#include "game/guided/devtools/DebugUI.h"
#include "game/guided/devtools/PromptReviewBehavior.h"

#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace App {

namespace {

using engine::core::SceneObject;
using engine::math::Color;

constexpr Color PanelColour{0.11f, 0.15f, 0.2f, 0.94f};
constexpr Color ButtonColour{0.23f, 0.3f, 0.38f, 1.0f};
constexpr Color TextColour{0.96f, 0.95f, 0.92f, 1.0f};
// AddButton compares a button's colour with this one to choose dark lettering, so another button
// given this colour gets dark text too.
constexpr Color AccentColour{0.95f, 0.7f, 0.24f, 1.0f};

constexpr float PanelWidth = 560.0f;
constexpr float ButtonHeight = 88.0f;
constexpr float Gap = 12.0f;

// A rectangle anchored at its parent's top-left corner, `x` right and `y` down from it.
SceneObject& Place(engine::core::Scene& scene, engine::core::Transform* parent, const std::string& name,
                   float x, float y, float width, float height) {
    SceneObject& object = scene.CreateObject(name, parent);
    auto& rect = object.AddComponent<engine::core::RectTransform>();
    // Both anchors and the pivot sit at (0, 1), the top-left corner. Because the anchors coincide,
    // the size delta is the rectangle's full size and does not depend on the parent's.
    rect.SetAnchorMin({0.0f, 1.0f});
    rect.SetAnchorMax({0.0f, 1.0f});
    rect.SetPivot({0.0f, 1.0f});
    rect.SetSizeDelta({width, height});
    // Anchored positions grow upwards while callers count down from the top, hence the minus: a
    // `y` of 252 is stored as -252.
    rect.SetAnchoredPosition({x, -y});
    return object;
}

engine::ui::Text& AddText(SceneObject& object, const std::string& value, float size,
                          engine::ui::TextAnchor alignment = engine::ui::TextAnchor::MiddleLeft) {
    auto& text = object.AddComponent<engine::ui::Text>();
    text.SetText(value);
    text.SetFontSize(size);
    text.SetAlignment(alignment);
    text.SetColor(TextColour);
    // Text takes no pointer hits, so a press on a caption reaches the button behind it.
    text.SetRaycastTarget(false);
    return text;
}

engine::ui::Button& AddButton(engine::core::Scene& scene, SceneObject& object, const std::string& caption,
                              Color colour) {
    auto& image = object.AddComponent<engine::ui::Image>();
    image.SetColor(colour);
    image.SetCornerRadius(16.0f);
    auto& button = object.AddComponent<engine::ui::Button>();
    // The image is added first because the button needs it as its target graphic.
    button.SetTargetGraphic(&image);
    SceneObject& label = scene.CreateObject("Label", &object.GetTransform());
    auto& rect = label.AddComponent<engine::core::RectTransform>();
    // The label stretches over the whole button, and the negative size delta makes it 8 units
    // narrower so that long captions keep off the edges.
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetSizeDelta({-8.0f, 0.0f});
    // Measured from the anchors just set.
    rect.SetAnchoredPosition({0.0f, 0.0f});
    // Captions of up to three characters, such as "DEV" on the small toggle, get the smaller font;
    // the panel's longer captions get 34.
    auto& text = AddText(label, caption, caption.size() <= 3 ? 28.0f : 34.0f, engine::ui::TextAnchor::MiddleCenter);
    text.SetColor(colour == AccentColour ? Color{0.11f, 0.15f, 0.2f, 1.0f} : TextColour);
    return button;
}

} // namespace

DevOverlay::DevOverlay(engine::core::Scene& scene, engine::di::Container& context) {
    SceneObject* canvas = scene.FindObject("RootCanvas", true);
    engine::core::Transform* under = canvas != nullptr ? &canvas->GetTransform() : nullptr;

    // Over the whole reference canvas, drawing nothing itself: the toggle sits at the left edge just
    // under the top bar (clear of the heads-up buttons and of every panel's close button), the panel
    // below it.
    _root = &Place(scene, under, ObjectName, 0.0f, 0.0f, 1080.0f, 1920.0f);
    // The toggle ends at 252 + 88 = 340, which leaves 8 units above the panel at 348. Both hang
    // from the root as siblings, so hiding the panel leaves the toggle on screen.
    SceneObject& toggle = Place(scene, &_root->GetTransform(), "DevToggle", 0.0f, 252.0f, 88.0f, 88.0f);
    _toggle = &AddButton(scene, toggle, "DEV", AccentColour);

    _panel = &Place(scene, &_root->GetTransform(), "DevPanel", 8.0f, 348.0f, PanelWidth, 1090.0f);
    auto& card = _panel->AddComponent<engine::ui::Image>();
    card.SetColor(PanelColour);
    card.SetCornerRadius(24.0f);
    engine::core::Transform* panel = &_panel->GetTransform();

    // A margin of 16 on each side leaves 560 - 32 = 528 units for content. `y` is the top of the
    // next block, measured from the panel's top.
    const float inner = PanelWidth - 32.0f;
    float y = 16.0f;
    SceneObject& readout = Place(scene, panel, "FPSText", 16.0f, y, inner, 120.0f);
    engine::ui::Text* fps = &AddText(readout, "", 30.0f, engine::ui::TextAnchor::UpperLeft);
    fps->SetRichTextEnabled(true);
    y += 120.0f + Gap;

    // The music layers' labels, two to a line.
    const char* layers[] = {"layer1", "layer2", "layer3", "pause", "tutorial"};
    engine::ui::Text* layerTexts[5] = {};
    for (int i = 0; i < 5; ++i) {
        // Half is (528 - 12) / 2 = 258, so the columns start at 16 and 286 and the right one ends
        // at 544, 16 short of the panel's edge.
        const float half = (inner - Gap) / 2.0f;
        SceneObject& label = Place(scene, panel, std::string("Track") + std::to_string(i + 1) + "Text",
                                   16.0f + (i % 2) * (half + Gap), y + (i / 2) * 44.0f, half, 40.0f);
        // Each label shows its bare layer name until DebugUI::OnLayerUpdated writes a volume to
        // it.
        layerTexts[i] = &AddText(label, layers[i], 28.0f);
    }
    // Five labels fill three lines, the last with one label, so `y` goes from 148 to 292.
    y += 3 * 44.0f + Gap;

    // Eight buttons, two to a line.
    struct Entry {
        const char* Name;
        const char* Caption;
    };
    // The order here fixes the indexes into `made` that are assigned to DebugUI's fields below;
    // moving an entry means moving its assignment as well.
    const Entry buttons[] = {{"AddJunkVehicleButton", "Add vehicle"}, {"DeletePartsButton", "Strip parts"},
                             {"AddMoneyButton", "+50000 money"},      {"AddGemsButton", "+500 gems"},
                             {"AddDayButton", "Next day"},            {"OfflineButton", "+4 h offline"},
                             {"DeleteSaveButton", "Delete save"},     {"TestNotificationButton", "Test toast"}};
    engine::ui::Button* made[8] = {};
    const float half = (inner - Gap) / 2.0f;
    for (int i = 0; i < 8; ++i) {
        SceneObject& object = Place(scene, panel, buttons[i].Name, 16.0f + (i % 2) * (half + Gap),
                                    y + (i / 2) * (ButtonHeight + Gap), half, ButtonHeight);
        made[i] = &AddButton(scene, object, buttons[i].Caption, ButtonColour);
    }
    y += 4 * (ButtonHeight + Gap);

    // The console takes what is left: `y` is 692 here, so its height is 1090 - 692 - 16 = 382. A
    // further block above it shrinks the console, not the panel.
    SceneObject& console = Place(scene, panel, "Console", 16.0f, y, inner, 1090.0f - y - 16.0f);
    auto& consoleBack = console.AddComponent<engine::ui::Image>();
    consoleBack.SetColor({0.0f, 0.0f, 0.0f, 0.35f});
    consoleBack.SetRaycastTarget(false);
    // The text is inset by 8 on every side of the console, giving 512 by 366.
    SceneObject& logText = Place(scene, &console.GetTransform(), "LogTextArea", 8.0f, 8.0f, inner - 16.0f,
                                 1090.0f - y - 32.0f);
    engine::ui::Text* log = &AddText(logText, "", 22.0f, engine::ui::TextAnchor::UpperLeft);
    log->SetWrap(true);
    // Log lines are shown as written, so angle brackets in them are not read as tags.
    log->SetRichTextEnabled(false);

    _debug = &_panel->AddComponent<DebugUI>();
    _debug->FPSText = fps;
    _debug->Track1Text = layerTexts[0];
    _debug->Track2Text = layerTexts[1];
    _debug->Track3Text = layerTexts[2];
    _debug->PauseText = layerTexts[3];
    _debug->TutorialText = layerTexts[4];
    _debug->AddJunkVehicleButton = made[0];
    _debug->DeletePartsButton = made[1];
    _debug->AddMoneyButton = made[2];
    _debug->AddGemsButton = made[3];
    _debug->AddDayButton = made[4];
    _debug->OfflineButton = made[5];
    _debug->DeleteSaveButton = made[6];
    _debug->TestNotificationButton = made[7];
    // Disabled until a yard spot is known to be free.
    made[0]->SetInteractable(false);
    _console = &console.AddComponent<PromptReviewBehavior>();
    _console->LogTextArea = log;

    // Injection waits until the fields are set: DebugUI::Init connects only the buttons it finds
    // and copies the label pointers.
    context.InjectInto(*_debug, engine::di::InjectTarget::Of(*_panel));
    context.InjectInto(*_console, engine::di::InjectTarget::Of(console));

    // The listener captures the panel pointer rather than `this`, so it does not depend on the
    // DevOverlay object staying where it is.
    SceneObject* shownPanel = _panel;
    _toggle->OnClick.AddListener([shownPanel] { shownPanel->SetActive(!shownPanel->ActiveSelf()); });
    _panel->SetActive(false);
}

} // namespace App
