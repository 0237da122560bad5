/*
 * Shows one calendar day and keeps its caption in step with the reward now due. Init subscribes to
 * the current daily reward and caches its day; Spawn attaches a reward and captions the tile from
 * that cached day, so the two may come in either order.
 */
#include "game/guided/rewards/UIDayRewardItem.h"

#include "game/model/progress/Reward.h"
#include "game/rules/rewards/RewardsState.h"
#include "game/shared/Consts.h"

#include "engine/core/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace App {

void UIDayRewardItem::Init(Rewards::RewardsState& rewardsState) {
    _rewardsState = &rewardsState;
    _currentRewardSubscription = rewardsState.CurrentDailyReward.Subscribe(
        [this](const std::shared_ptr<AppData::Entities::DailyReward>& daily) {
            // -1 stands for no reward due, which lets SetDay look for tomorrow's tile instead.
            _currentRewardDay = daily != nullptr && daily->RewardItem != nullptr ? daily->RewardItem->Day : -1;
            SetDay(_currentRewardDay);
        });
}

void UIDayRewardItem::Spawn(std::shared_ptr<AppData::Entities::Reward> reward) {
    _reward = std::move(reward);
    SetDay(_currentRewardDay);
    if (_reward != nullptr) {
        if (ItemLabel != nullptr) {
            ItemLabel->SetText(engine::text::Format("+{0:N0} {1}", _reward->Quantity, _reward->DisplayName));
        }
        if (Icon != nullptr) {
            Icon->SetSprite(_reward->Icon);
            Icon->SetColor(_reward->IconColor);
        }
        // Follows the flag of this reward alone; Despawn ends the subscription so that a pooled
        // tile stops reacting to it.
        _claimedSubscription = _reward->Claimed.Subscribe([this](bool claimed) {
            if (Claimed != nullptr) {
                Claimed->SetActive(claimed);
            }
        });
    }
    Object().SetActive(true);
}

void UIDayRewardItem::Despawn() {
    _claimedSubscription.Dispose();
    Object().SetActive(false);
}

void UIDayRewardItem::SetDay(std::int32_t currentRewardDay) {
    if (_reward == nullptr) {
        return;
    }
    const std::int32_t day = _reward->Day;
    // With no reward due and NextRewardDay at 4, tile 4 reads "Tomorrow". With day 3 due, tile 3
    // reads "Today" and tile 7 "Day 7" in dark red. NextRewardDay is read here but not subscribed
    // to, so it should be set before the current reward is cleared.
    const bool tomorrow =
        currentRewardDay == -1 && _rewardsState != nullptr && _rewardsState->NextRewardDay.Value() == day;
    std::string caption;
    engine::math::Color colour = Consts::Colors::LightBlue;
    if (tomorrow) {
        caption = "Tomorrow";
        colour = Consts::Colors::Purple;
    } else if (currentRewardDay == day) {
        caption = "Today";
        colour = Consts::Colors::Purple;
    } else {
        caption = engine::text::Format("Day {0}", day);
        colour = day == 7 ? Consts::Colors::DarkRed : Consts::Colors::LightBlue;
    }
    if (Day != nullptr) {
        Day->SetText(std::move(caption));
    }
    if (DayBackground != nullptr) {
        DayBackground->SetColor(colour);
    }
}

} // namespace App
