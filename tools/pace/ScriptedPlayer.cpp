/*
 * Plays a headless game without a human, deciding from the stage's state objects and acting
 * through screen taps and drags, while it records how the run progresses in simulated time. Play
 * repeats a round of decisions, and its panel helpers turn each decision into presses on buttons
 * or on the yard. Waits and taps end in Observe, which follows the game to a newly loaded stage
 * and takes the minute samples that are due. Purchases and income are read from changes in the
 * stage's money rather than from the taps, so those made in the tutorial count too. Summary then
 * reduces the samples and events to the pace figures.
 */
#include "tools/pace/ScriptedPlayer.h"

#include "game/frame/GameUserInterfaceType.h"
#include "game/frame/ManageUI.h"
#include "game/frame/ManagementClickAreaBehavior.h"
#include "game/frame/UIState.h"
#include "game/guided/missions/UI_Mission_Item.h"
#include "game/guided/missions/UI_Missions_Panel.h"
#include "game/guided/rewards/UIDailyRewardButton.h"
#include "game/guided/rewards/UIDailyRewardsPanel.h"
#include "game/guided/tutorial/UI_Tutorial_Panel.h"
#include "game/model/assets/StageSO.h"
#include "game/model/configs/PartsShopConfig.h"
#include "game/model/places/IScrapVehicleView.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/UpgradeSO.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/model/vehicles/VehiclePart.h"
#include "game/rules/StageState.h"
#include "game/rules/barnfind/BarnFindState.h"
#include "game/rules/customers/CustomerState.h"
#include "game/rules/customers/ScrapVehicleState.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/marketplace/MarketplaceState.h"
#include "game/rules/partsshop/PartsShopState.h"
#include "game/rules/rewards/RewardsState.h"
#include "game/rules/tutorial/TutorialState.h"
#include "game/save/StageSwitch.h"
#include "game/screens/barnfind/BarnFindButtonComponent.h"
#include "game/screens/barnfind/BarnFindUI.h"
#include "game/screens/marketplace/JunkBuyUI.h"
#include "game/screens/marketplace/MarketplaceUI.h"
#include "game/screens/stages/StageItemComponent.h"
#include "game/screens/stages/StageSelectionUI.h"
#include "game/screens/statistics/DepartmentItemUI.h"
#include "game/screens/upgrades/UpgradeItemDetailUI.h"
#include "game/screens/upgrades/UpgradeItemUI.h"
#include "game/screens/vehicle/JunkVehicleDetailUI.h"
#include "game/screens/vehicle/JunkVehiclePartUI.h"
#include "game/world/CameraControlComponent.h"

#include "engine/camera/Camera.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/time/TimeSpan.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"

#include <algorithm>
#include <cmath>

namespace App::pace {

namespace {

using Type = GameUserInterfaceType;

// How far in from the screen's edges a world point must be to be tapped: the heads-up bars cover the
// top and the bottom.
constexpr float SideMargin = 120.0f;
constexpr float TopMargin = 420.0f;
constexpr float BottomMargin = 420.0f;
// The seconds a panel takes to slide in or out.
constexpr double SlideWait = 0.6;
// These three intervals are tested once per round of Play, so the real gap is the interval plus
// whatever remains of the round in which it runs out.
constexpr double MissionsEverySeconds = 30.0;
constexpr double StagesEverySeconds = 60.0;
constexpr double ReserveEverySeconds = 20.0;
// Parts the player keeps on the parts department's picking queue at most.
constexpr int MaxPicking = 2;
// A car is tapped on its body, not on the ground it stands on.
constexpr float CarMiddleHeight = 1.0f;
// An upgrade the taps could not buy is tried again after this long.
constexpr double FailurePauseSeconds = 120.0;
// A tap that does nothing visible never costs more than this many tries a round.
constexpr int MaxBuysPerRound = 8;

// Tells whether a button could react to a tap, with the null test first so callers can pass unset
// fields. It does not look at where the button is: one scrolled out of its list still passes,
// which is why callers also ask IsTouchable or scroll to it.
bool Usable(const engine::ui::Button* button) {
    return button != nullptr && button->Object().ActiveInHierarchy() && button->IsInteractable();
}

// Collects the components of one type from every root of the UI scene, those on inactive objects
// included. That lets the policy read rows, tiles and cards of closed panels before it spends time
// opening them. The result is empty when there is no UI scene.
template <class T>
std::vector<T*> AllInScene(const scenario::UiDriver& driver) {
    std::vector<T*> found;
    engine::core::Scene* scene = driver.UIScene();
    if (scene == nullptr) {
        return found;
    }
    for (std::size_t i = 0; i < scene->RootCount(); ++i) {
        std::vector<T*> some;
        // Each root fills a fresh list that is then appended, so the result does not depend on
        // whether the call clears the vector it is given.
        scene->GetRoot(i).GetComponentsInChildren<T>(true, some);
        found.insert(found.end(), some.begin(), some.end());
    }
    return found;
}

} // namespace

ScriptedPlayer::ScriptedPlayer(scenario::HeadlessGame& game)
    : _game(game)
    , _driver(game) {
    // The start time has to be set before Observe runs, because the minute samples are placed by
    // the time elapsed since it.
    _start = _game.Driver().Now();
    Observe();
}

ScriptedPlayer::~ScriptedPlayer() = default;

double ScriptedPlayer::Elapsed() const {
    return _game.Driver().Now() - _start;
}

// Attaches the player to the current stage's container and subscribes to its money and customers.
// It does nothing when that container is already bound, when there is none, or while a switch is
// in progress, so it is cheap to call often. In those cases the previous binding stays in place.
void ScriptedPlayer::Bind() {
    engine::di::Container* stage = _game.StageContext();
    if (stage == _bound || stage == nullptr || _game.Host().Project().Resolve<StageSwitch>().IsSwitching()) {
        return;
    }
    _bound = stage;
    _stage = stage->Resolve<StageState>().CurrentStage.Name;
    // Forgets the old stage's balance before subscribing. Otherwise going from 5000 in one stage
    // to 100 in the next would be noted as 4900 spent.
    _lastMoney.reset();
    // Turns balance changes into figures: the first value seen is just the baseline, a rise adds
    // to _earned, and a fall is noted as a purchase. Going 500, 620, 600 earns 120 and then notes
    // "spent 20". Falls of about a cent or less move the baseline without an event, so rounding
    // noise is not taken for a purchase.
    _moneySub = stage->Resolve<StageState>().Money.Subscribe([this](float money) {
        if (_lastMoney.has_value()) {
            if (money > *_lastMoney) {
                _earned += money - *_lastMoney;
            } else if (money < *_lastMoney - 0.01f) {
                Note("spent " + std::to_string(static_cast<int>(std::lround(*_lastMoney - money))), true);
            }
        }
        _lastMoney = money;
    });
    // A customer counts as served when removed from the stage's list, whatever the reason for the
    // removal. The counter is not reset on a new stage, so the figure runs over the whole play.
    _customersSub = stage->Resolve<Customers::CustomerState>().Customers.ObserveRemove().Subscribe(
        [this](const auto&) { ++_customersServed; });
}

// Binds first so that samples read the current stage, then records each whole minute that has been
// reached. If 125 seconds have passed and minute 1 is next, minutes 1 and 2 are recorded and 3
// stays due. The tiny tolerance keeps a sum of time steps that lands just under a minute from
// delaying its sample.
void ScriptedPlayer::Observe() {
    Bind();
    const double elapsed = Elapsed();
    while (_nextMinute * 60.0 <= elapsed + 1e-9) {
        Record(_nextMinute++);
    }
}

// Takes one sample of the run. Income is the growth of _earned since the previous sample, so
// spending does not lower it; when two samples are taken in one catch-up, the first gets all the
// income and the second gets zero. With no stage bound, money, gems, stars and cars keep the
// defaults of PaceSample.
void ScriptedPlayer::Record(int minute) {
    PaceSample sample;
    sample.Minute = minute;
    sample.Stage = _stage;
    sample.IncomePerMinute = _earned - _earnedAtLastSample;
    _earnedAtLastSample = _earned;
    sample.CustomersServed = _customersServed;
    if (engine::di::Container* stage = _bound) {
        sample.Money = stage->Resolve<StageState>().Money.Value();
        sample.Gems = stage->Resolve<Rewards::RewardsState>().Gems.Value();
        sample.Stars = stage->Resolve<Upgrades::UpgradeState>().StageStarsRx.Value();
        sample.CarsInYard = stage->Resolve<Junkyard::JunkyardState>().JunkVehiclesInYard.Count();
    }
    // Whether the next stage can be played shows on its card's button without opening the panel.
    if (!_nextStageOpen.has_value() && NextPlayableCard() != nullptr) {
        _nextStageOpen = minute;
    }
    _timeline.push_back(sample);
}

// Runs the game on in steps of at most one second, so 2.5 seconds become 1, 1 and 0.5. Observing
// after each step keeps a sample within about a second of its minute and notices a stage change
// early. Zero or negative time does nothing.
void ScriptedPlayer::Wait(double seconds) {
    // The device's clock keeps pace with the game, as a phone's would.
    while (seconds > 0.0) {
        const double step = std::min(seconds, 1.0);
        _game.RunSeconds(step);
        _game.DeviceClock().Advance(engine::time::TimeSpan::FromSeconds(step));
        seconds -= step;
        Observe();
    }
}

// Logs an event whose prefix decides how Summary counts it: "bought: " as a purchase, "collected:
// " as a collection. Only the money subscription passes true for a purchase. Code that wants to
// name what was bought adds its own event without either prefix, or the same purchase would count
// twice.
void ScriptedPlayer::Note(const std::string& what, bool purchase) {
    const double minute = Elapsed() / 60.0;
    if (purchase && !_firstPurchase.has_value()) {
        _firstPurchase = minute;
    }
    _events.push_back({minute, (purchase ? "bought: " : "collected: ") + what});
}

// Binds first, so that after a stage switch the answer comes from the new stage's tutorial state.
// With no stage bound the answer is false.
bool ScriptedPlayer::TutorialRunning() {
    Bind();
    return _bound != nullptr && _bound->Resolve<Tutorial::TutorialState>().TutorialEnabled.Value();
}

// Makes at most one move: the skip button if the tutorial waits for it, otherwise the point the
// hand shows. False means there was nothing to do or the tap failed, and PlayTutorial then lets a
// little time pass before asking again.
bool ScriptedPlayer::PlayTutorialMove() {
    auto* panel = _driver.Get<UI_Tutorial_Panel>("RootCanvas/TutorialPanel");
    if (panel == nullptr || !panel->Running()) {
        return false;
    }
    if (panel->WaitingForSkip() && panel->SkipTutorialButton != nullptr) {
        return static_cast<bool>(_driver.Tap(panel->SkipTutorialButton->Object()));
    }
    if (panel->HandShown()) {
        // Let the hand finish its glide, then tap the point it shows.
        Wait(0.7);
        // The game ran on during the wait, so the hand may be gone and its target out of date. The
        // target is therefore read only after this second check.
        if (!panel->HandShown()) {
            return false;
        }
        const glm::vec3 at = panel->HandTarget();
        // Presses the bare screen point, since the hand gives a position and not an object. The
        // single frame that follows lets the game handle the touch before the state is observed.
        _driver.Press({at.x, at.y});
        _driver.Release({at.x, at.y});
        _game.RunFrames(1);
        Observe();
        return true;
    }
    return false;
}

// Plays moves until the tutorial is over or the budget in seconds is used up, and returns whether
// it is over. The end minute is stored the first time only, so a tutorial on a later stage does
// not overwrite it.
bool ScriptedPlayer::PlayTutorial(double budgetSeconds) {
    const double end = Elapsed() + budgetSeconds;
    while (Elapsed() < end) {
        if (!TutorialRunning()) {
            if (!_tutorialEnd.has_value()) {
                _tutorialEnd = Elapsed() / 60.0;
                // Let the overlay go and the heads-up bar come back.
                Wait(1.5);
            }
            return true;
        }
        if (!PlayTutorialMove()) {
            Wait(0.25);
        }
    }
    return !TutorialRunning();
}

// Runs rounds of the policy for the given simulated seconds. The end is checked between rounds and
// a round is not cut short, so the call can overrun a little. A running tutorial takes precedence
// and gets the remaining time as its budget; the normal policy resumes once it is over. Within a
// round, rewards are collected before money is spent, and cars are bought before upgrades.
void ScriptedPlayer::Play(double seconds) {
    const double end = Elapsed() + seconds;
    while (Elapsed() < end) {
        Bind();
        if (TutorialRunning()) {
            PlayTutorial(end - Elapsed());
            continue;
        }
        // Covers a run in which no tutorial was running when the policy first got its turn: the
        // end is then that moment. Summary needs a value here to start looking for minutes without
        // income.
        if (!_tutorialEnd.has_value()) {
            _tutorialEnd = Elapsed() / 60.0;
        }
        ClaimDailyReward();
        AcceptBarnFind();
        TapScrapTrucks();
        if (Elapsed() - _lastMissions >= MissionsEverySeconds) {
            // The time is stored before the work, so the interval runs from start to start and an
            // attempt that finds nothing also waits for the next turn.
            _lastMissions = Elapsed();
            CollectMissions();
        }
        FillYard();
        BuyUpgrades();
        if (Elapsed() - _lastReserve >= ReserveEverySeconds) {
            _lastReserve = Elapsed();
            ReserveParts();
        }
        if (Elapsed() - _lastStages >= StagesEverySeconds) {
            _lastStages = Elapsed();
            TrySwitchStage();
        }
        CloseAll();
        Wait(DecisionSeconds);
    }
}

// ---- panels -------------------------------------------------------------------------------------

ManageUI* ScriptedPlayer::PanelOf(Type type) const {
    if (_bound == nullptr) {
        return nullptr;
    }
    for (ManageUI* panel : _bound->Resolve<UIState>().ManageUI) {
        if (panel != nullptr && panel->Type == type) {
            return panel;
        }
    }
    return nullptr;
}

// True says that the tap was delivered, not that the game did what was wanted. Callers that need
// certainty look at the state afterwards, as BuyUpgrade does with the level.
bool ScriptedPlayer::TapObject(engine::core::SceneObject& object) {
    const bool tapped = static_cast<bool>(_driver.Tap(object));
    Observe();
    return tapped;
}

void ScriptedPlayer::CloseAll() {
    if (_bound == nullptr) {
        return;
    }
    bool closed = false;
    for (ManageUI* panel : _bound->Resolve<UIState>().ManageUI) {
        if (panel != nullptr && panel->IsShown() && panel->CloseButton != nullptr &&
            panel->CloseButton->Object().ActiveInHierarchy()) {
            // The tap stands left of the "or" on purpose. With the operands swapped, the first
            // success would short-circuit the rest and leave further open panels unclosed.
            closed = TapObject(panel->CloseButton->Object()) || closed;
        }
    }
    if (closed) {
        Wait(SlideWait);
    }
}

// Taps the heads-up button registered for a panel type. False covers a type with no such button as
// well as one that is hidden or disabled at the moment.
bool ScriptedPlayer::TapHeadsUp(Type type) {
    if (_bound == nullptr) {
        return false;
    }
    TargetItemUI* item = nullptr;
    if (!_bound->Resolve<UIState>().TargetItems.TryGetValue(type, item) || item == nullptr ||
        !Usable(item->SelectButton)) {
        return false;
    }
    return TapObject(item->SelectButton->Object());
}

// Brings a panel up the way a player can reach it, and returns it only once it is really shown. It
// tries the heads-up button, then the department's row on the statistics screen, then the area in
// the yard, waiting for the slide after each tap. A panel that is already shown is returned at
// once with nothing else closed. Null means that no way worked.
ManageUI* ScriptedPlayer::Open(Type type) {
    ManageUI* panel = PanelOf(type);
    if (panel == nullptr) {
        return nullptr;
    }
    if (panel->IsShown()) {
        return panel;
    }
    CloseAll();
    if (TapHeadsUp(type)) {
        Wait(SlideWait);
        if (panel->IsShown()) {
            return panel;
        }
    }
    // The statistics screen takes the player to its departments.
    if (ManageUI* statistics = PanelOf(Type::Management); statistics != nullptr) {
        std::vector<DepartmentItemUI*> rows;
        statistics->Object().GetComponentsInChildren<DepartmentItemUI>(true, rows);
        const auto row = std::find_if(rows.begin(), rows.end(), [type](const DepartmentItemUI* department) {
            return department->Type == type;
        });
        // The row is looked up before anything is tapped, so a type that has no department row
        // does not cost the time of opening the statistics screen.
        if (row != rows.end() && TapHeadsUp(Type::Management)) {
            Wait(SlideWait);
            if (statistics->IsShown() && Usable((*row)->GoButton) && TapObject((*row)->GoButton->Object())) {
                Wait(SlideWait);
                if (panel->IsShown()) {
                    return panel;
                }
            }
            CloseAll();
        }
    }
    // Else a tap on its area of the yard.
    const auto& areas = _bound->Resolve<UIState>().ManageClickAreas;
    const auto area = areas.find(type);
    if (area != areas.end() && area->second != nullptr && TapWorld(area->second->GetTransform().Position())) {
        Wait(SlideWait);
        if (panel->IsShown()) {
            return panel;
        }
    }
    return nullptr;
}

// Drags in twelve equal steps, so a 120 pixel drag moves 10 pixels at a time rather than jumping.
// Both ScrollIntoView and TapWorld rely on the list or the yard staying where the finger left it.
void ScriptedPlayer::SlowDrag(glm::vec2 from, glm::vec2 to) {
    _driver.Press(from);
    constexpr int Steps = 12;
    for (int step = 1; step <= Steps; ++step) {
        _driver.MoveTo(from + (to - from) * (static_cast<float>(step) / Steps));
    }
    // Held still at the end, so what was dragged keeps no swing.
    _driver.MoveTo(to);
    _driver.MoveTo(to);
    _driver.Release(to);
    Observe();
}

// Drags the list around an object until the object can be touched, for at most eight drags. It
// gives up at once when the object is in no scroll list or its position on screen cannot be told.
// The drags are vertical only.
bool ScriptedPlayer::ScrollIntoView(engine::core::SceneObject& object) {
    for (int tries = 0; tries < 8; ++tries) {
        if (_driver.IsTouchable(object)) {
            return true;
        }
        auto* list = object.GetComponentInParent<engine::ui::ScrollRect>();
        const auto at = _driver.ScreenPoint(object);
        const engine::core::RectTransform* viewport = list != nullptr ? list->Viewport() : nullptr;
        const auto centre = viewport != nullptr ? _driver.ScreenPoint(viewport->Object()) : std::nullopt;
        if (!at.has_value() || !centre.has_value()) {
            return false;
        }
        // A drag inside the list; a short list takes several.
        const float most = viewport->WorldRect().Height() * 0.6f;
        // Moves the object towards the viewport's centre by at most 60 percent of the viewport's
        // height, so that the drag, centred on the viewport, starts and ends inside it. With a
        // height of 1000 and an object 900 below the centre, the first drag covers 600, from 300
        // below to 300 above, and the next one the remaining 300.
        const glm::vec2 delta{0.0f, std::clamp(centre->y - at->y, -most, most)};
        const glm::vec2 from = *centre - delta * 0.5f;
        const glm::vec2 to = *centre + delta * 0.5f;
        SlowDrag(from, to);
        Wait(0.5);
    }
    // The loop tests before each drag, so the result of the eighth drag is checked here.
    return static_cast<bool>(_driver.IsTouchable(object));
}

// Screen y grows upwards here, which is why the bottom margin is the lower bound and the top
// margin is taken off the height.
bool ScriptedPlayer::OnScreen(glm::vec2 at) const {
    return at.x >= SideMargin && at.x <= ScreenWidth - SideMargin && at.y >= BottomMargin &&
           at.y <= ScreenHeight - TopMargin;
}

// Closes the panels, drags the yard until the world point is clear of the margins, and taps there.
// True means that a tap was sent to that point, not that the intended object received it, so
// callers check the effect. False means there is no stage or camera, or the point did not come
// into reach in four tries.
bool ScriptedPlayer::TapWorld(const glm::vec3& position) {
    if (_bound == nullptr) {
        return false;
    }
    CloseAll();
    auto& camera = _bound->Resolve<CameraControlComponent>();
    if (camera.Camera == nullptr) {
        return false;
    }
    const glm::vec2 centre{ScreenWidth / 2.0f, ScreenHeight / 2.0f};
    for (int tries = 0; tries < 4; ++tries) {
        const glm::vec3 at = camera.Camera->WorldToScreenPoint(position);
        // A positive z means the point lies in front of the camera. Without that test a point
        // behind it could still project to coordinates inside the screen.
        if (at.z > 0.0f && OnScreen({at.x, at.y})) {
            _driver.Press({at.x, at.y});
            _driver.Release({at.x, at.y});
            _game.RunFrames(1);
            Observe();
            return true;
        }
        // Drag the yard under the finger so the point comes towards the middle.
        glm::vec2 delta = centre - glm::vec2(at.x, at.y);
        const float most = 700.0f;
        // Limits one drag to 700 pixels while keeping its direction: a point 1400 pixels from the
        // centre gives a delta scaled by one half. The next try projects the point again, so the
        // remaining distance is measured and not assumed.
        if (glm::length(delta) > most) {
            delta *= most / glm::length(delta);
        }
        const glm::vec2 from = centre - delta * 0.5f;
        const glm::vec2 to = centre + delta * 0.5f;
        SlowDrag(from, to);
        Wait(1.0);
    }
    return false;
}

// ---- the policy ---------------------------------------------------------------------------------

void ScriptedPlayer::ClaimDailyReward() {
    auto buttons = AllInScene<UIDailyRewardButton>(_driver);
    for (UIDailyRewardButton* button : buttons) {
        if (!button->HasReward()) {
            continue;
        }
        UIDailyRewardsPanel* panel = button->OpenPanel();
        if (panel == nullptr || !panel->IsShown()) {
            CloseAll();
            if (!Usable(button->SelectButton) || !TapObject(button->SelectButton->Object())) {
                continue;
            }
            Wait(SlideWait);
            panel = button->OpenPanel();
        }
        if (panel == nullptr) {
            continue;
        }
        // The claim buttons fade in.
        for (int waited = 0; waited < 8 && !Usable(panel->ClaimDoubleButton) && !Usable(panel->ClaimButton);
             ++waited) {
            Wait(0.5);
        }
        // The wait above ends after about four seconds even if neither button became usable, so
        // the chosen one is tested again before the tap.
        engine::ui::Button* claim =
            Usable(panel->ClaimDoubleButton) ? panel->ClaimDoubleButton : panel->ClaimButton;
        if (Usable(claim) && TapObject(claim->Object())) {
            Note("daily reward", false);
            Wait(1.0);
        }
        CloseAll();
    }
}

// Accepts a waiting offer, but only when the yard has an available spot. While the offer's panel
// is open, its upgrades are bought first, because BuyUpgrades can be limited to that one panel.
void ScriptedPlayer::AcceptBarnFind() {
    if (_bound == nullptr) {
        return;
    }
    auto& yard = _bound->Resolve<Junkyard::JunkyardState>();
    if (yard.YardAvailableSpots.Empty() || !_bound->Resolve<BarnFind::BarnFindState>().HasOpenBarnFind()) {
        return;
    }
    // The button shows only while an offer waits for the player's answer.
    for (BarnFindButtonComponent* button : AllInScene<BarnFindButtonComponent>(_driver)) {
        if (!Usable(button->SelectButton)) {
            continue;
        }
        CloseAll();
        if (!TapObject(button->SelectButton->Object())) {
            continue;
        }
        Wait(SlideWait);
        // Its upgrades are reachable only while an offer waits.
        if (ManageUI* panel = PanelOf(Type::BarnFind); panel != nullptr && panel->IsShown()) {
            BuyUpgrades(panel);
        }
        for (BarnFindUI* screen : AllInScene<BarnFindUI>(_driver)) {
            // If the accept button is not usable, it may sit on the offer tab, so that tab is
            // tapped and the button tested again right after.
            if (!Usable(screen->AcceptButton) && screen->NewOfferTab != nullptr &&
                screen->NewOfferTab->Object().ActiveInHierarchy()) {
                TapObject(screen->NewOfferTab->Object());
            }
            if (Usable(screen->AcceptButton) && TapObject(screen->AcceptButton->Object())) {
                Note("barn find", false);
            }
        }
        CloseAll();
    }
}

// Taps the scrap trucks that have arrived and are not yet collected. They are gathered in a list
// of their own first, because each tap runs the game on and the stage's list may change meanwhile.
void ScriptedPlayer::TapScrapTrucks() {
    if (_bound == nullptr) {
        return;
    }
    auto& trucks = _bound->Resolve<Customers::ScrapVehicleState>().ScrapTrucks;
    std::vector<AppData::Entities::IScrapVehicleView*> waiting;
    for (AppData::Entities::IScrapVehicleView* truck : trucks) {
        if (truck != nullptr && truck->ScrapVehicle() != nullptr && truck->TravelCompleted() &&
            !truck->Collected()) {
            waiting.push_back(truck);
        }
    }
    for (AppData::Entities::IScrapVehicleView* truck : waiting) {
        if (TapWorld(truck->ViewTransform().Position())) {
            Wait(0.2);
            // The collection is noted only if the truck reports it after the tap, since TapWorld
            // cannot tell what was hit.
            if (truck->Collected()) {
                Note("scrap truck", false);
            }
        }
        CloseAll();
    }
}

void ScriptedPlayer::CollectMissions() {
    auto* panel = static_cast<UI_Missions_Panel*>(nullptr);
    for (UI_Missions_Panel* found : AllInScene<UI_Missions_Panel>(_driver)) {
        panel = found;
    }
    if (panel == nullptr) {
        return;
    }
    // Looks at the container's own active flag, not at the whole hierarchy, so it can answer while
    // the panel is still closed. That spares opening the panel when no mission has a reward.
    const auto collectable = [panel] {
        for (UI_Mission_Item* row : panel->MissionItems()) {
            if (row->CollectButtonContainer != nullptr && row->CollectButtonContainer->ActiveSelf()) {
                return true;
            }
        }
        return false;
    };
    if (!collectable()) {
        return;
    }
    if (Open(Type::Missions) == nullptr) {
        return;
    }
    // Collects one mission per pass and then starts over with the current rows, as collecting may
    // change them. It stops when nothing is left, when no collect button can be touched, or after
    // eight passes.
    for (int round = 0; round < MaxBuysPerRound && collectable(); ++round) {
        bool tapped = false;
        for (UI_Mission_Item* row : panel->MissionItems()) {
            if (Usable(row->CollectButton) && _driver.IsTouchable(row->CollectButton->Object())) {
                if (TapObject(row->CollectButton->Object())) {
                    Note("mission", false);
                    tapped = true;
                    Wait(1.0);
                    break;
                }
            }
        }
        if (!tapped) {
            break;
        }
    }
    CloseAll();
}

// Subtracts the cars that are bought but still on their way from the open spots: three spots with
// two cars awaited leave one. The result can drop below zero, so callers compare with zero instead
// of testing for equality. A stage must be bound, here and in the two methods below.
int ScriptedPlayer::FreeYardSpots() const {
    auto& yard = _bound->Resolve<Junkyard::JunkyardState>();
    auto& market = _bound->Resolve<Marketplace::MarketplaceState>();
    return yard.YardAvailableSpots.Count() - static_cast<int>(market.VehiclesAwaitingYard().size());
}

std::optional<float> ScriptedPlayer::CheapestOffer() const {
    std::optional<float> cheapest;
    for (const auto& offer : _bound->Resolve<Marketplace::MarketplaceState>().JunkBuyList) {
        // For the first offer value_or supplies its own cost, so it is compared with itself and
        // becomes the minimum. An empty market leaves the result without a value.
        cheapest = std::min(cheapest.value_or(offer->Cost), offer->Cost);
    }
    return cheapest;
}

// Works out what upgrades may cost right now. With 1000 in hand, a free spot, a cheapest car at
// 300 and a next stage in reach at 5000, the result is -4300, and no upgrade with a price fits.
// With the yard full and no stage in reach it is the whole 1000.
float ScriptedPlayer::SpendableMoney() {
    const float money = _bound->Resolve<StageState>().Money.Value();
    // A free spot keeps the price of the cheapest car aside: cars are where the money comes from.
    float held = FreeYardSpots() > 0 ? CheapestOffer().value_or(0.0f) : 0.0f;
    // Once the stage has the stars the next stage asks for, its price is saved up rather than spent.
    if (const AppData::StageSO* next = NextStageInReach()) {
        held += next->Cost;
    }
    return money - held;
}

// Lists the stages that follow the current one, relying on the selection screen holding its cards
// in stage order. Cards without a stage are skipped, and the list is empty when the current stage
// is the last or is not found.
std::vector<StageItemComponent*> ScriptedPlayer::CardsAfterCurrent() const {
    std::vector<StageItemComponent*> after;
    for (StageSelectionUI* selection : AllInScene<StageSelectionUI>(_driver)) {
        bool afterCurrent = false;
        for (StageItemComponent* card : selection->Cards()) {
            if (card->Stage() == nullptr) {
                continue;
            }
            if (card->Stage()->Name == _stage) {
                afterCurrent = true;
            } else if (afterCurrent) {
                after.push_back(card);
            }
        }
    }
    return after;
}

// Returns the following stage once the stars suffice, whether or not its price can be paid yet.
// That is what lets SpendableMoney save up for it; NextPlayableCard answers the different question
// of whether its button already works.
const AppData::StageSO* ScriptedPlayer::NextStageInReach() const {
    const auto after = CardsAfterCurrent();
    if (after.empty()) {
        return nullptr;
    }
    // Only the stage right after this one, and only one that can be played at all.
    const AppData::StageSO* stage = after.front()->Stage();
    const int stars = _bound->Resolve<Upgrades::UpgradeState>().StageStarsRx.Value();
    const bool playable = !stage->Placeholder && !stage->Scene.empty();
    return playable && stars >= stage->RequiredStars ? stage : nullptr;
}

// Buys the cheapest affordable cars while there are free spots. The state is checked before the
// marketplace is opened, so a full yard or too little money costs no time.
void ScriptedPlayer::FillYard() {
    if (_bound == nullptr) {
        return;
    }
    auto& market = _bound->Resolve<Marketplace::MarketplaceState>();
    auto& money = _bound->Resolve<StageState>().Money;
    if (FreeYardSpots() <= 0) {
        return;
    }
    // An empty market has no cheapest offer and passes this test on purpose, so that the refresh
    // button further down can be reached.
    if (const auto cheapest = CheapestOffer(); cheapest.has_value() && *cheapest > money.Value()) {
        return;
    }
    auto* open = Open(Type::Marketplace);
    if (open == nullptr) {
        return;
    }
    MarketplaceUI* screen = open->Object().GetComponentInChildren<MarketplaceUI>(true);
    if (screen == nullptr) {
        return;
    }
    if (market.JunkBuyList.Empty() && Usable(screen->RefreshButton)) {
        TapObject(screen->RefreshButton->Object());
    }
    // The cheapest row is chosen afresh each pass against the live balance, because every purchase
    // changes money, free spots and perhaps the rows. Rows still loading are passed over.
    for (int round = 0; round < MaxBuysPerRound && FreeYardSpots() > 0; ++round) {
        JunkBuyUI* best = nullptr;
        for (JunkBuyUI* row : screen->BuyList()) {
            if (row->JunkVehicle() != nullptr && !row->IsLoading() && Usable(row->BuyButton) &&
                row->JunkVehicle()->Cost <= money.Value() &&
                (best == nullptr || row->JunkVehicle()->Cost < best->JunkVehicle()->Cost)) {
                best = row;
            }
        }
        if (best == nullptr || !_driver.IsTouchable(best->BuyButton->Object())) {
            break;
        }
        // The name is copied before the tap, as the row may show another car or none once this one
        // is sold.
        const std::string name = best->JunkVehicle()->DisplayName;
        if (!TapObject(best->BuyButton->Object())) {
            break;
        }
        _events.push_back({Elapsed() / 60.0, "car: " + name});
    }
}

// Buys the cheapest available upgrade that fits the budget, up to eight times, working out the
// budget anew after each purchase. With a panel given, the search is limited to that panel and the
// pause after failures is ignored, because the panel may not be reachable later.
void ScriptedPlayer::BuyUpgrades(ManageUI* only) {
    if (_bound == nullptr) {
        return;
    }
    // An upgrade that failed at second 300 is left out until second 420. This keeps the loop from
    // picking the same cheapest one again and lets the next cheapest have its turn.
    const auto failedLately = [this](const void* upgrade) {
        return std::any_of(_failed.begin(), _failed.end(), [&](const auto& failure) {
            return failure.first == upgrade && Elapsed() - failure.second < FailurePauseSeconds;
        });
    };
    for (int round = 0; round < MaxBuysPerRound; ++round) {
        const float budget = SpendableMoney();
        UpgradeItemDetailUI* bestPanel = nullptr;
        AppData::Upgrades::EntityUpgrade* best = nullptr;
        for (UpgradeItemDetailUI* detail : AllInScene<UpgradeItemDetailUI>(_driver)) {
            if (only != nullptr && detail->Object().GetComponentInParent<ManageUI>() != only) {
                continue;
            }
            for (const auto& asset : detail->UpgradeGroup()) {
                UpgradeItemUI* tile = detail->Item(asset->Name);
                AppData::Upgrades::EntityUpgrade* upgrade = tile != nullptr ? tile->Data : nullptr;
                if (upgrade == nullptr || !upgrade->IsUpgradeAvailable() || upgrade->IsPurchasedMaxLevels() ||
                    !upgrade->DependencyError().empty() || upgrade->UpgradeCost() > budget ||
                    (only == nullptr && failedLately(upgrade))) {
                    continue;
                }
                if (best == nullptr || upgrade->UpgradeCost() < best->UpgradeCost()) {
                    best = upgrade;
                    bestPanel = detail;
                }
            }
        }
        if (best == nullptr) {
            return;
        }
        if (!BuyUpgrade(*bestPanel, *best)) {
            _failed.emplace_back(best, Elapsed());
        }
    }
}

// Opens the panel that owns the upgrade, shows the right tab, selects the tile and taps the
// upgrade button. It returns true only if the level changed, so a tap that did nothing is reported
// as a failure and the caller can pause that upgrade.
bool ScriptedPlayer::BuyUpgrade(UpgradeItemDetailUI& panel, AppData::Upgrades::EntityUpgrade& upgrade) {
    ManageUI* owner = panel.Object().GetComponentInParent<ManageUI>();
    if (owner == nullptr || Open(owner->Type) == nullptr) {
        return false;
    }
    // A panel with tabs shows its upgrades on one of them.
    if (!panel.Object().ActiveInHierarchy()) {
        std::vector<engine::ui::Toggle*> tabs;
        // Passing false leaves out inactive toggles, which could not be tapped anyway. The first
        // one with "Upgrade" in its object name that takes the tap is used.
        owner->Object().GetComponentsInChildren<engine::ui::Toggle>(false, tabs);
        for (engine::ui::Toggle* tab : tabs) {
            if (tab->Object().Name().find("Upgrade") != std::string::npos && TapObject(tab->Object())) {
                break;
            }
        }
    }
    UpgradeItemUI* tile = panel.Item(upgrade.Name);
    if (panel.SelectedItem() != &upgrade) {
        if (tile == nullptr || tile->SelectItemButton == nullptr) {
            return false;
        }
        if (!ScrollIntoView(tile->SelectItemButton->Object())) {
            return false;
        }
        if (!TapObject(tile->SelectItemButton->Object())) {
            return false;
        }
    }
    // The level is read before the chain below, whose order matters: selection and reach are
    // tested first, then the button is tapped, and only then is the level compared. Going from 2
    // to 3 logs the upgrade with a 3.
    const int level = upgrade.CurrentLevel().Value();
    if (panel.SelectedItem() != &upgrade || !Usable(panel.UpgradeButton) ||
        !_driver.IsTouchable(panel.UpgradeButton->Object()) || !TapObject(panel.UpgradeButton->Object()) ||
        upgrade.CurrentLevel().Value() == level) {
        return false;
    }
    _events.push_back({Elapsed() / 60.0, "upgrade: " + upgrade.Name + " " + std::to_string(level + 1)});
    return true;
}

// Lists each upgrade as a comma-separated row: owning panel, name, current level, number of
// levels, rounded cost and what blocks it. Commas in the blocking text become semicolons so that
// it stays one column, and an unblocked upgrade ends in an empty column. Nothing is opened or
// tapped for this.
std::vector<std::string> ScriptedPlayer::UpgradeOffers() {
    std::vector<std::string> rows;
    for (UpgradeItemDetailUI* detail : AllInScene<UpgradeItemDetailUI>(_driver)) {
        const ManageUI* owner = detail->Object().GetComponentInParent<ManageUI>();
        for (const auto& asset : detail->UpgradeGroup()) {
            const UpgradeItemUI* tile = detail->Item(asset->Name);
            const AppData::Upgrades::EntityUpgrade* upgrade = tile != nullptr ? tile->Data : nullptr;
            if (upgrade == nullptr) {
                continue;
            }
            std::string blocked = upgrade->DependencyError();
            std::replace(blocked.begin(), blocked.end(), ',', ';');
            rows.push_back((owner != nullptr ? owner->Object().Name() : std::string("?")) + "," +
                           upgrade->Name + "," + std::to_string(upgrade->CurrentLevel().Value()) + "," +
                           std::to_string(upgrade->Levels) + "," +
                           std::to_string(static_cast<long long>(std::llround(upgrade->UpgradeCost()))) +
                           "," + blocked);
        }
    }
    return rows;
}

// Reserves one part per call, and only while storage has room and fewer than MaxPicking parts are
// being picked. It finds the car with the most valuable part, taps it in the yard and then chooses
// a row on the panel that opens.
void ScriptedPlayer::ReserveParts() {
    if (_bound == nullptr) {
        return;
    }
    auto& shop = _bound->Resolve<PartsShop::PartsShopState>();
    auto& yard = _bound->Resolve<Junkyard::JunkyardState>();
    // A car shows its parts once the parts department is built.
    if (_bound->Resolve<AppData::Configs::PartsShopConfig>().PartsDepartmentLevel.Value() <= 0 ||
        !shop.CanAddStorageItem.Value() || shop.PickingParts.Count() >= MaxPicking ||
        yard.JunkVehiclesInYard.Empty()) {
        return;
    }
    // The car holding the most valuable part no one has taken yet.
    const AppData::Entities::JunkVehicle* best = nullptr;
    // Starting at zero with a strict comparison leaves out parts without value, and of two equal
    // parts the first one found wins.
    float bestValue = 0.0f;
    for (const auto& vehicle : yard.JunkVehiclesInYard) {
        if (vehicle == nullptr || vehicle->BehaviorTransform == nullptr) {
            continue;
        }
        for (const auto& part : vehicle->AvailableParts()) {
            if (part != nullptr && part->Value > bestValue) {
                bestValue = part->Value;
                best = vehicle.get();
            }
        }
    }
    if (best == nullptr ||
        !TapWorld(best->BehaviorTransform->Position() + glm::vec3(0.0f, CarMiddleHeight, 0.0f))) {
        return;
    }
    Wait(SlideWait);
    auto* panel = static_cast<JunkVehicleDetailUI*>(PanelOf(Type::JunkVehicle));
    if (panel != nullptr && panel->IsShown()) {
        // The choice is made again from the rows shown, leaving out reserved and taken parts. The
        // panel may list other parts than the search found, for example if the tap landed on a
        // neighbouring car.
        JunkVehiclePartUI* pick = nullptr;
        for (JunkVehiclePartUI* row : panel->Rows()) {
            if (row->Part != nullptr && !row->IsReserved() && !row->Part->TakenByPlayer.Value() &&
                Usable(row->Button) && (pick == nullptr || row->Part->Value > pick->Part->Value)) {
                pick = row;
            }
        }
        // The reservation is noted only if the part counts as taken after the tap, so the
        // condition's order is part of its meaning.
        if (pick != nullptr && _driver.IsTouchable(pick->Button->Object()) &&
            TapObject(pick->Button->Object()) && pick->Part->TakenByPlayer.Value()) {
            Note("reserved " + pick->Part->Name, false);
        }
    }
    CloseAll();
}

// Tests the button's own interactable flag instead of Usable, because the stage panel is normally
// closed when this is asked and Usable would then fail. It considers all later stages, not just
// the next one.
StageItemComponent* ScriptedPlayer::NextPlayableCard() const {
    for (StageItemComponent* card : CardsAfterCurrent()) {
        if (card->PlayStageButton != nullptr && card->PlayStageButton->Interactable()) {
            return card;
        }
    }
    return nullptr;
}

// Moves to the next playable stage if there is one. The closed panel's cards are checked first, so
// that it is opened only with a prospect of switching.
void ScriptedPlayer::TrySwitchStage() {
    if (NextPlayableCard() == nullptr) {
        return;
    }
    ManageUI* panel = Open(Type::StageSelection);
    if (panel == nullptr) {
        return;
    }
    // Asked again because opening the panel took game time, in which the state of the cards may
    // have changed.
    StageItemComponent* playable = NextPlayableCard();
    if (!_nextStageOpen.has_value() && playable != nullptr) {
        _nextStageOpen = static_cast<int>(Elapsed() / 60.0);
    }
    if (playable == nullptr || !Usable(playable->PlayStageButton) ||
        !ScrollIntoView(playable->PlayStageButton->Object())) {
        CloseAll();
        return;
    }
    // The new stage asks the time server again: it answers with the time the game has reached.
    if (_game.Transport().Scripted() == 0) {
        _game.Transport().EnqueueSuccess({{"date", scenario::ServerNow.AddSeconds(Elapsed()).ToHttpDate()}});
    }
    // Copied before the tap, since the card belongs to the stage that is about to be left.
    const std::string target = playable->Stage()->Name;
    if (!TapObject(playable->PlayStageButton->Object())) {
        CloseAll();
        return;
    }
    // Waits first for the switch and then for the new stage to start. Observing in between binds
    // the player to the new container and updates _stage, which the comparison below depends on.
    _game.RunUntilSwitched(30.0);
    Observe();
    _game.RunUntilStarted(30.0);
    Observe();
    // Only an arrival at the intended stage is recorded. A later switch overwrites the minute,
    // which is cut to whole minutes: second 754 gives 12.
    if (_stage == target) {
        _nextStageSwitch = static_cast<int>(Elapsed() / 60.0);
        _events.push_back({Elapsed() / 60.0, "stage: " + target});
    }
}

// ---- the summary --------------------------------------------------------------------------------

PaceSummary ScriptedPlayer::Summary() const {
    PaceSummary summary;
    summary.FirstPurchaseMinute = _firstPurchase;
    summary.TutorialEndMinute = _tutorialEnd;
    summary.NextStageOpenMinute = _nextStageOpen;
    summary.NextStageSwitchMinute = _nextStageSwitch;
    int zeroRun = 0;
    for (const PaceSample& sample : _timeline) {
        // Leaves out samples up to a minute after the tutorial's end, because their income still
        // covers part of it. With an end at 3.4, minute 4 is skipped and 5 is the first to count.
        // Incomes of 0, 0, 50, 0 then give a longest run of 2.
        if (_tutorialEnd.has_value() && sample.Minute > *_tutorialEnd + 1.0) {
            zeroRun = sample.IncomePerMinute <= 0.0 ? zeroRun + 1 : 0;
            summary.LongestZeroIncomeMinutes = std::max(summary.LongestZeroIncomeMinutes, zeroRun);
        }
        // Stores the first minute at which each star count was reached. A jump from one star to
        // three between two samples gives stars two and three the same minute.
        for (int star = 1; star <= 5; ++star) {
            if (sample.Stars >= star && !summary.StarMinutes[star - 1].has_value()) {
                summary.StarMinutes[star - 1] = sample.Minute;
            }
        }
    }
    // Purchases come from the money's falls, which the tutorial's buys count in too.
    std::vector<double> moments;
    for (const PaceEvent& event : _events) {
        // A result of 0 from rfind with start 0 means that the text begins with the prefix. Events
        // for cars, upgrades and stages match neither prefix and are not counted.
        if (event.What.rfind("bought: ", 0) == 0) {
            ++summary.Purchases;
            moments.push_back(event.Minute);
        } else if (event.What.rfind("collected: ", 0) == 0) {
            ++summary.Collections;
            moments.push_back(event.Minute);
        }
    }
    std::sort(moments.begin(), moments.end());
    if (!moments.empty()) {
        // Adds the present as a last moment so that an idle stretch at the end counts: events at 2
        // and 5 with the run now at 20 give 15. The time before the first event is not included,
        // and without events the figure keeps its default.
        moments.push_back(Elapsed() / 60.0);
        for (std::size_t i = 1; i < moments.size(); ++i) {
            summary.LongestIdleMinutes = std::max(summary.LongestIdleMinutes, moments[i] - moments[i - 1]);
        }
    }
    return summary;
}

} // namespace App::pace
