/*
 * Turns collected missions into review prompts. The constructor subscribes to the mission stream,
 * and OnMissionCollected filters each event before calling the review service.
 */
#include "game/services/reviews/GameReviewManager.h"

#include "game/model/assets/StageSO.h"
#include "game/services/reviews/IGameReviews.h"
#include "game/shared/IFeatureLogger.h"

namespace App::Services {

GameReviewManager::GameReviewManager(Quillaret::Common::IFeatureLogger& logger,
                                     Quillaret::Common::IGameReviews& gameReviews,
                                     const GameReviewSources& sources)
    : _logger(logger)
    , _gameReviews(gameReviews)
    , _currentStage(sources.CurrentStage) {
    _missionCollected = sources.MissionCollected.Subscribe(
        [this](const MissionView& mission) { OnMissionCollected(mission); });
}

void GameReviewManager::OnMissionCollected(const MissionView& mission) {
    // The stage condition binds to "EarninBurnin" only: on stage 2 that mission does nothing,
    // while "TurboBrix" still prompts. The stage is held by reference, so its number is read at
    // collection time.
    if ((_currentStage.StageNumber == 1 && mission.Name == "EarninBurnin") || mission.Name == "TurboBrix") {
        _gameReviews.PromptReview();
    }
}

} // namespace App::Services
