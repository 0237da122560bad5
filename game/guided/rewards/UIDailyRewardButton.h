#pragma once

#include "game/frame/ManageUI.h"
#include "game/guided/rewards/UIDailyRewardsPanel.h"
#include "game/rules/player/SelectAreaHandler.h"

#include "engine/di/Inject.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/Subscription.h"

namespace App::Rewards {
class RewardsState;
}
namespace App::Save {
class SaveState;
}
namespace App::Tutorial {
class TutorialState;
}
namespace engine::mediator {
class Mediator;
}
namespace engine::rx {
class MessageBus;
}

namespace App {

class GameTimeManager;
class UIState;

// The heads-up daily-reward button. It owns its visibility: hidden until a reward can be collected
// on internet time outside the tutorial, then shown for the rest of the stage; whoever brings the
// heads-up buttons back (the tutorial's end) calls UpdateActive, which keeps that rule. When it
// shows with a reward waiting, and whenever a reward comes while one exists, it opens the rewards
// panel by itself; a tap opens it too.
class UIDailyRewardButton final : public TargetItemUI {
public:
    static constexpr int Zoom = 50;

    using InitInject =
        engine::di::Inject<engine::mediator::Mediator&, UIState&, Tutorial::TutorialState&, Rewards::RewardsState&,
                           Save::SaveState&, GameTimeManager&, UIDailyRewardsPanel::Pool*, engine::rx::MessageBus&>;
    void Init(engine::mediator::Mediator& mediator, UIState& uiState, Tutorial::TutorialState& tutorialState,
              Rewards::RewardsState& rewardsState, Save::SaveState& saveState, GameTimeManager& gameTimeManager,
              UIDailyRewardsPanel::Pool* dailyRewardsPool, engine::rx::MessageBus& bus);

    // A daily reward or offline earnings exist.
    bool HasReward() const;
    void ShowDailyRewards();
    // Shown once a reward was collectable, and never during the tutorial.
    void UpdateActive() override;

    // The panel on screen, null when none.
    UIDailyRewardsPanel* OpenPanel() const { return _dailyRewardsUI; }

protected:
    void Update(const engine::core::FrameTime& time) override;

private:
    void OnReadinessChanged(bool canCollect, bool tutorial, bool internetTime);
    // Gives the closed panel back to its pool and forgets it.
    void ReturnPanel();

    Tutorial::TutorialState* _tutorialState = nullptr;
    GameTimeManager* _gameTimeManager = nullptr;
    UIDailyRewardsPanel* _dailyRewardsUI = nullptr;
    UIState* _uiState = nullptr;
    UIDailyRewardsPanel::Pool* _dailyRewardsPool = nullptr;
    engine::mediator::Mediator* _mediator = nullptr;
    Rewards::RewardsState* _rewardsState = nullptr;
    Save::SaveState* _saveState = nullptr;
    Player::Commands::SelectAreaCommand _cmd;
    // Set once a reward was collectable: from then on the button stays.
    bool _revealed = false;
    // The panel went inactive; it goes back to its pool on the next frame, out of the loop that hid it.
    bool _panelClosed = false;
    // Last: they call into everything above.
    engine::rx::CompositeDisposable _disposable;
    engine::rx::Subscription _dailySubscription;
    engine::rx::Subscription _offlineSubscription;
    engine::rx::CompositeDisposable _sceneDisposable;
};

} // namespace App
