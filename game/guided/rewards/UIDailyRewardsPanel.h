#pragma once

#include "game/frame/ManageUI.h"
#include "game/guided/rewards/UIDayRewardItem.h"

#include "engine/di/Inject.h"
#include "engine/di/MemoryPool.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/Subject.h"
#include "engine/rx/Unit.h"
#include "engine/time/TimeSpan.h"

#include <cstdint>
#include <memory>
#include <string>

namespace AppData::Entities {
class DailyReward;
class OfflineEarningsReward;
class Reward;
} // namespace AppData::Entities
namespace App::Rewards {
class RewardsState;
}
namespace App::Save {
class SaveState;
}
namespace engine::mediator {
class Mediator;
}
namespace engine::ui {
class Button;
class CanvasGroup;
class Text;
} // namespace engine::ui
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App {

class GameTimeManager;
class IRewardClaimedPopup;

// The daily rewards panel: one tile per day of the calendar, the money earned while away, and the
// two claim buttons (x1 and x2). A claim pays the daily reward with any waiting offline earnings
// bundled in, or the offline earnings alone. Once the player has claimed in this run of the game,
// nothing more can be claimed until the game starts again: the panel shows when to come back and
// its claim buttons cannot be pressed.
class UIDailyRewardsPanel final : public ManageUI {
public:
    static constexpr float FadeSeconds = 3.0f;
    static constexpr float CountSeconds = 3.0f;

    class Pool : public engine::di::MemoryPool<UIDailyRewardsPanel> {
    public:
        using engine::di::MemoryPool<UIDailyRewardsPanel>::MemoryPool;
    };

    engine::ui::CanvasGroup* OfflineRewardCanvasGroup = nullptr;
    engine::ui::CanvasGroup* RewardItemCanvasGroup = nullptr;
    engine::ui::CanvasGroup* FooterCanvasGroup = nullptr;
    engine::ui::CanvasGroup* TomorrowCanvasGroup = nullptr;
    engine::ui::Text* OfflineTimeText = nullptr;
    engine::ui::Text* OfflineMoneyText = nullptr;
    engine::ui::Text* ComeBackText = nullptr;
    engine::ui::Text* Title = nullptr;
    engine::ui::Button* ClaimButton = nullptr;
    engine::ui::Button* ClaimDoubleButton = nullptr;

    // Raised when the panel's object goes inactive (it was hidden).
    engine::rx::Subject<engine::rx::Unit> Deactivated;

    using InitInject =
        engine::di::Inject<Quillaret::Common::IFeatureLogger&, engine::mediator::Mediator&, Rewards::RewardsState&,
                           GameTimeManager&, Save::SaveState&, engine::tween::TweenManager&, UIDayRewardItem::Pool&,
                           IRewardClaimedPopup*>;
    void Init(Quillaret::Common::IFeatureLogger& logger, engine::mediator::Mediator& mediator,
              Rewards::RewardsState& rewardsState, GameTimeManager& gameTimeManager, Save::SaveState& saveState,
              engine::tween::TweenManager& tweens, UIDayRewardItem::Pool& dayRewardItemPool,
              IRewardClaimedPopup* rewardClaimedPopup);

    // A daily reward is due and nothing was claimed yet in this run of the game.
    bool HasDailyReward() const;
    // Offline earnings of more than nothing wait and nothing was claimed yet in this run.
    bool HasOfflineReward() const;

    void Spawn();
    void Despawn() {}

    void UpdateContainersVisibility();
    void UpdateClaimButtons();
    void FadeInClaimRewardContainer();
    void HideClaimRewardContainer();
    void AnimateOfflineReward();
    void UpdateOfflineEarnings();
    void GiveReward(std::int32_t multiplier);

    // "You have been away for ..." with the time away and the big and small amounts with their hours.
    static std::string OfflineTimeLine(engine::time::TimeSpan timeOffline, float bigReward, float bigRewardHours,
                                       float smallReward, float smallRewardHours);

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void InitUI();
    void InitClaimButtons();
    void GiveDailyRewardAndOfflineEarnings(const AppData::Entities::DailyReward& daily, std::int32_t multiplier);
    void GiveOfflineEarningsReward(const AppData::Entities::OfflineEarningsReward& offline, std::int32_t multiplier);
    void UpdateOfflineReward(std::int32_t multiplier);
    std::shared_ptr<AppData::Entities::Reward> AddOfflineEarningsAndMultiplier(
        std::shared_ptr<AppData::Entities::Reward> reward, std::int32_t multiplier);
    void ShowPopup(std::shared_ptr<AppData::Entities::Reward> reward);
    void RebuildLayout();

    Quillaret::Common::IFeatureLogger* _logger = nullptr;
    engine::mediator::Mediator* _mediator = nullptr;
    Rewards::RewardsState* _rewardsState = nullptr;
    GameTimeManager* _gameTimeManager = nullptr;
    IRewardClaimedPopup* _rewardClaimedPopup = nullptr;
    UIDayRewardItem::Pool* _dailyRewardItemPool = nullptr;
    Save::SaveState* _saveState = nullptr;
    engine::tween::TweenManager* _tweens = nullptr;
    // The count-up of the offline money; its own target so that killing it leaves the footer's fade.
    int _countTarget = 0;
    // Last: they call into everything above.
    engine::rx::CompositeDisposable _subscriptions;
};

} // namespace App
