/*
 * Drives the panel from observable state: Init stores the services, builds the day tiles and
 * subscribes, and from then on a change to the daily reward, the offline earnings or the collected
 * flag recomputes which sections show. HasDailyReward and HasOfflineReward are the shared tests
 * behind visibility, button state and payout. A press on a claim button runs GiveReward, which
 * multiplies the reward, sends it through the mediator and passes it to the popup if the command
 * succeeds. Spawn resets the footer and plays the entrance.
 */
#include "game/guided/rewards/UIDailyRewardsPanel.h"

#include "game/frame/time/GameTimeManager.h"
#include "game/guided/rewards/IRewardClaimedPopup.h"
#include "game/model/progress/DailyReward.h"
#include "game/model/progress/OfflineEarningsReward.h"
#include "game/model/progress/Reward.h"
#include "game/records/SaveState.h"
#include "game/rules/rewards/GiveRewardHandler.h"
#include "game/rules/rewards/RewardsState.h"
#include "game/shared/Consts.h"
#include "game/shared/IFeatureLogger.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/mediator/Mediator.h"
#include "engine/text/Format.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"


namespace App {

using AppData::Entities::DailyReward;
using AppData::Entities::OfflineEarningsReward;
using AppData::Entities::Reward;

namespace {

// Sections the panel does not have may be left null and are skipped.
void SetActive(engine::ui::CanvasGroup* group, bool active) {
    if (group != nullptr) {
        group->Object().SetActive(active);
    }
}

} // namespace

// InitUI comes last because it spawns tiles, subscribes and installs callbacks that use the
// pointers stored above. Call Init once per panel: it adds click listeners without removing
// earlier ones, so a second call would make one press run GiveReward twice.
void UIDailyRewardsPanel::Init(Quillaret::Common::IFeatureLogger& logger, engine::mediator::Mediator& mediator,
                               Rewards::RewardsState& rewardsState, GameTimeManager& gameTimeManager,
                               Save::SaveState& saveState, engine::tween::TweenManager& tweens,
                               UIDayRewardItem::Pool& dayRewardItemPool, IRewardClaimedPopup* rewardClaimedPopup) {
    _logger = &logger;
    _mediator = &mediator;
    _rewardsState = &rewardsState;
    _gameTimeManager = &gameTimeManager;
    _saveState = &saveState;
    _tweens = &tweens;
    _dailyRewardItemPool = &dayRewardItemPool;
    _rewardClaimedPopup = rewardClaimedPopup;
    InitUI();
}

// A null _rewardsState means Init has not run; the test stops there, before it dereferences
// _saveState, which Init sets along with it.
bool UIDailyRewardsPanel::HasDailyReward() const {
    return _rewardsState != nullptr && _rewardsState->CurrentDailyReward.Value() != nullptr &&
           !_saveState->CollectedDailyReward.Value();
}

bool UIDailyRewardsPanel::HasOfflineReward() const {
    if (_rewardsState == nullptr) {
        return false;
    }
    const auto& offline = _rewardsState->CurrentOfflineReward.Value();
    // Tests the same collected flag as HasDailyReward, so once it is true both kinds of reward
    // stop being claimable together. A quantity of 0 counts as no earnings, which keeps the
    // count-up from running for nothing.
    return offline != nullptr && offline->Quantity > 0 && !_saveState->CollectedDailyReward.Value();
}

void UIDailyRewardsPanel::InitUI() {
    engine::core::Transform* tiles =
        RewardItemCanvasGroup != nullptr ? &RewardItemCanvasGroup->Object().GetTransform() : nullptr;
    // Each tile becomes the last sibling as it is added, so the tiles stand in the order of
    // Rewards(). Spawn adds none, so showing the panel again does not duplicate them.
    for (const auto& reward : _rewardsState->Rewards()) {
        UIDayRewardItem& tile = _dailyRewardItemPool->Spawn(reward);
        if (tiles != nullptr) {
            tile.GetTransform().SetParent(tiles, false);
            tile.GetTransform().SetAsLastSibling();
        }
    }
    InitClaimButtons();
    _subscriptions.Add(_rewardsState->CurrentDailyReward.Subscribe(
        [this](const std::shared_ptr<DailyReward>&) { UpdateContainersVisibility(); }));
    _subscriptions.Add(_rewardsState->CurrentOfflineReward.Subscribe(
        [this](const std::shared_ptr<OfflineEarningsReward>&) { UpdateOfflineEarnings(); }));
    // A claim closes the claim section at once, whatever else it changed.
    _subscriptions.Add(_saveState->CollectedDailyReward.Subscribe([this](bool) { UpdateContainersVisibility(); }));
    // The text follows the countdown whether or not a claim is waiting, so it is already current
    // when the claim is done.
    _subscriptions.Add(_gameTimeManager->TimeUntilNextReward.Subscribe([this](const engine::time::TimeSpan& span) {
        if (ComeBackText != nullptr) {
            ComeBackText->SetText(engine::text::Format("Come back in {0}h:{1}m:{2}s for more daily rewards!",
                                                       span.Hours(), span.Minutes(), span.Seconds()));
        }
    }));
}

void UIDailyRewardsPanel::InitClaimButtons() {
    if (ClaimButton != nullptr) {
        ClaimButton->OnClick.AddListener([this] { GiveReward(1); });
    }
    if (ClaimDoubleButton != nullptr) {
        ClaimDoubleButton->OnClick.AddListener([this] { GiveReward(2); });
    }
}

// Starts from a hidden footer and picks an entrance. With offline earnings the count-up runs first
// and fades the footer in when it completes, after CountSeconds. With a daily reward alone there
// is nothing to count, so the footer fades in at once. With neither it stays hidden.
void UIDailyRewardsPanel::Spawn() {
    HideClaimRewardContainer();
    AnimateOfflineReward();
    if (!HasOfflineReward() && HasDailyReward()) {
        FadeInClaimRewardContainer();
    }
}

// The come-back section and the footer are opposites: one is on exactly when the other is off.
// When the collected flag turns true, both tests give false, so the come-back section appears, the
// footer and offline sections go, and UpdateClaimButtons locks the buttons.
void UIDailyRewardsPanel::UpdateContainersVisibility() {
    const bool daily = HasDailyReward();
    const bool offline = HasOfflineReward();
    SetActive(TomorrowCanvasGroup, !daily && !offline);
    SetActive(FooterCanvasGroup, daily || offline);
    SetActive(OfflineRewardCanvasGroup, offline);
    UpdateClaimButtons();
}

void UIDailyRewardsPanel::UpdateClaimButtons() {
    const bool daily = HasDailyReward();
    const bool offline = HasOfflineReward();
    // The buttons stay in place, but they can only be pressed while there is something to claim.
    for (engine::ui::Button* button : {ClaimButton, ClaimDoubleButton}) {
        if (button != nullptr) {
            button->Object().SetActive(true);
            button->SetInteractable(daily || offline);
        }
    }
    // On a state change the footer starts to fade in at once, even with offline earnings; in Spawn
    // those hold it back until the count-up ends.
    if (daily || offline) {
        FadeInClaimRewardContainer();
    }
    if (offline) {
        AnimateOfflineReward();
    }
}

void UIDailyRewardsPanel::FadeInClaimRewardContainer() {
    if (FooterCanvasGroup != nullptr) {
        FooterCanvasGroup->Object().SetActive(true);
        if (_tweens != nullptr) {
            auto* footer = FooterCanvasGroup;
            // State changes can ask for this fade again while one is running; without the kill,
            // two tweens would write the same alpha. The local pointer lets the callbacks capture
            // the group itself instead of the panel.
            _tweens->Kill(footer);
            _tweens->Alpha(footer, [footer] { return footer->Alpha(); },
                           [footer](float alpha) { footer->SetAlpha(alpha); }, 1.0f, FadeSeconds);
        }
    }
    RebuildLayout();
}

void UIDailyRewardsPanel::HideClaimRewardContainer() {
    if (FooterCanvasGroup != nullptr) {
        if (_tweens != nullptr) {
            // The running fade has to stop before the reset, or its next step would overwrite the
            // 0 set below.
            _tweens->Kill(FooterCanvasGroup);
        }
        FooterCanvasGroup->SetAlpha(0.0f);
        FooterCanvasGroup->Object().SetActive(false);
    }
    RebuildLayout();
}

void UIDailyRewardsPanel::AnimateOfflineReward() {
    if (!HasOfflineReward()) {
        return;
    }
    if (Title != nullptr) {
        Title->SetText("Welcome Back!");
    }
    // Counts up to the quantity of the nested Reward, the object that a claim multiplies and pays,
    // while HasOfflineReward tests the quantity on the earnings entry itself.
    const float quantity = static_cast<float>(_rewardsState->CurrentOfflineReward.Value()->Reward->Quantity);
    if (_tweens == nullptr) {
        return;
    }
    // A repeated state change restarts the count from 0; the old one is dropped so that two counts
    // do not write the text in turn.
    _tweens->Kill(&_countTarget);
    _tweens
        ->Value(0.0f, quantity, CountSeconds,
                [this](float value) {
                    if (OfflineMoneyText != nullptr) {
                        OfflineMoneyText->SetText(engine::text::Format(
                            "{0} + {1:N0}", Consts::TextSprites::MONEY, value));
                    }
                })
        .SetEase(engine::tween::Ease::InOutCubic)
        .SetTarget(&_countTarget)
        .OnComplete([this] { FadeInClaimRewardContainer(); });
}

std::string UIDailyRewardsPanel::OfflineTimeLine(engine::time::TimeSpan t, float bigReward, float bigRewardHours,
                                                 float smallReward, float smallRewardHours) {
    std::string days;
    std::int64_t hours = 0;
    // Above one day, the hours are what remains beside the days; otherwise the total hours are cut
    // to a whole number and no days are printed. 26 hours 5 minutes gives "1 days 2h:5m:0s" and 90
    // minutes gives "1h:30m:0s". Exactly 24 hours is not above 1.0, so it gives "24h:0m:0s".
    if (t.TotalDays() > 1.0) {
        days = engine::text::Format("{0:N0} days ", t.Days());
        hours = t.Hours();
    } else {
        hours = static_cast<std::int64_t>(t.TotalHours());
    }
    std::string line = engine::text::Format("You have been away for {0}{1}h:{2:N0}m:{3:N0}s. {4}", days, hours,
                                            t.Minutes(), t.Seconds(), "\n");
    line += engine::text::Format("You earned offline manager income of {0} {1:N0} for {2:N0} hours.{3}",
                                 Consts::TextSprites::MONEY, bigReward, bigRewardHours, "\n");
    line += engine::text::Format("You also earned smaller reward of {0} {1:N0} for {2:N0} hours away!",
                                 Consts::TextSprites::MONEY, smallReward, smallRewardHours);
    return line;
}

void UIDailyRewardsPanel::UpdateOfflineEarnings() {
    // Runs before the early return, so that losing the earnings also hides their section.
    UpdateContainersVisibility();
    if (!HasOfflineReward()) {
        return;
    }
    if (OfflineTimeText != nullptr) {
        const OfflineEarningsReward& offline = *_rewardsState->CurrentOfflineReward.Value();
        OfflineTimeText->SetText(OfflineTimeLine(offline.TimeOffline, offline.BigReward, offline.BigRewardHours,
                                                 offline.SmallReward, offline.SmallRewardHours));
    }
}

// Both tests are made at the moment of the press, so a press with nothing waiting only writes the
// trace. The daily branch goes first because it also pays any waiting earnings; the other branch
// is for earnings alone.
void UIDailyRewardsPanel::GiveReward(std::int32_t multiplier) {
    const bool daily = HasDailyReward();
    const bool offline = HasOfflineReward();
    _logger->Trace(engine::text::Format("GiveReward: daily={0} offline={1}", daily ? "True" : "False",
                                        offline ? "True" : "False"));
    // Held here: the claim clears the state's references.
    if (daily) {
        const std::shared_ptr<DailyReward> current = _rewardsState->CurrentDailyReward.Value();
        GiveDailyRewardAndOfflineEarnings(*current, multiplier);
    } else if (offline) {
        const std::shared_ptr<OfflineEarningsReward> current = _rewardsState->CurrentOfflineReward.Value();
        GiveOfflineEarningsReward(*current, multiplier);
    }
}

// Daily reward and earnings go out as one command, and the popup receives the same Reward object
// that was sent, with its multiplier and bundle.
void UIDailyRewardsPanel::GiveDailyRewardAndOfflineEarnings(const DailyReward& daily, std::int32_t multiplier) {
    std::shared_ptr<Reward> reward = AddOfflineEarningsAndMultiplier(daily.RewardItem, multiplier);
    // The popup shows what was paid, so only a claim the rules accepted shows it.
    if (_mediator->Send(Rewards::Commands::GiveRewardCommand(reward))) {
        ShowPopup(std::move(reward));
    }
}

// Changes the reward it is given and returns that same object, not a copy. With both rewards
// waiting and a multiplier of 2, the daily reward gets ApplyMultiplier(2), then the earnings get
// their own, and then the earnings join the bundle.
std::shared_ptr<Reward> UIDailyRewardsPanel::AddOfflineEarningsAndMultiplier(std::shared_ptr<Reward> reward,
                                                                             std::int32_t multiplier) {
    reward->ApplyMultiplier(multiplier);
    if (HasOfflineReward()) {
        UpdateOfflineReward(multiplier);
        // After the multiplication, so the earnings are multiplied once, above.
        reward->AddToBundle(_rewardsState->CurrentOfflineReward.Value()->Reward);
    }
    return reward;
}

void UIDailyRewardsPanel::GiveOfflineEarningsReward(const OfflineEarningsReward& offline, std::int32_t multiplier) {
    UpdateOfflineReward(multiplier);
    // This shared pointer keeps the reward alive for the popup after the command has run.
    std::shared_ptr<Reward> reward = offline.Reward;
    if (_mediator->Send(Rewards::Commands::GiveRewardCommand(reward))) {
        ShowPopup(std::move(reward));
    }
}

// Multiplies the waiting earnings in place, so each claim path must call it just once. Does
// nothing when no earnings are set.
void UIDailyRewardsPanel::UpdateOfflineReward(std::int32_t multiplier) {
    if (const auto& offline = _rewardsState->CurrentOfflineReward.Value()) {
        offline->Reward->ApplyMultiplier(multiplier);
    }
}

void UIDailyRewardsPanel::ShowPopup(std::shared_ptr<Reward> reward) {
    // The popup is optional: without one the claim is still paid, just not shown.
    if (_rewardClaimedPopup != nullptr) {
        _rewardClaimedPopup->Show(std::move(reward));
    }
}

// Called after the footer is turned on or off, since that changes what the layout has to place.
void UIDailyRewardsPanel::RebuildLayout() {
    if (_rectTransform != nullptr) {
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(_rectTransform->Object().GetTransform());
    }
}

void UIDailyRewardsPanel::OnDisable() {
    // Subscribers run while the object is still being deactivated, so returning the panel to its
    // pool belongs in a later step.
    Deactivated.OnNext(engine::rx::Unit{});
}

// The count-up's callbacks capture this panel and the fade's capture the footer group, so both
// tweens must end before those objects do.
void UIDailyRewardsPanel::OnDestroy() {
    if (_tweens != nullptr) {
        _tweens->Kill(&_countTarget);
        if (FooterCanvasGroup != nullptr) {
            _tweens->Kill(FooterCanvasGroup);
        }
    }
}

} // namespace App
