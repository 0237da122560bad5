/*
 * Reveals the daily reward button once rewards can be collected, and owns the one panel it opens.
 * Three conditions are combined into a readiness check; when they hold, the button shows and
 * starts watching the daily and offline rewards, opening the panel when one is waiting.
 * ShowDailyRewards spawns the panel, lists it in the UI state and sends the command for it.
 * Closing only sets a flag, and the next Update, or the next attempt to open, returns the panel to
 * its pool.
 */
#include "game/guided/rewards/UIDailyRewardButton.h"

#include "game/frame/UIState.h"
#include "game/frame/time/GameTimeManager.h"
#include "game/records/SaveState.h"
#include "game/rules/rewards/RewardsState.h"
#include "game/rules/tutorial/TutorialState.h"
#include "game/shared/SceneLoadMessage.h"

#include "engine/core/SceneObject.h"
#include "engine/mediator/Mediator.h"
#include "engine/rx/MessageBus.h"
#include "engine/rx/Operators.h"
#include "engine/ui/Button.h"

#include <algorithm>
#include <array>

namespace App {

void UIDailyRewardButton::Init(engine::mediator::Mediator& mediator, UIState& uiState,
                               Tutorial::TutorialState& tutorialState, Rewards::RewardsState& rewardsState,
                               Save::SaveState& saveState, GameTimeManager& gameTimeManager,
                               UIDailyRewardsPanel::Pool* dailyRewardsPool, engine::rx::MessageBus& bus) {
    _mediator = &mediator;
    _uiState = &uiState;
    _tutorialState = &tutorialState;
    _rewardsState = &rewardsState;
    _saveState = &saveState;
    _gameTimeManager = &gameTimeManager;
    _dailyRewardsPool = dailyRewardsPool;
    // Hidden before the subscriptions below, since the combined one may reveal the button as soon
    // as it is made.
    Object().SetActive(false);

    if (SelectButton != nullptr) {
        SelectButton->OnClick.AddListener([this] { ShowDailyRewards(); });
    }
    _sceneDisposable.Add(
        engine::rx::CombineLatest(saveState.CanCollectDailyReward, tutorialState.TutorialEnabled,
                                  gameTimeManager.IsOnInternetTime,
                                  [](bool canCollect, bool tutorial, bool internetTime) {
                                      return std::array<bool, 3>{canCollect, tutorial, internetTime};
                                  })
            .Subscribe([this](const std::array<bool, 3>& state) { OnReadinessChanged(state[0], state[1], state[2]); }));
    _sceneDisposable.Add(bus.Receive<Quillaret::Common::SceneLoadMessage>().Subscribe(
        [this](const Quillaret::Common::SceneLoadMessage&) {
            _dailySubscription.Dispose();
            _offlineSubscription.Dispose();
            _sceneDisposable.Dispose();
        }));
}

void UIDailyRewardButton::OnReadinessChanged(bool canCollect, bool tutorial, bool internetTime) {
    // All three have to agree: collectable, on internet time and no tutorial running. A later
    // change to not ready returns here without hiding a button already shown; hiding it is left to
    // UpdateActive.
    if (!canCollect || !internetTime || tutorial) {
        return;
    }
    _revealed = true;
    Object().SetActive(true);
    // With today's reward already taken the button is still shown, but the panel no longer opens
    // by itself.
    if (_saveState->CollectedDailyReward.Value()) {
        return;
    }
    // Both deliver at once: with a reward waiting the panel opens as the button shows.
    _dailySubscription = _rewardsState->CurrentDailyReward.Subscribe(
        [this](const std::shared_ptr<AppData::Entities::DailyReward>&) {
            // The value may also change to null, for instance when a reward is cleared, so the
            // panel opens only if one of the two is present. If both are waiting, the second call
            // finds the panel open and does nothing.
            if (HasReward()) {
                ShowDailyRewards();
            }
        });
    _offlineSubscription = _rewardsState->CurrentOfflineReward.Subscribe(
        [this](const std::shared_ptr<AppData::Entities::OfflineEarningsReward>&) {
            if (HasReward()) {
                ShowDailyRewards();
            }
        });
}

bool UIDailyRewardButton::HasReward() const {
    return _rewardsState != nullptr && (_rewardsState->CurrentDailyReward.Value() != nullptr ||
                                        _rewardsState->CurrentOfflineReward.Value() != nullptr);
}

void UIDailyRewardButton::UpdateActive() {
    const bool tutorial = _tutorialState != nullptr && _tutorialState->TutorialEnabled.Value();
    // Uses the remembered reveal, so the button comes back after a tutorial without going through
    // the readiness check again.
    Object().SetActive(_revealed && !tutorial);
}

void UIDailyRewardButton::ShowDailyRewards() {
    // A panel closed moments ago may still be waiting for Update. It is returned first, or the
    // check below would take it for an open one and ignore the tap.
    if (_panelClosed) {
        ReturnPanel();
    }
    if (_dailyRewardsUI != nullptr || _dailyRewardsPool == nullptr) {
        return;
    }
    _disposable.Clear();
    _dailyRewardsUI = &_dailyRewardsPool->Spawn();
    // Listed before the command is sent, so the panel can already be found in the UI state when
    // the command is handled.
    _uiState->ManageUI.push_back(_dailyRewardsUI);
    _disposable.Add(_dailyRewardsUI->Deactivated.Subscribe([this](const engine::rx::Unit&) {
        // Only noted here: returning the panel clears the subscription that is delivering this
        // very call and despawns the panel while it is still deactivating. Updates are switched on
        // just for the frame that finishes the job.
        _panelClosed = true;
        SetWantsUpdate(true);
    }));
    _cmd.Type = Type;
    _cmd.Position = glm::vec3(0.0f);
    _cmd.Zoom = Zoom;
    _mediator->Send(_cmd);
}

void UIDailyRewardButton::Update(const engine::core::FrameTime&) {
    if (_panelClosed) {
        ReturnPanel();
    }
}

void UIDailyRewardButton::ReturnPanel() {
    _panelClosed = false;
    SetWantsUpdate(false);
    UIDailyRewardsPanel* panel = _dailyRewardsUI;
    if (panel == nullptr) {
        return;
    }
    // The pointer and the subscription are dropped before Despawn, so a deactivation raised by the
    // despawn is not taken for another close.
    _dailyRewardsUI = nullptr;
    _disposable.Clear();
    auto& panels = _uiState->ManageUI;
    // The UI state holds a plain pointer, so it is removed before the panel goes back to the pool
    // and can be reused.
    panels.erase(std::remove(panels.begin(), panels.end(), panel), panels.end());
    _dailyRewardsPool->Despawn(*panel);
}

} // namespace App
