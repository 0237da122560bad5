#pragma once

#include "game/services/EntityViews.h"
#include "game/services/analytics/AnalyticsSources.h"
#include "game/services/reviews/GameReviewSources.h"

#include "engine/di/Inject.h"
#include "engine/rx/Observable.h"

#include <optional>

namespace App {
class GameState;
class GameTimeManager;
} // namespace App
namespace App::Rewards {
class RewardsState;
}

namespace App::Services {

// The stage's streams as the analytics and review services read them: each state's own subject
// mapped onto the entity views, so the services never see a rules type. Lives as long as the stage,
// like the states it maps; the services hold references into it.
class StageServiceSources {
public:
    using Inject = engine::di::Inject<GameState&, GameTimeManager&, Rewards::RewardsState&>;
    StageServiceSources(GameState& gameState, GameTimeManager& gameTime, Rewards::RewardsState& rewardsState);
    StageServiceSources(const StageServiceSources&) = delete;
    StageServiceSources& operator=(const StageServiceSources&) = delete;

    AnalyticsSources& Analytics() { return _analytics; }
    GameReviewSources& Reviews() { return _reviews; }

private:
    engine::rx::Observable<MissionView> _missionComplete;
    engine::rx::Observable<MissionView> _missionCollected;
    engine::rx::Observable<UpgradeView> _upgradePurchased;
    engine::rx::Observable<CardView> _cardPurchased;
    engine::rx::Observable<BarnFindView> _barnFindAccepted;
    engine::rx::Observable<std::optional<DailyRewardView>> _dailyRewardClaimed;
    engine::rx::Observable<std::optional<OfflineRewardView>> _offlineRewardClaimed;
    // Last: they refer to the streams above.
    AnalyticsSources _analytics;
    GameReviewSources _reviews;
};

} // namespace App::Services
