// The forty steps of the tutorial, in play order. Each sets its dialog once and ends with exactly one
// EndSequence, which moves on to the next step's sequence.

#include "game/guided/tutorial/UI_Tutorial_Panel.h"

#include "game/frame/ManageUI.h"
#include "game/frame/UIState.h"
#include "game/model/assets/TutorialSO.h"
#include "game/model/jobs/ForkLift.h"
#include "game/model/jobs/TowTruck.h"
#include "game/model/jobs/TowTruckJob.h"
#include "game/model/places/BarnFindAD.h"
#include "game/model/places/BarnFindType.h"
#include "game/rules/barnfind/AddBarnFindHandler.h"
#include "game/rules/barnfind/BarnFindState.h"
#include "game/rules/tutorial/TutorialFocusEntity.h"
#include "game/rules/tutorial/TutorialState.h"
#include "game/screens/marketplace/JunkBuyUI.h"
#include "game/world/CameraControlComponent.h"
#include "game/world/forklift/ForkliftBehavior.h"
#include "game/world/input/CameraTutorialRules.h"
#include "game/world/towtruck/TowTruckBehavior.h"

#include "engine/async/Scheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Log.h"
#include "engine/mediator/Mediator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace App {

using engine::async::Task;

namespace {

// Pauses in seconds, shared between steps, so changing one alters the pace of several of them.
constexpr double ShortSeconds = 0.25;
constexpr double PauseSeconds = 1.0;
constexpr double SlowSeconds = 3.0;
constexpr double WatchSeconds = 5.0;
constexpr float DiscussZoom = 20.0f;

// Turns a missing scene reference into a TutorialAborted that names it, such as "the tutorial's
// barn-find button is missing". The steps call it before their EndSequence, so a missing target
// leaves the step without moving the sequence on.
template <class T>
T& Require(T* target, const char* what) {
    if (target == nullptr) {
        throw TutorialAborted(std::string("the tutorial's ") + what + " is missing");
    }
    return *target;
}

} // namespace

// The order of this table is the play order. StepCount has to match the number of entries: too
// small a count does not compile, but too large a one compiles and leaves null pointers at the
// end.
const UI_Tutorial_Panel::StepFn UI_Tutorial_Panel::Steps[StepCount] = {
    &UI_Tutorial_Panel::Tutorial_Intro,
    &UI_Tutorial_Panel::Tutorial_OldCarDialog,
    &UI_Tutorial_Panel::Tutorial_BarnFind,
    &UI_Tutorial_Panel::Tutorial_BarnFindPresentDialog,
    &UI_Tutorial_Panel::Tutorial_SelectBarnFind,
    &UI_Tutorial_Panel::Tutorial_AcceptBarnFind,
    &UI_Tutorial_Panel::Tutorial_DiscussBarnFind,
    &UI_Tutorial_Panel::Tutorial_DiscussAdvertising,
    &UI_Tutorial_Panel::Tutorial_SelectNewspaper,
    &UI_Tutorial_Panel::Tutorial_UpgradeNewspaper,
    &UI_Tutorial_Panel::Tutorial_WaitForCustomers,
    &UI_Tutorial_Panel::Tutorial_StartGetMoreCars,
    &UI_Tutorial_Panel::Tutorial_ServiceAreaSelect,
    &UI_Tutorial_Panel::Tutorial_ServiceAreaUpgrade,
    &UI_Tutorial_Panel::Tutorial_TowTruckSelect,
    &UI_Tutorial_Panel::Tutorial_TowTruckUpgrade,
    &UI_Tutorial_Panel::Tutorial_ForkliftSelect,
    &UI_Tutorial_Panel::Tutorial_ForkliftUpgrade,
    &UI_Tutorial_Panel::Tutorial_Marketplace,
    &UI_Tutorial_Panel::Tutorial_MarketplaceTabSelect,
    &UI_Tutorial_Panel::Tutorial_MarketplaceRefresh,
    &UI_Tutorial_Panel::Tutorial_MarketplaceSlow,
    &UI_Tutorial_Panel::Tutorial_MarketplaceUpgradeTabSelect,
    &UI_Tutorial_Panel::Tutorial_MarketplaceComputerSelect,
    &UI_Tutorial_Panel::Tutorial_MarketplaceComputerUpgrade,
    &UI_Tutorial_Panel::Tutorial_MarketplaceMonitorSelect,
    &UI_Tutorial_Panel::Tutorial_MarketplaceMonitorUpgrade,
    &UI_Tutorial_Panel::Tutorial_MarketplaceTabSelectAgain,
    &UI_Tutorial_Panel::Tutorial_MarketplaceSelectRefreshAgain,
    &UI_Tutorial_Panel::Tutorial_MarketplaceSelectStillSlow,
    &UI_Tutorial_Panel::Tutorial_MarketplaceLoadingCompleted,
    &UI_Tutorial_Panel::Tutorial_MarketplaceBuy,
    &UI_Tutorial_Panel::Tutorial_MarketplaceTowTruck,
    &UI_Tutorial_Panel::Tutorial_MarketplaceTowTruckWait,
    &UI_Tutorial_Panel::Tutorial_MarketplaceMoveAround,
    &UI_Tutorial_Panel::Tutorial_MarketplaceTowTruckArrived,
    &UI_Tutorial_Panel::Tutorial_YardStart,
    &UI_Tutorial_Panel::Tutorial_YardUpgrade,
    &UI_Tutorial_Panel::Tutorial_YardCompleted,
    &UI_Tutorial_Panel::Tutorial_End,
};

// ---- The first barn find ----------------------------------------------------------------------------

Task<> UI_Tutorial_Panel::Tutorial_Intro() {
    // The plain dialog step, repeated below under other names: set the text, wait for the player
    // to skip it, move on.
    SetDialogText();
    co_await PlayerSkip();
    EndSequence(true);
}

Task<> UI_Tutorial_Panel::Tutorial_OldCarDialog() {
    SetDialogText();
    co_await PlayerSkip();
    // Sent only once the dialog is skipped; two steps later Tutorial_BarnFindPresentDialog starts
    // waiting for an available offer.
    _mediator->Send(BarnFind::Commands::AddBarnFindCommand{});
    EndSequence(true);
    // This wait comes after EndSequence, so the coroutine lives on for 5 seconds after the
    // sequence has moved on. EndSequence does not mark the end of the step's code.
    co_await Delay(WatchSeconds);
}

Task<> UI_Tutorial_Panel::Tutorial_BarnFind() {
    SetDialogText();
    // With no focus entity the camera target is left unchanged and the step still lasts its 5
    // seconds.
    if (_tutorialState->FocusEntities.Count() > 0) {
        _rules->CameraFollowItem.OnNext(_tutorialState->FocusEntities[0]);
    }
    co_await Delay(WatchSeconds);
    EndSequence(false);
}

Task<> UI_Tutorial_Panel::Tutorial_BarnFindPresentDialog() {
    SetDialogText();
    // Reads the live list at each call instead of a copy, so an offer added or made available
    // during the wait is noticed. Null entries are passed over.
    const auto available = [this] {
        for (const auto& offer : _barnFindState->BarnFinds) {
            if (offer != nullptr && offer->State.Value() == AppData::Entities::BarnFindType::Available) {
                return true;
            }
        }
        return false;
    };
    // Running out of time aborts here, unlike the waits on the truck and forklift further down,
    // because the next steps need an offer to select and accept.
    if (!co_await WaitUntil(available, BarnFindWaitSeconds)) {
        throw TutorialAborted("the first barn find never arrived");
    }
    EndSequence(false);
}

Task<> UI_Tutorial_Panel::Tutorial_SelectBarnFind() {
    SetDialogText();
    co_await WaitClick(Require(_barnFindSelectButton, "barn-find button"));
    // The steps that call WaitClick or WaitToggle directly follow it with DisableHand, while those
    // built on the Tap helpers leave that call out.
    DisableHand();
    EndSequence(false);
}

Task<> UI_Tutorial_Panel::Tutorial_AcceptBarnFind() {
    SetDialogText();
    co_await Delay(PauseSeconds);
    // The member is read after the pause, so a button assigned during that second is still found.
    co_await WaitClick(Require(_barnFindAcceptButton, "barn-find accept button"));
    DisableHand();
    EndSequence(true);
}

Task<> UI_Tutorial_Panel::Tutorial_DiscussBarnFind() {
    SetDialogText();
    // Without a junk vehicle to look at, the camera stays put and the dialog is shown all the
    // same.
    if (auto* vehicle = FirstFocus(TutorialFocusItemType::JunkVehicle)) {
        _camComponent->FocusOnPosition(vehicle->FollowedTransform().Position(), DiscussZoom);
    }
    co_await PlayerSkip();
    EndSequence(true);
}

// ---- Advertising ------------------------------------------------------------------------------------

Task<> UI_Tutorial_Panel::Tutorial_DiscussAdvertising() {
    SetDialogText();
    co_await TapAreaAsync(Require(_advertisingClick, "advertising area"));
    EndSequence(true);
}

Task<> UI_Tutorial_Panel::Tutorial_SelectNewspaper() {
    SetDialogText();
    // The item to tap comes from FirstUpgradeName(), not from a name written in the step; the tow
    // truck, forklift, computer and monitor steps select theirs in the same way.
    co_await TapUpgradeItemAsync(Require(_advertisingUI, "advertising panel"), FirstUpgradeName());
    EndSequence(true);
}

Task<> UI_Tutorial_Panel::Tutorial_UpgradeNewspaper() {
    SetDialogText();
    // Buys in the panel where the step before selected an item, so the two steps have to stay next
    // to each other and name the same panel.
    co_await TapBuyUpgradeAsync(Require(_advertisingUI, "advertising panel"));
    EndSequence(true);
}

Task<> UI_Tutorial_Panel::Tutorial_WaitForCustomers() {
    SetDialogText();
    co_await PlayerSkip();
    EndSequence(true);
}

Task<> UI_Tutorial_Panel::Tutorial_StartGetMoreCars() {
    SetDialogText();
    co_await PlayerSkip();
    EndSequence(true);
}

// ---- The service area -------------------------------------------------------------------------------

Task<> UI_Tutorial_Panel::Tutorial_ServiceAreaSelect() {
    SetDialogText();
    co_await TapAreaAsync(Require(_serviceAreaClick, "service area"));
    EndSequence(true);
}

Task<> UI_Tutorial_Panel::Tutorial_ServiceAreaUpgrade() {
    SetDialogText();
    // The purchase follows directly on the tap that opens the area, with no selecting step in
    // between as there is for the tow truck and the forklift.
    co_await TapBuyUpgradeAsync(Require(_serviceAreaUI, "service-area panel"));
    EndSequence(true);
}

Task<> UI_Tutorial_Panel::Tutorial_TowTruckSelect() {
    SetDialogText();
    co_await TapUpgradeItemAsync(Require(_serviceAreaUI, "service-area panel"), FirstUpgradeName());
    EndSequence(true);
}

Task<> UI_Tutorial_Panel::Tutorial_TowTruckUpgrade() {
    SetDialogText();
    co_await TapBuyUpgradeAsync(Require(_serviceAreaUI, "service-area panel"));
    EndSequence(true);
}

Task<> UI_Tutorial_Panel::Tutorial_ForkliftSelect() {
    SetDialogText();
    co_await TapUpgradeItemAsync(Require(_serviceAreaUI, "service-area panel"), FirstUpgradeName());
    EndSequence(true);
}

Task<> UI_Tutorial_Panel::Tutorial_ForkliftUpgrade() {
    SetDialogText();
    auto& panel = Require(_serviceAreaUI, "service-area panel");
    co_await TapBuyUpgradeAsync(panel);
    co_await Delay(ShortSeconds);
    // This is the last step to use the service-area panel, so it closes it, a quarter of a second
    // after the purchase. The earlier steps leave it open because the next one taps in it again.
    panel.Show(false);
    EndSequence(true);
}

// ---- The marketplace --------------------------------------------------------------------------------

Task<> UI_Tutorial_Panel::Tutorial_Marketplace() {
    auto& button = Require(_marketplaceButton, "marketplace button");
    // Has to come before the wait, which needs a button the player can press;
    // Tutorial_MarketplaceBuy hides it again.
    button.Object().SetActive(true);
    SetDialogText();
    co_await WaitClick(button);
    DisableHand();
    EndSequence(false);
}

// Waits for the tab called tabName to be toggled. A missing panel aborts the tutorial, but a
// missing tab only turns the step into a plain dialog that the player skips. It calls EndSequence
// itself, so the steps that use it just await it; a second call there would move the sequence on
// twice.
Task<> UI_Tutorial_Panel::TabStep(std::string_view tabName, bool pauseFirst) {
    SetDialogText();
    if (pauseFirst) {
        co_await Delay(PauseSeconds);
    }
    auto& panel = Require(_marketplaceUI, "marketplace panel");
    if (auto* tab = GetUITab(panel, tabName)) {
        co_await WaitToggle(*tab);
        DisableHand();
    } else {
        co_await PlayerSkip();
    }
    EndSequence(true);
}

Task<> UI_Tutorial_Panel::Tutorial_MarketplaceTabSelect() {
    // The one visit that pauses first: it directly follows the click on the marketplace button,
    // whereas the later tab steps start with the panel already in use.
    co_await TabStep("Marketplace", true);
}

// Shared by both refresh steps and, like TabStep, ends the sequence on their behalf.
Task<> UI_Tutorial_Panel::RefreshStep() {
    SetDialogText();
    co_await WaitClick(Require(_marketplaceRefreshButton, "marketplace refresh button"));
    DisableHand();
    EndSequence(true);
}

Task<> UI_Tutorial_Panel::Tutorial_MarketplaceRefresh() {
    co_await RefreshStep();
}

Task<> UI_Tutorial_Panel::Tutorial_MarketplaceSlow() {
    SetDialogText();
    co_await PlayerSkip();
    EndSequence(true);
}

Task<> UI_Tutorial_Panel::Tutorial_MarketplaceUpgradeTabSelect() {
    co_await TabStep("Upgrades", false);
}

Task<> UI_Tutorial_Panel::Tutorial_MarketplaceComputerSelect() {
    SetDialogText();
    co_await TapUpgradeItemAsync(Require(_marketplaceUI, "marketplace panel"), FirstUpgradeName());
    EndSequence(true);
}

Task<> UI_Tutorial_Panel::Tutorial_MarketplaceComputerUpgrade() {
    SetDialogText();
    co_await TapBuyUpgradeAsync(Require(_marketplaceUI, "marketplace panel"));
    EndSequence(true);
}

Task<> UI_Tutorial_Panel::Tutorial_MarketplaceMonitorSelect() {
    SetDialogText();
    co_await TapUpgradeItemAsync(Require(_marketplaceUI, "marketplace panel"), FirstUpgradeName());
    EndSequence(true);
}

Task<> UI_Tutorial_Panel::Tutorial_MarketplaceMonitorUpgrade() {
    SetDialogText();
    co_await TapBuyUpgradeAsync(Require(_marketplaceUI, "marketplace panel"));
    EndSequence(true);
}

Task<> UI_Tutorial_Panel::Tutorial_MarketplaceTabSelectAgain() {
    co_await TabStep("Marketplace", false);
}

Task<> UI_Tutorial_Panel::Tutorial_MarketplaceSelectRefreshAgain() {
    co_await RefreshStep();
}

Task<> UI_Tutorial_Panel::Tutorial_MarketplaceSelectStillSlow() {
    // The text is set only after 3 seconds, and 3 more pass once it is skipped, so the step takes
    // at least 6 seconds on top of the player's reading time.
    co_await Delay(SlowSeconds);
    SetDialogText();
    co_await PlayerSkip();
    co_await Delay(SlowSeconds);
    EndSequence(true);
}

Task<> UI_Tutorial_Panel::Tutorial_MarketplaceLoadingCompleted() {
    SetDialogText();
    std::vector<JunkBuyUI*> rows;
    Require(_marketplaceUI, "marketplace panel").Object().GetComponentsInChildren(false, rows);
    for (auto* row : rows) {
        // Rows that are inactive or have finished loading are left as they are. The list is
        // gathered once, before the skip, so a row created while the player reads is not touched.
        if (row->IsActiveAndEnabled() && row->IsLoading()) {
            row->SetVisible(true);
        }
    }
    co_await PlayerSkip();
    EndSequence(true);
}

Task<> UI_Tutorial_Panel::Tutorial_MarketplaceBuy() {
    SetDialogText();
    auto& panel = Require(_marketplaceUI, "marketplace panel");
    // The first offer of the list as sorted on screen, and its buy button.
    JunkBuyUI* row = nullptr;
    // Gathers the rows anew at each check, since the list may be empty at first or its front row
    // may lack a buy button. The check that succeeds leaves `row` pointing at the offer used
    // below, which is why it is captured by reference.
    const auto firstRow = [&] {
        std::vector<JunkBuyUI*> rows;
        panel.Object().GetComponentsInChildren(false, rows);
        row = rows.empty() ? nullptr : rows.front();
        return row != nullptr && row->BuyButton != nullptr;
    };
    // Giving up has to end the step here, because the code below dereferences `row` and its
    // button.
    if (!co_await WaitUntil(firstRow, TargetTimeoutSeconds)) {
        throw TutorialAborted("the marketplace lists no offer to buy");
    }
    // Taken before the click is awaited; the tow-truck steps later find their truck and forklift
    // by this vehicle.
    _boughtVehicle = row->JunkVehicle();
    // The listener holds a share of the flag, so the flag stays valid for as long as the lambda
    // exists, even if this coroutine's frame goes first.
    auto bought = std::make_shared<bool>(false);
    const auto listener = row->BuyClickedEvent.AddListener([bought] { *bought = true; });
    co_await WaitClick(*row->BuyButton);
    row->BuyClickedEvent.RemoveListener(listener);
    DisableHand();
    co_await Delay(ShortSeconds);
    panel.Show(false);
    if (_marketplaceButton != nullptr) {
        _marketplaceButton->Object().SetActive(false);
    }
    // If BuyClickedEvent has not fired by now there is no vehicle to follow, and the later steps
    // run with a null one. Tutorial_MarketplaceTowTruckArrived then accepts any forklift job on
    // the first forklift.
    if (!*bought) {
        _boughtVehicle = nullptr;
    }
    EndSequence(true);
}

// ---- The tow truck and the forklift -----------------------------------------------------------------

Task<> UI_Tutorial_Panel::Tutorial_MarketplaceTowTruck() {
    SetDialogText();
    // If no truck is found yet the camera keeps its target; the step takes 5 seconds either way.
    if (auto* truck = FocusOfTowTruckCarrying(_boughtVehicle.get())) {
        _rules->CameraFollowItem.OnNext(truck);
    }
    co_await Delay(WatchSeconds);
    EndSequence(true);
}

Task<> UI_Tutorial_Panel::Tutorial_MarketplaceTowTruckWait() {
    SetDialogText();
    co_await Delay(WatchSeconds);
    EndSequence(true);
}

Task<> UI_Tutorial_Panel::Tutorial_MarketplaceMoveAround() {
    SetDialogText();
    co_await Delay(WatchSeconds);
    // Both are switched off so the player can move around, and Tutorial_MarketplaceTowTruckArrived
    // switches them on again after its truck wait. The two pairs of calls belong together.
    ShowTutorial(false);
    EnableTutorial(false);
    EndSequence(true);
}

// Follows the truck that fetches the bought vehicle (else the first truck) until it is nearly back,
// then the forklift that unloads it. Each wait on the world gives up after WorldWaitSeconds and the
// step goes on, so a truck or forklift that never gets there cannot hold the tutorial.
Task<> UI_Tutorial_Panel::Tutorial_MarketplaceTowTruckArrived() {
    // The lambdas below use this plain pointer across several waits, so _boughtVehicle has to keep
    // its value until the step ends.
    const AppData::Entities::JunkVehicle* vehicle = _boughtVehicle.get();
    TutorialFocusEntity* truckFocus = FocusOfTowTruckCarrying(vehicle);
    // Panning is let through only while the truck is awaited; it is blocked again below whether
    // the truck came or the time ran out.
    _rules->IgnoreWorldPanning = false;
    const auto truckNearlyBack = [this, &truckFocus, vehicle] {
        // The truck carrying the vehicle may only take the job now.
        if (vehicle != nullptr) {
            truckFocus = FocusOfTowTruckCarrying(vehicle);
        }
        // Any link from focus to behaviour, data and job may be absent, for instance before the
        // truck has taken a job, and then counts as not nearly back.
        const auto* truck = truckFocus != nullptr ? truckFocus->GetComponent<TowTruckBehavior>() : nullptr;
        const auto& data = truck != nullptr ? truck->Data() : nullptr;
        const auto& job = data != nullptr ? data->Job : nullptr;
        // Strictly greater: progress equal to the threshold keeps the wait going.
        return job != nullptr && job->Progress().Value() > TowTruckProgressThreshold;
    };
    if (!co_await WaitUntil(truckNearlyBack, WorldWaitSeconds)) {
        engine::io::Log::Warning("Tutorial: the tow truck did not come back in time; going on");
    }
    _rules->IgnoreWorldPanning = true;
    // The player may have opened panels while the tutorial was off, so they are closed before the
    // overlay comes back.
    for (auto* panel : _uiState->ManageUI) {
        if (panel != nullptr) {
            panel->Show(false);
        }
    }
    SetDialogText();
    ShowTutorial(true);
    EnableTutorial(true);
    // The predicate updates truckFocus through its reference, so this is the result of the last
    // check, or null if no truck carries the vehicle.
    if (truckFocus != nullptr) {
        _rules->CameraFollowItem.OnNext(truckFocus);
    }

    TutorialFocusEntity* forkliftFocus = nullptr;
    const auto forkliftBusy = [this, &forkliftFocus, vehicle] {
        forkliftFocus = FocusOfForkliftCarrying(vehicle);
        if (forkliftFocus != nullptr) {
            return true;
        }
        // Without a forklift on the vehicle's job yet, the first forklift with any job will do once
        // the vehicle is not the one awaited.
        auto* first = FirstFocus(TutorialFocusItemType::Forklift);
        const auto* forklift = first != nullptr ? first->GetComponent<ForkliftBehavior>() : nullptr;
        const auto& data = forklift != nullptr ? forklift->Data() : nullptr;
        // With a bought vehicle this fallback never applies: the wait lasts until a forklift
        // carries that vehicle or the time runs out, even if the first forklift is busy with
        // another job.
        if (vehicle == nullptr && data != nullptr && data->Job.Value() != nullptr) {
            forkliftFocus = first;
            return true;
        }
        return false;
    };
    if (co_await WaitUntil(forkliftBusy, WorldWaitSeconds) && forkliftFocus != nullptr) {
        _rules->CameraFollowItem.OnNext(forkliftFocus);
        const auto* forklift = forkliftFocus->GetComponent<ForkliftBehavior>();
        // Missing behaviour or data counts as idle, so the wait then ends at once instead of using
        // up its whole time.
        const auto idle = [forklift] {
            const auto& data = forklift != nullptr ? forklift->Data() : nullptr;
            return data == nullptr || data->IsIdle;
        };
        if (!co_await WaitUntil(idle, WorldWaitSeconds)) {
            engine::io::Log::Warning("Tutorial: the forklift did not finish in time; going on");
        }
    } else {
        engine::io::Log::Warning("Tutorial: no forklift took the vehicle in time; going on");
    }
    // Reached after success and after either forklift timeout, so the camera is not left following
    // a truck or forklift when the yard steps begin.
    _rules->CameraFollowItem.OnNext(nullptr);
    EndSequence(true);
}

// ---- The yard ---------------------------------------------------------------------------------------

Task<> UI_Tutorial_Panel::Tutorial_YardStart() {
    SetDialogText();
    co_await PlayerSkip();
    EndSequence(true);
}

Task<> UI_Tutorial_Panel::Tutorial_YardUpgrade() {
    SetDialogText();
    // Opening the yard and buying in it make up one step here, where the service area takes two.
    // The panel is looked up after the pause and closed after the purchase, since only plain
    // dialogs follow.
    co_await TapAreaAsync(Require(_yardClick, "yard area"));
    co_await Delay(PauseSeconds);
    auto& panel = Require(_yardUI, "yard panel");
    co_await TapBuyUpgradeAsync(panel);
    co_await Delay(ShortSeconds);
    panel.Show(false);
    EndSequence(true);
}

Task<> UI_Tutorial_Panel::Tutorial_YardCompleted() {
    SetDialogText();
    co_await PlayerSkip();
    EndSequence(true);
}

Task<> UI_Tutorial_Panel::Tutorial_End() {
    SetDialogText();
    co_await PlayerSkip();
    // Ends like the other steps, although the table holds no further entry after this one.
    EndSequence(true);
}

} // namespace App
