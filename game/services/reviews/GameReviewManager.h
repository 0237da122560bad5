#pragma once

#include "game/services/reviews/GameReviewSources.h"

#include "engine/di/Inject.h"
#include "engine/rx/Subscription.h"

namespace Quillaret::Common {
class IFeatureLogger;
class IGameReviews;
} // namespace Quillaret::Common

namespace App::Services {

// Asks for a store review when the player collects the reward of "TurboBrix", or of "EarninBurnin"
// on the first stage. Nothing is remembered between prompts.
class GameReviewManager {
public:
    using Inject = engine::di::Inject<Quillaret::Common::IFeatureLogger&, Quillaret::Common::IGameReviews&,
                                      const GameReviewSources&>;
    GameReviewManager(Quillaret::Common::IFeatureLogger& logger, Quillaret::Common::IGameReviews& gameReviews,
                      const GameReviewSources& sources);
    GameReviewManager(const GameReviewManager&) = delete;
    GameReviewManager& operator=(const GameReviewManager&) = delete;

private:
    void OnMissionCollected(const MissionView& mission);

    [[maybe_unused]] Quillaret::Common::IFeatureLogger& _logger; // it writes no line
    Quillaret::Common::IGameReviews& _gameReviews;
    const AppData::StageSO& _currentStage;
    engine::rx::Subscription _missionCollected;
};

} // namespace App::Services
