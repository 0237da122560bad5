/*
 * Runs a guided tutorial on an overlay: a mask with a hole over the next thing to tap, a pulsing
 * hand, a dialog and a script that waits for the player. Init stores the collaborators the rest
 * relies on, so it comes first; Spawn then looks up the targets, slides the overlay in and starts
 * StartTutorial, which awaits the entries of Steps in order. The awaitable helpers narrow the tap
 * rules, point at a target, wait for it and clear up. A finished run and a failed one both end in
 * EndTutorial, which lifts the rules again. Callbacks that may outlive the panel check the shared
 * _alive flag, and the waits end through _cancel.
 */
#include "game/guided/tutorial/UI_Tutorial_Panel.h"

#include "game/frame/ManageUI.h"
#include "game/frame/ManagementClickAreaBehavior.h"
#include "game/frame/UIState.h"
#include "game/model/assets/TutorialSO.h"
#include "game/model/upgrades/UpgradeSO.h"
#include "game/model/jobs/ForkLift.h"
#include "game/model/jobs/ForkLiftJobs.h"
#include "game/model/jobs/TowTruck.h"
#include "game/model/jobs/TowTruckJob.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/rules/tutorial/TutorialFocusEntity.h"
#include "game/rules/tutorial/TutorialState.h"
#include "game/screens/barnfind/BarnFindUI.h"
#include "game/screens/marketplace/MarketplaceUI.h"
#include "game/screens/upgrades/UpgradeItemDetailUI.h"
#include "game/screens/upgrades/UpgradeItemUI.h"
#include "game/world/CameraControlComponent.h"
#include "game/world/forklift/ForkliftBehavior.h"
#include "game/world/input/CameraTutorialRules.h"
#include "game/world/towtruck/TowTruckBehavior.h"

#include "engine/async/Scheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Log.h"
#include "engine/render/Outline.h"
#include "engine/text/Localization.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace App {

namespace {

using engine::async::Task;

// The heads-up items the tutorial keeps out of the player's way while it runs.
constexpr GameUserInterfaceType HiddenHeadsUp[] = {
    GameUserInterfaceType::Marketplace, GameUserInterfaceType::DailyRewards,   GameUserInterfaceType::Cards,
    GameUserInterfaceType::Missions,    GameUserInterfaceType::StageSelection, GameUserInterfaceType::Options,
};

// Grows a rectangle by margin on all four sides: (100, 100)-(200, 160) with a margin of 10 becomes
// (90, 90)-(210, 170).
engine::core::Rect Expanded(const engine::core::Rect& rect, float margin) {
    return {rect.Min - glm::vec2(margin), rect.Max + glm::vec2(margin)};
}

// Builds a hole for targets that have no rectangle of their own. The depth in point.z is ignored;
// (300, 500) with size 120 gives (240, 440)-(360, 560).
engine::core::Rect SquareAround(const glm::vec3& point, float size) {
    const glm::vec2 centre(point.x, point.y);
    return {centre - glm::vec2(size * 0.5f), centre + glm::vec2(size * 0.5f)};
}

// Looks only at whether the object is active together with its parents. A button that is shown but
// does not react to clicks still counts, so the waits below go on until it works.
bool Usable(const engine::core::Component& control) {
    return control.Object().ActiveInHierarchy();
}

// Depth first from the object itself, active objects only.
template <class T>
T* FirstActiveIn(engine::core::SceneObject& root) {
    // An inactive object rules out its whole subtree, so hidden tabs and panels are never
    // searched.
    if (!root.ActiveInHierarchy()) {
        return nullptr;
    }
    // A disabled component on an active object is passed over, but the children of that object are
    // still searched.
    if (auto* found = root.GetComponent<T>(); found != nullptr && found->IsActiveAndEnabled()) {
        return found;
    }
    for (auto* child : root.GetTransform().Children()) {
        if (auto* found = FirstActiveIn<T>(child->Object())) {
            return found;
        }
    }
    return nullptr;
}

// Same walk as FirstActiveIn, but it collects each match, parents before their children. Results
// are appended to out, which is not cleared first.
template <class T>
void AllActiveIn(engine::core::SceneObject& root, std::vector<T*>& out) {
    if (!root.ActiveInHierarchy()) {
        return;
    }
    if (auto* found = root.GetComponent<T>(); found != nullptr && found->IsActiveAndEnabled()) {
        out.push_back(found);
    }
    for (auto* child : root.GetTransform().Children()) {
        AllActiveIn<T>(child->Object(), out);
    }
}

} // namespace

// Stores its collaborators as plain pointers without owning them, so they have to outlive the
// panel. The tutorial asset may be null, which leaves the sequence stack empty.
void UI_Tutorial_Panel::Init(engine::mediator::Mediator& mediator, const AppData::TutorialSO* tutorial,
                             Tutorial::TutorialState& tutorialState, CameraTutorialRules& rules,
                             BarnFind::BarnFindState& barnFindState, UIState& uiState,
                             CameraControlComponent& camComponent, engine::tween::TweenManager& tweens,
                             engine::async::Scheduler& scheduler, engine::text::Localization& localization) {
    _mediator = &mediator;
    _tutorial = tutorial;
    _tutorialState = &tutorialState;
    _rules = &rules;
    _barnFindState = &barnFindState;
    _uiState = &uiState;
    _camComponent = &camComponent;
    _tweens = &tweens;
    _scheduler = &scheduler;
    _localization = &localization;

    // Sequences are pushed in asset order and taken from the back by PopSequence, so the last one
    // in the asset is played first: with A, B, C stored, the run sees C, then B, then A.
    _sequenceStack.clear();
    if (tutorial != nullptr) {
        for (const auto& sequence : tutorial->Sequences) {
            _sequenceStack.push_back(&sequence);
        }
    }
    _lastHandPosition = glm::vec3(0.0f);
    // SetHole writes positions and sizes measured from the bottom left corner. With anchors and
    // pivot all at zero, the anchored position is that offset and the size delta is the full size;
    // other anchors would shift or stretch the blocks.
    for (auto* mask : {MaskTop, MaskBottom, MaskLeft, MaskRight, SelectionFrame}) {
        if (mask != nullptr) {
            mask->SetAnchorMin({0.0f, 0.0f});
            mask->SetAnchorMax({0.0f, 0.0f});
            mask->SetPivot({0.0f, 0.0f});
        }
    }
    // MoveHandPointer and DisableHand fade the hand through this group, and MoveHandPointer uses
    // it without a null check, so it has to exist before the first pointing.
    if (Hand != nullptr && Hand->GetComponent<engine::ui::CanvasGroup>() == nullptr) {
        Hand->Object().AddComponent<engine::ui::CanvasGroup>();
    }
    if (Hand != nullptr) {
        // The hand is drawn on top of the control it points at. If it took raycasts, it would
        // swallow the very click the script waits for.
        Hand->GetComponent<engine::ui::CanvasGroup>()->SetBlocksRaycasts(false);
    }
    if (SkipTutorialButton != nullptr) {
        SkipTutorialButton->Object().SetActive(false);
    }
    if (TapText != nullptr) {
        TapText->Object().SetActive(false);
    }
    _tutorialEnabled = tutorialState.TutorialEnabled.Subscribe([this](bool enabled) { ShowTutorialUI(enabled); });
    // Parks the panel one screen height below its resting place, which is where ShowTutorial(true)
    // slides it in from.
    if (auto* rect = GetComponent<engine::core::RectTransform>()) {
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, -ScreenHeight()});
    }
    // Reaches DisableHand, which uses _tweens when a hand is set, so this has to follow the
    // pointer assignments above.
    EnableTutorial(false);
}

void UI_Tutorial_Panel::OnDestroy() {
    *_alive = false;
    // A script still waiting ends at the next update without touching the panel again.
    _cancel.Cancel();
    _tutorialEnabled.Dispose();
    // _tweens is still null if Init never ran. Otherwise the tweens are killed per target, since
    // their setters would go on writing to the hand, the tap text, the background or the panel
    // itself.
    if (_tweens != nullptr) {
        for (auto* object : {static_cast<engine::core::Component*>(Hand), static_cast<engine::core::Component*>(TapText)}) {
            if (object != nullptr) {
                _tweens->Kill(&object->Object().GetTransform());
            }
        }
        _tweens->Kill(BackgroundCanvasGroup);
        if (auto* rect = GetComponent<engine::core::RectTransform>()) {
            _tweens->Kill(rect);
        }
    }
}

// Checks up front what the script will look for and returns a readable name for each thing it
// cannot find; an empty list means that all were found. It works from its arguments alone, so it
// needs no panel that has been through Init.
std::vector<std::string> UI_Tutorial_Panel::MissingTargets(const UIState& uiState,
                                                          const AppData::TutorialSO* tutorial) {
    std::vector<std::string> missing;
    if (tutorial == nullptr || tutorial->Sequences.empty()) {
        missing.emplace_back("tutorial sequences");
    }
    for (const auto type :
         {GameUserInterfaceType::ServiceArea, GameUserInterfaceType::Advertising, GameUserInterfaceType::Yard}) {
        const auto area = uiState.ManageClickAreas.find(type);
        if (area == uiState.ManageClickAreas.end() || area->second == nullptr) {
            missing.push_back("click area " + std::string(ToString(type)));
        }
    }
    const auto panelOf = [&uiState](GameUserInterfaceType type) -> ManageUI* {
        for (auto* panel : uiState.ManageUI) {
            if (panel != nullptr && panel->Type == type) {
                return panel;
            }
        }
        return nullptr;
    };
    for (const auto type : {GameUserInterfaceType::ServiceArea, GameUserInterfaceType::Advertising,
                            GameUserInterfaceType::Marketplace, GameUserInterfaceType::Yard,
                            GameUserInterfaceType::BarnFind}) {
        if (panelOf(type) == nullptr) {
            missing.push_back("panel " + std::string(ToString(type)));
        }
    }
    // TargetItems.Find yields a pointer to the stored pointer, so both levels are tested: the type
    // may be unregistered, or registered with a null item.
    const auto buttonOf = [&uiState](GameUserInterfaceType type) -> engine::ui::Button* {
        const auto* item = uiState.TargetItems.Find(type);
        return item != nullptr && *item != nullptr ? (*item)->SelectButton : nullptr;
    };
    for (const auto type : {GameUserInterfaceType::BarnFind, GameUserInterfaceType::Marketplace}) {
        if (buttonOf(type) == nullptr) {
            missing.push_back("heads-up button " + std::string(ToString(type)));
        }
    }
    // The accept and refresh buttons may be registered heads-up items or live in their panels.
    const ManageUI* barnFind = panelOf(GameUserInterfaceType::BarnFind);
    const auto* barnFindUI = barnFind != nullptr ? barnFind->GetComponent<BarnFindUI>() : nullptr;
    // Reported only when both places fail, matching the lookup order in Spawn: the registered item
    // first, then the button inside the panel.
    if (buttonOf(GameUserInterfaceType::BarnFindAccept) == nullptr &&
        (barnFindUI == nullptr || barnFindUI->AcceptButton == nullptr)) {
        missing.emplace_back("barn-find accept button");
    }
    const ManageUI* marketplace = panelOf(GameUserInterfaceType::Marketplace);
    const auto* marketplaceUI = marketplace != nullptr ? marketplace->GetComponent<MarketplaceUI>() : nullptr;
    if (buttonOf(GameUserInterfaceType::MarketplaceRefresh) == nullptr &&
        (marketplaceUI == nullptr || marketplaceUI->RefreshButton == nullptr)) {
        missing.emplace_back("marketplace refresh button");
    }
    return missing;
}

// Gives the select button of a registered heads-up item, or null when the type is unknown, its
// item is null or it has no button.
engine::ui::Button* UI_Tutorial_Panel::TargetButton(GameUserInterfaceType type) const {
    const auto* item = _uiState->TargetItems.Find(type);
    return item != nullptr && *item != nullptr ? (*item)->SelectButton : nullptr;
}

// Looks the targets up at each spawn and caches them; those that are not found stay null. The
// script starts only once the slide-in has finished, so that it does not point at things while the
// overlay is still moving.
void UI_Tutorial_Panel::Spawn() {
    const auto area = [this](GameUserInterfaceType type) -> ManagementClickAreaBehavior* {
        const auto found = _uiState->ManageClickAreas.find(type);
        return found != _uiState->ManageClickAreas.end() ? found->second : nullptr;
    };
    const auto panel = [this](GameUserInterfaceType type) -> ManageUI* {
        for (auto* candidate : _uiState->ManageUI) {
            if (candidate != nullptr && candidate->Type == type) {
                return candidate;
            }
        }
        return nullptr;
    };
    _serviceAreaClick = area(GameUserInterfaceType::ServiceArea);
    _advertisingClick = area(GameUserInterfaceType::Advertising);
    _yardClick = area(GameUserInterfaceType::Yard);
    _serviceAreaUI = panel(GameUserInterfaceType::ServiceArea);
    _advertisingUI = panel(GameUserInterfaceType::Advertising);
    _marketplaceUI = panel(GameUserInterfaceType::Marketplace);
    _yardUI = panel(GameUserInterfaceType::Yard);
    _barnFindSelectButton = TargetButton(GameUserInterfaceType::BarnFind);
    _barnFindAcceptButton = TargetButton(GameUserInterfaceType::BarnFindAccept);
    // The registered heads-up item wins; the panel's own button is only the fallback. The same
    // goes for the refresh button below.
    if (_barnFindAcceptButton == nullptr) {
        if (auto* barnFind = panel(GameUserInterfaceType::BarnFind)) {
            if (auto* ui = barnFind->GetComponent<BarnFindUI>()) {
                _barnFindAcceptButton = ui->AcceptButton;
            }
        }
    }
    _marketplaceButton = TargetButton(GameUserInterfaceType::Marketplace);
    _marketplaceRefreshButton = TargetButton(GameUserInterfaceType::MarketplaceRefresh);
    if (_marketplaceRefreshButton == nullptr && _marketplaceUI != nullptr) {
        if (auto* ui = _marketplaceUI->GetComponent<MarketplaceUI>()) {
            _marketplaceRefreshButton = ui->RefreshButton;
        }
    }

    // The objects have to be active before the slide starts, since Despawn and
    // EnableTutorial(false) switch them off.
    Object().SetActive(true);
    EnableTutorial(true);
    // Copied into the callback because the tween may complete after the panel is gone. The flag
    // lives on through the shared pointer, so it can be read before any member is touched.
    const std::shared_ptr<bool> alive = _alive;
    ShowTutorial(true).OnComplete([this, alive] {
        // Keeps a second spawn from starting the script again while it is running or after it has
        // ended.
        if (*alive && !_running && !_ended) {
            StartTutorial().Forget(*_scheduler);
        }
    });
}

// Switches the objects off only when the slide-out has completed; doing it at once would make the
// overlay vanish instead of sliding away.
void UI_Tutorial_Panel::Despawn() {
    const std::shared_ptr<bool> alive = _alive;
    ShowTutorial(false).OnComplete([this, alive] {
        if (*alive) {
            EnableTutorial(false);
            Object().SetActive(false);
        }
    });
}

// Switches the background's object, and on disabling also puts the hand away and closes the hole.
// Enabling does not show the hand: that is left to MoveHandPointer.
void UI_Tutorial_Panel::EnableTutorial(bool enable) {
    if (BackgroundCanvasGroup != nullptr) {
        BackgroundCanvasGroup->Object().SetActive(enable);
    }
    if (!enable) {
        DisableHand();
    }
}

void UI_Tutorial_Panel::ShowTutorialUI(bool tutorialEnabled) {
    if (tutorialEnabled) {
        HideHeadsUp();
    } else {
        RestoreHeadsUp();
    }
}

// Hides what UpdateActive brings back (the select button's object), so hiding and restoring act on
// the same object whichever button it is.
void UI_Tutorial_Panel::HideHeadsUp() {
    for (const auto type : HiddenHeadsUp) {
        const auto* found = _uiState->TargetItems.Find(type);
        if (found == nullptr || *found == nullptr) {
            continue;
        }
        TargetItemUI* item = *found;
        engine::core::SceneObject& object = item->SelectButton != nullptr ? item->SelectButton->Object() : item->Object();
        object.SetActive(false);
        // Hiding twice in a row must not list an item twice, or RestoreHeadsUp would update it
        // twice.
        if (std::find(_hiddenHeadsUp.begin(), _hiddenHeadsUp.end(), item) == _hiddenHeadsUp.end()) {
            _hiddenHeadsUp.push_back(item);
        }
    }
}

void UI_Tutorial_Panel::RestoreHeadsUp() {
    // The list is taken over and emptied before the items are touched, so anything hidden while
    // they are being restored lands in a fresh list and is not lost.
    const std::vector<TargetItemUI*> hidden = std::move(_hiddenHeadsUp);
    _hiddenHeadsUp.clear();
    for (auto* item : hidden) {
        // Without a select button, HideHeadsUp switched off the item's own object, so that object
        // is switched on here first. UpdateActive then has the last word on what is visible.
        if (item->SelectButton == nullptr) {
            item->Object().SetActive(true);
        }
        item->UpdateActive();
    }
}

// Height in canvas units, not pixels, because it is used for anchored positions. The fallback
// divides by the scale factor: 1920 pixels at a factor of 1.5 give 1280 units. Without a canvas it
// is 0, and the slide then covers no distance.
float UI_Tutorial_Panel::ScreenHeight() const {
    const auto* canvas = engine::ui::Canvas::RootCanvasOf(Object());
    if (canvas == nullptr) {
        return 0.0f;
    }
    const auto* rect = canvas->Object().GetComponent<engine::core::RectTransform>();
    return rect != nullptr ? rect->Height() : canvas->ScreenSize().y / canvas->ScaleFactor();
}

// ---- Toolkit ---------------------------------------------------------------------------------------

void UI_Tutorial_Panel::PopSequence() {
    if (!_sequenceStack.empty()) {
        _sequence = _sequenceStack.back();
        _sequenceStack.pop_back();
    }
}

// Throws instead of returning an empty name, because a step cannot look for a tile without one.
// StartTutorial catches the exception and ends the tutorial with the step's name in the log.
std::string UI_Tutorial_Panel::FirstUpgradeName() const {
    if (_sequence == nullptr || _sequence->Upgrades.empty() || _sequence->Upgrades.front().Upgrade == nullptr) {
        throw TutorialAborted("the step " + (_sequence != nullptr ? _sequence->Name : std::string("?")) +
                              " names no upgrade");
    }
    return _sequence->Upgrades.front().Upgrade->Name;
}

void UI_Tutorial_Panel::SetDialogText() {
    if (TutorialText == nullptr || _sequence == nullptr) {
        return;
    }
    std::string key = DialogKeyPrefix;
    key += _sequence->Name;
    TutorialText->SetText(_localization->Get(key));
}

// Shows the tap hint and the continue button, then waits without a time limit until the button is
// clicked. Without a button the player could never go on, so it aborts instead.
Task<> UI_Tutorial_Panel::PlayerSkip() {
    ShowTapText(true);
    if (SkipTutorialButton == nullptr) {
        throw TutorialAborted("the overlay has no continue button");
    }
    SkipTutorialButton->Object().SetActive(true);
    _waitingForSkip = true;
    // The flag is shared with the listener. If cancellation ends this coroutine before
    // RemoveListener is reached, the listener still has a valid flag to write to.
    auto clicked = std::make_shared<bool>(false);
    const auto listener = SkipTutorialButton->OnClick.AddListener([clicked] { *clicked = true; });
    // The wait reads the flag through a reference: a capture that owns something would be released
    // twice by the coroutine's handling of the awaited expression's temporaries.
    co_await _scheduler->WaitUntil([&clicked] { return *clicked; }, _cancel.Token());
    SkipTutorialButton->OnClick.RemoveListener(listener);
    SkipTutorialButton->Object().SetActive(false);
    _waitingForSkip = false;
    ShowTapText(false);
}

void UI_Tutorial_Panel::ShowTapText(bool show) {
    if (TapText == nullptr) {
        return;
    }
    TapText->Object().SetActive(show);
    if (show) {
        PulseTapText(TapHintPulses);
    } else {
        // A pulse can be stopped halfway, so the scale is set back to 1; otherwise the text would
        // come up enlarged the next time.
        _tweens->Kill(&TapText->Object().GetTransform());
        TapText->Object().GetTransform().SetLocalScale(glm::vec3(1.0f));
    }
}

// Plays one grow and shrink and then calls itself with count - 1 until count is negative. A count
// of 2 therefore gives three pulses, for 2, 1 and 0.
void UI_Tutorial_Panel::PulseTapText(int count) {
    if (TapText == nullptr) {
        return;
    }
    auto& transform = TapText->Object().GetTransform();
    // Stops a chain that is still running, so that two of them do not fight over the same scale.
    _tweens->Kill(&transform);
    if (count < 0) {
        return;
    }
    _tweens->Scale(transform, PulseScale, PulseSeconds).SetEase(engine::tween::Ease::InOutQuad);
    const std::shared_ptr<bool> alive = _alive;
    // Queued together with the growth but delayed by its length, so shrinking begins just as the
    // text is largest. One pulse takes twice PulseSeconds.
    _tweens->Scale(transform, 1.0f, PulseSeconds)
        .SetEase(engine::tween::Ease::InOutQuad)
        .SetDelay(PulseSeconds)
        .OnComplete([this, alive, count] {
            if (*alive) {
                PulseTapText(count - 1);
            }
        });
}

void UI_Tutorial_Panel::MoveHandPointer(const glm::vec3& position) {
    MoveHandPointer(position, SquareAround(position, WorldHoleSize));
}

// Points at a place on screen: opens the hole, moves the dialog out of the way, fades the
// background in and lets the hand glide over from where it was last hidden. The position and the
// hole are both in screen pixels. Without a hand, the mask and the dialog still do their part.
void UI_Tutorial_Panel::MoveHandPointer(const glm::vec3& position, const engine::core::Rect& hole) {
    SetHole(hole);
    PlaceDialog(position.y);
    if (BackgroundCanvasGroup != nullptr) {
        _tweens->Kill(BackgroundCanvasGroup);
        _tweens->Alpha(BackgroundCanvasGroup, [group = BackgroundCanvasGroup] { return group->Alpha(); },
                       [group = BackgroundCanvasGroup](float alpha) { group->SetAlpha(alpha); }, 1.0f, FadeSeconds);
    }
    _handTarget = position;
    if (Hand == nullptr) {
        return;
    }
    auto& transform = Hand->Object().GetTransform();
    // The glide, the fade and the pulse of the hand are all keyed to this transform, so one Kill
    // ends whatever the previous target left running.
    _tweens->Kill(&transform);
    transform.SetPosition(_lastHandPosition);
    // The pulse just killed may have left the hand at any size between 1 and PulseScale.
    transform.SetLocalScale(glm::vec3(1.0f));
    Hand->Object().SetActive(true);
    auto* group = Hand->GetComponent<engine::ui::CanvasGroup>();
    _tweens->Alpha(&transform, [group] { return group->Alpha(); }, [group](float alpha) { group->SetAlpha(alpha); },
                   1.0f, FadeSeconds);
    const std::shared_ptr<bool> alive = _alive;
    // The depth is set to zero, as a position projected from the world can carry one. The pulse
    // starts only on arrival.
    _tweens->Move(transform, glm::vec3(position.x, position.y, 0.0f), GlideSeconds)
        .SetEase(engine::tween::Ease::InOutSine)
        .OnComplete([this, alive] {
            if (*alive) {
                PulseHandGrow();
            }
        });
}

// Grow and shrink start each other on completion, so the hand pulses without end. Killing the
// tweens on the hand's transform is what breaks the loop.
void UI_Tutorial_Panel::PulseHandGrow() {
    const std::shared_ptr<bool> alive = _alive;
    _tweens->Scale(Hand->Object().GetTransform(), PulseScale, PulseSeconds).OnComplete([this, alive] {
        if (*alive) {
            PulseHandShrink();
        }
    });
}

void UI_Tutorial_Panel::PulseHandShrink() {
    const std::shared_ptr<bool> alive = _alive;
    _tweens->Scale(Hand->Object().GetTransform(), 1.0f, PulseSeconds).OnComplete([this, alive] {
        if (*alive) {
            PulseHandGrow();
        }
    });
}

void UI_Tutorial_Panel::DisableHand() {
    if (Hand != nullptr) {
        auto& transform = Hand->Object().GetTransform();
        _tweens->Kill(&transform);
        Hand->Object().SetActive(false);
        // Has to be read before the local position is reset below, as the next MoveHandPointer
        // starts its glide from here.
        _lastHandPosition = transform.Position();
        transform.SetLocalPosition(glm::vec3(0.0f));
        transform.SetLocalScale(glm::vec3(1.0f));
        if (auto* group = Hand->GetComponent<engine::ui::CanvasGroup>()) {
            group->SetAlpha(0.0f);
        }
    }
    // The background fades out instead of being switched off, so the mask does not blink between
    // two targets.
    if (BackgroundCanvasGroup != nullptr && _tweens != nullptr) {
        _tweens->Kill(BackgroundCanvasGroup);
        _tweens->Alpha(BackgroundCanvasGroup, [group = BackgroundCanvasGroup] { return group->Alpha(); },
                       [group = BackgroundCanvasGroup](float alpha) { group->SetAlpha(alpha); }, 0.0f, FadeSeconds);
    }
    CloseHole();
}

bool UI_Tutorial_Panel::HandShown() const {
    return Hand != nullptr && Hand->Object().ActiveInHierarchy();
}

// The hole, in screen pixels, becomes the gap between the four blocks of the mask.
void UI_Tutorial_Panel::SetHole(const engine::core::Rect& hole) {
    if (BackgroundCanvasGroup == nullptr) {
        return;
    }
    const auto* background = BackgroundCanvasGroup->GetComponent<engine::core::RectTransform>();
    if (background == nullptr) {
        return;
    }
    // The same rectangle in two measures: world in screen pixels, local in the units the blocks
    // are laid out in. An empty world rectangle is turned away because toLocal divides by its
    // size.
    const engine::core::Rect world = background->WorldRect();
    const glm::vec2 local = background->Size();
    if (world.Width() <= 0.0f || world.Height() <= 0.0f) {
        return;
    }
    // Turns a pixel into a fraction of the background and then into local units. Clamping the
    // fraction keeps a hole that reaches off screen within the background, so no block gets a
    // negative size.
    const auto toLocal = [&](glm::vec2 point) {
        const glm::vec2 t = (point - world.Min) / world.Size();
        return glm::clamp(t, glm::vec2(0.0f), glm::vec2(1.0f)) * local;
    };
    const glm::vec2 low = toLocal(hole.Min);
    const glm::vec2 high = glm::max(low, toLocal(hole.Max));
    const auto place = [](engine::core::RectTransform* block, glm::vec2 at, glm::vec2 size) {
        if (block != nullptr) {
            block->SetAnchoredPosition(at);
            block->SetSizeDelta(glm::max(size, glm::vec2(0.0f)));
        }
    };
    // Bottom and top span the full width; left and right fill only the band between them, so the
    // blocks do not overlap. With a local size of 500 x 1000 and a hole from (200, 300) to (300,
    // 400), bottom is 500 x 300, top 500 x 600 starting at y = 400, and left and right are 200 x
    // 100 each.
    place(MaskBottom, {0.0f, 0.0f}, {local.x, low.y});
    place(MaskTop, {0.0f, high.y}, {local.x, local.y - high.y});
    place(MaskLeft, {0.0f, low.y}, {low.x, high.y - low.y});
    place(MaskRight, {high.x, low.y}, {local.x - high.x, high.y - low.y});
    if (SelectionFrame != nullptr) {
        const bool open = high.x > low.x && high.y > low.y;
        SelectionFrame->Object().SetActive(open);
        // HoleMargin is in pixels and the frame in local units. If 1000 pixels correspond to 500
        // units, a margin of 10 becomes 5, and the frame reaches that far beyond the hole on each
        // side.
        const float margin = HoleMargin * (world.Width() > 0.0f ? local.x / world.Width() : 1.0f);
        SelectionFrame->SetAnchoredPosition(low - glm::vec2(margin));
        SelectionFrame->SetSizeDelta(high - low + glm::vec2(2.0f * margin));
    }
}

// An empty hole does not remove the mask. With the background's corner at the origin, low and high
// are both zero, so the top block covers the whole area, the other three shrink to nothing and the
// frame is switched off.
void UI_Tutorial_Panel::CloseHole() {
    SetHole({glm::vec2(0.0f), glm::vec2(0.0f)});
}

// Below the top bar, so the money stays in sight while the player waits to afford something; at the
// bottom when the target is high up.
void UI_Tutorial_Panel::PlaceDialog(float targetY) {
    if (Dialog == nullptr) {
        return;
    }
    const auto* canvas = engine::ui::Canvas::RootCanvasOf(Object());
    const float screen = canvas != nullptr ? canvas->ScreenSize().y : 0.0f;
    // On a screen 2000 pixels high, a target above 1100 sends the dialog to the bottom. Without a
    // canvas the height is 0 and the dialog stays at the top.
    const bool bottom = screen > 0.0f && targetY > screen * 0.55f;
    Dialog->SetAnchorMin({0.5f, bottom ? 0.0f : 1.0f});
    Dialog->SetAnchorMax({0.5f, bottom ? 0.0f : 1.0f});
    Dialog->SetPivot({0.5f, bottom ? 0.0f : 1.0f});
    Dialog->SetAnchoredPosition({0.0f, bottom ? DialogMargin : -TopBarHeight});
}

// Takes the centre of the rectangle and not the transform's position, which depends on the pivot:
// a button with its pivot in a corner would get the hand on that corner. World coordinates of the
// interface are used as screen pixels here.
glm::vec3 UI_Tutorial_Panel::GetComponentScreenSpacePosition(const engine::core::Component& component) {
    const auto* rect = component.GetComponent<engine::core::RectTransform>();
    if (rect == nullptr) {
        const glm::vec3& position = component.GetTransform().Position();
        return {position.x, position.y, 0.0f};
    }
    const glm::vec2 centre = rect->WorldRect().Center();
    return {centre.x, centre.y, 0.0f};
}

// Finds a tab by the name of its object, within the first active toggle group of the panel.
// Returns null when the panel is closed or has no such tab, so the caller has to check.
engine::ui::Toggle* UI_Tutorial_Panel::GetUITab(const engine::core::Component& ui, std::string_view tabName) {
    auto* group = FirstActiveIn<engine::ui::ToggleGroup>(ui.Object());
    if (group == nullptr) {
        return nullptr;
    }
    std::vector<engine::ui::Toggle*> toggles;
    AllActiveIn<engine::ui::Toggle>(group->Object(), toggles);
    for (auto* toggle : toggles) {
        if (toggle->Object().Name() == tabName) {
            return toggle;
        }
    }
    return nullptr;
}

// Matches on the upgrade's data name. The tile's own button is preferred, with its select button
// as fallback; null means that no active tile shows this upgrade yet, which callers can poll for.
engine::ui::Button* UI_Tutorial_Panel::GetUIUpgradeItemButton(const engine::core::Component& ui,
                                                             std::string_view upgradeName) {
    std::vector<UpgradeItemUI*> tiles;
    AllActiveIn<UpgradeItemUI>(ui.Object(), tiles);
    for (auto* tile : tiles) {
        if (tile->Data != nullptr && tile->Data->Name == upgradeName) {
            auto* button = tile->GetComponent<engine::ui::Button>();
            return button != nullptr ? button : tile->SelectItemButton;
        }
    }
    return nullptr;
}

// The detail view's own buy button, never merely the first button found in it: with the buy button
// hidden (an upgrade at its top level) that would be a tile.
engine::ui::Button* UI_Tutorial_Panel::GetUIUpgradeButton(const engine::core::Component& ui) {
    auto* detail = FirstActiveIn<UpgradeItemDetailUI>(ui.Object());
    if (detail == nullptr || detail->UpgradeButton == nullptr || !Usable(*detail->UpgradeButton)) {
        return nullptr;
    }
    return detail->UpgradeButton;
}

// Counts in the scheduler's scaled time, as the deadlines of the other waits do, and ends early
// when the panel's token is cancelled.
Task<> UI_Tutorial_Panel::Delay(double seconds) {
    co_await _scheduler->DelaySeconds(seconds, engine::async::TimeKind::Scaled, _cancel.Token());
}

// Polls the condition until it holds or the time is up, and returns which of the two happened. The
// function is taken by value so that it lives in this coroutine for as long as the wait lasts.
Task<bool> UI_Tutorial_Panel::WaitUntil(std::function<bool()> condition, double seconds) {
    const double until = _scheduler->ScaledTime() + seconds;
    bool held = false;
    co_await _scheduler->WaitUntil([&] {
        // Tested before the deadline, so a condition that comes true on the very last poll still
        // counts as met.
        held = condition();
        return held || _scheduler->ScaledTime() >= until;
    }, _cancel.Token());
    co_return held;
}

// Waits for a click on the button, with no limit as long as it is visible. If it stays hidden for
// TargetTimeoutSeconds without a break, the tutorial aborts. With point set, the hole and the hand
// are put on it and follow it. The button object has to exist for the whole wait.
Task<> UI_Tutorial_Panel::WaitClick(engine::ui::Button& button, bool point) {
    auto clicked = std::make_shared<bool>(false);
    const auto listener = button.OnClick.AddListener([clicked] { *clicked = true; });
    glm::vec3 pointed = GetComponentScreenSpacePosition(button);
    const auto* rect = button.GetComponent<engine::core::RectTransform>();
    if (point) {
        MoveHandPointer(pointed, rect != nullptr ? Expanded(rect->WorldRect(), HoleMargin) : SquareAround(pointed, 120.0f));
    }
    // Negative means that the button can be reached at the moment.
    double goneSince = -1.0;
    bool lost = false;
    co_await _scheduler->WaitUntil([&] {
        if (*clicked) {
            return true;
        }
        const double now = _scheduler->ScaledTime();
        if (!Usable(button)) {
            // Keeps the time at which it first went missing. With a limit of 5 seconds, a button
            // hidden at 10 is given up at 15; if it shows again at 14, the count starts afresh the
            // next time.
            goneSince = goneSince < 0.0 ? now : goneSince;
            lost = now - goneSince >= TargetTimeoutSeconds;
            return lost;
        }
        goneSince = -1.0;
        // A target that moves (a panel sliding, a list re-sorting) keeps the hole and the hand on it.
        const glm::vec3 at = GetComponentScreenSpacePosition(button);
        // Shifts of up to 2 pixels are ignored, so the hand is not placed anew for tiny
        // differences.
        if (point && glm::distance(at, pointed) > 2.0f) {
            pointed = at;
            _handTarget = at;
            if (rect != nullptr) {
                SetHole(Expanded(rect->WorldRect(), HoleMargin));
            }
            if (Hand != nullptr && !_tweens->IsTweening(&Hand->Object().GetTransform())) {
                Hand->Object().GetTransform().SetPosition(at);
            } else if (Hand != nullptr) {
                // A hand still gliding or pulsing is stopped and put on the target. The killed
                // glide no longer reaches its completion callback, so the pulse has to be started
                // here.
                _tweens->Kill(&Hand->Object().GetTransform());
                Hand->Object().GetTransform().SetPosition(at);
                PulseHandGrow();
            }
        }
        return false;
    }, _cancel.Token());
    // Done before the throw below, so the listener is taken off on both outcomes.
    button.OnClick.RemoveListener(listener);
    if (lost) {
        throw TutorialAborted("the control " + button.Object().Name() + " stayed out of reach");
    }
}

Task<> UI_Tutorial_Panel::WaitToggle(engine::ui::Toggle& toggle) {
    auto changed = std::make_shared<bool>(false);
    const auto listener = toggle.OnValueChanged.AddListener([changed](bool) { *changed = true; });
    const auto* rect = toggle.GetComponent<engine::core::RectTransform>();
    const glm::vec3 at = GetComponentScreenSpacePosition(toggle);
    MoveHandPointer(at, rect != nullptr ? Expanded(rect->WorldRect(), HoleMargin) : SquareAround(at, 120.0f));
    // The limit of 1e12 seconds amounts to none, so this ends when the tab changes or goes out of
    // sight. A change in either direction counts, on or off.
    const bool held = co_await WaitUntil([&] { return *changed || !Usable(toggle); }, 1e12);
    toggle.OnValueChanged.RemoveListener(listener);
    if (held && !*changed) {
        // Gone: give it the usual grace before giving up.
        const bool back = co_await WaitUntil([&] { return Usable(toggle); }, TargetTimeoutSeconds);
        if (!back) {
            throw TutorialAborted("the tab " + toggle.Object().Name() + " went away");
        }
        // The tab is back, perhaps in another place, so the wait starts over with a new listener
        // and a newly placed hole.
        co_await WaitToggle(toggle);
    }
}

// Leads the player to tap one area in the world: outlines it, permits only its type to be tapped,
// moves the camera there and waits for the tap. There is no time limit; only the tap or a
// cancellation ends the wait.
Task<> UI_Tutorial_Panel::TapAreaAsync(ManagementClickAreaBehavior& area) {
    if (area.Outline != nullptr) {
        area.Outline->SetHighlighted(true);
    }
    const glm::vec3 position = area.GetTransform().Position();
    _rules->AllowedTapItem = area.Type;
    // Notifies even when the value is unchanged, so the camera moves back to an area it was sent
    // to before.
    _camComponent->CameraFocus.SetValueAndForceNotify(position);
    co_await Delay(PointDelaySeconds);
    auto tapped = std::make_shared<bool>(false);
    const auto listener = area.TappedEvent.AddListener([tapped] { *tapped = true; });
    // Projected only after the delay, when the camera has had time to move; the position from
    // before would point somewhere else on screen.
    glm::vec3 pointed = _camComponent->GetWorldToScreenPosition(position);
    MoveHandPointer(pointed);
    co_await _scheduler->WaitUntil([&] {
        if (*tapped) {
            return true;
        }
        const glm::vec3 at = _camComponent->GetWorldToScreenPosition(position);
        // The area's world position was read once, so a difference here comes from the camera.
        // Only x and y are compared, since depth does not shift the hand.
        if (glm::distance(glm::vec2(at), glm::vec2(pointed)) > 2.0f) {
            pointed = at;
            _handTarget = at;
            SetHole(SquareAround(at, WorldHoleSize));
            if (Hand != nullptr) {
                _tweens->Kill(&Hand->Object().GetTransform());
                Hand->Object().GetTransform().SetPosition({at.x, at.y, 0.0f});
                PulseHandGrow();
            }
        }
        return false;
    }, _cancel.Token());
    area.TappedEvent.RemoveListener(listener);
    DisableHand();
    _rules->AllowedTapItem = GameUserInterfaceType::None;
    if (area.Outline != nullptr) {
        area.Outline->SetHighlighted(false);
    }
}

// Waits for the tile to appear, points at it and waits for the click. The name is passed by value
// because the coroutine still needs it after its first suspension, when a caller's string might be
// gone.
Task<> UI_Tutorial_Panel::TapUpgradeItemAsync(ManageUI& manageUI, std::string upgradeName) {
    // World taps stay off while the player is to use the panel. If a wait below throws, this
    // remains set until EndTutorial clears it.
    _rules->IgnoreWorldTaps = true;
    co_await Delay(PointDelaySeconds);
    engine::ui::Button* button = nullptr;
    // The panel may still be opening or filling its list, so the search is repeated until the tile
    // turns up or the time is over. The assignment inside the condition is what hands the button
    // out.
    co_await WaitUntil([&] { return (button = GetUIUpgradeItemButton(manageUI, upgradeName)) != nullptr; },
                       TargetTimeoutSeconds);
    if (button == nullptr) {
        throw TutorialAborted("no upgrade tile " + upgradeName + " in the panel " + std::string(ToString(manageUI.Type)));
    }
    co_await WaitClick(*button);
    _rules->IgnoreWorldTaps = false;
    DisableHand();
    co_await Delay(AfterTapSeconds);
}

Task<> UI_Tutorial_Panel::TapBuyUpgradeAsync(ManageUI& manageUI) {
    _rules->IgnoreWorldTaps = true;
    co_await Delay(PointDelaySeconds);
    engine::ui::Button* button = nullptr;
    co_await WaitUntil([&] { return (button = GetUIUpgradeButton(manageUI)) != nullptr; }, TargetTimeoutSeconds);
    if (button == nullptr) {
        throw TutorialAborted("no buy button in the panel " + std::string(ToString(manageUI.Type)));
    }
    co_await WaitClick(*button);
    _rules->IgnoreWorldTaps = false;
    DisableHand();
    // The advertising panel is closed after the purchase whichever panel was passed in.
    if (_advertisingUI != nullptr) {
        _advertisingUI->Show(false);
    }
    co_await Delay(AfterTapSeconds);
}

// Slides the panel between its resting place at y = 0 and one screen height below. The tween is
// returned so that callers can attach what should happen afterwards; a panel without a rectangle
// gives an empty one.
engine::tween::Tween UI_Tutorial_Panel::ShowTutorial(bool show) {
    auto* rect = GetComponent<engine::core::RectTransform>();
    if (rect == nullptr) {
        return {};
    }
    // A slide in the other direction may still be running, and both would write the same position.
    _tweens->Kill(rect);
    return _tweens->AnchorMove(*rect, {rect->AnchoredPosition().x, show ? 0.0f : -ScreenHeight()}, SlideSeconds);
}

// Closes a step: optionally releases the camera by publishing a null follow target, makes the next
// sequence current, blanks out the old dialog text and stops the tweens on the frame and the hand.
void UI_Tutorial_Panel::EndSequence(bool stopFollowing) {
    if (stopFollowing) {
        _rules->CameraFollowItem.OnNext(nullptr);
    }
    PopSequence();
    if (TutorialText != nullptr) {
        TutorialText->SetText(Placeholder);
    }
    if (SelectionFrame != nullptr) {
        _tweens->Kill(&SelectionFrame->Object().GetTransform());
    }
    if (Hand != nullptr) {
        _tweens->Kill(&Hand->Object().GetTransform());
    }
}

// ---- The run ----------------------------------------------------------------------------------------

Task<> UI_Tutorial_Panel::StartTutorial() {
    const std::shared_ptr<bool> alive = _alive;
    _running = true;
    // Loads the first sequence, since the steps read _sequence; later ones are loaded by
    // EndSequence.
    PopSequence();
    _rules->IgnoreWorldPanning = true;
    std::string failure;
    try {
        // Walked by pointer: the sanitizer's bounds check misreads a subscript's index kept in the
        // coroutine's frame across a suspension.
        int done = 0;
        for (const StepFn* step = std::begin(Steps); step != std::end(Steps); ++step) {
            co_await (this->*(*step))();
            // Numbers count from 1 and are added after the step has finished. If the third step
            // throws, the list holds 1 and 2 and the log says "after step 2".
            _completedSteps.push_back(++done);
        }
    } catch (const engine::async::TaskCanceled&) {
        co_return;
    } catch (const std::exception& error) {
        failure = error.what();
        // An empty text stands for success below, so an exception without a message needs one.
        if (failure.empty()) {
            failure = "unknown error";
        }
    }
    if (!*alive) {
        co_return;
    }
    if (!failure.empty()) {
        _aborted = true;
        engine::io::Log::Error("Tutorial: ended early after step " + std::to_string(_completedSteps.size()) + ": " +
                               failure);
    }
    EndTutorial();
}

// Undoes what the tutorial has set up, whichever step it stopped in. The _ended guard lets the
// work be done only once, even if switching TutorialEnabled off leads back here.
void UI_Tutorial_Panel::EndTutorial() {
    if (_ended) {
        return;
    }
    _ended = true;
    _running = false;
    _waitingForSkip = false;
    if (SkipTutorialButton != nullptr) {
        SkipTutorialButton->Object().SetActive(false);
    }
    ShowTapText(false);
    DisableHand();
    ShowTutorial(false);
    EnableTutorial(false);
    // A step that threw skips its own clean-up, so the rules are all reset here and not just the
    // one for panning.
    _rules->IgnoreWorldPanning = false;
    _rules->IgnoreWorldTaps = false;
    _rules->AllowedTapItem = GameUserInterfaceType::None;
    _rules->CameraFollowItem.OnNext(nullptr);
    for (auto* area : {_serviceAreaClick, _advertisingClick, _yardClick}) {
        // An area whose panel is open right now keeps its outline; the others lose theirs.
        const bool open = area != nullptr && _uiState->CurrentManageUI.Value() == area->Type;
        if (area != nullptr && area->Outline != nullptr && !open) {
            area->Outline->SetHighlighted(false);
        }
    }
    // Last: this returns the overlay to its pool and brings the heads-up buttons back.
    _tutorialState->TutorialEnabled.Set(false);
}

// The first registered entity of the type, in list order, or null if there is none.
TutorialFocusEntity* UI_Tutorial_Panel::FirstFocus(TutorialFocusItemType type) const {
    for (auto* entity : _tutorialState->FocusEntities) {
        if (entity != nullptr && entity->Type == type) {
            return entity;
        }
    }
    return nullptr;
}

// Finds the truck whose job holds this very vehicle, compared by address and not by content. With
// no vehicle or no match, it falls back to the first tow truck, so the camera still has something
// to follow.
TutorialFocusEntity* UI_Tutorial_Panel::FocusOfTowTruckCarrying(const AppData::Entities::JunkVehicle* vehicle) const {
    if (vehicle != nullptr) {
        for (auto* entity : _tutorialState->FocusEntities) {
            if (entity == nullptr || entity->Type != TutorialFocusItemType::TowTruck) {
                continue;
            }
            const auto* truck = entity->GetComponent<TowTruckBehavior>();
            // The conditional yields a temporary, which this reference keeps alive to the end of
            // the loop body.
            const auto& data = truck != nullptr ? truck->Data() : nullptr;
            if (data != nullptr && data->Job != nullptr && data->Job->JunkVehicle.get() == vehicle) {
                return entity;
            }
        }
    }
    return FirstFocus(TutorialFocusItemType::TowTruck);
}

// Works like the tow truck search but has no fallback: without a matching forklift the result is
// null, which lets a caller tell that none is carrying the vehicle yet.
TutorialFocusEntity* UI_Tutorial_Panel::FocusOfForkliftCarrying(const AppData::Entities::JunkVehicle* vehicle) const {
    if (vehicle != nullptr) {
        for (auto* entity : _tutorialState->FocusEntities) {
            if (entity == nullptr || entity->Type != TutorialFocusItemType::Forklift) {
                continue;
            }
            const auto* forklift = entity->GetComponent<ForkliftBehavior>();
            const auto& data = forklift != nullptr ? forklift->Data() : nullptr;
            if (data == nullptr) {
                continue;
            }
            // A forklift can have other kinds of job or none at all; the cast gives null for both,
            // and the forklift is passed over.
            const auto job = std::dynamic_pointer_cast<AppData::Entities::ForkLiftJunkVehicleJob>(data->Job.Value());
            if (job != nullptr && job->JunkVehicle.get() == vehicle) {
                return entity;
            }
        }
    }
    return nullptr;
}

} // namespace App
