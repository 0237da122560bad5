#pragma once

#include "game/services/reviews/IGameReviews.h"
#include "game/services/reviews/IReviewLibrary.h"

#include "engine/di/Inject.h"

#include <memory>

namespace Quillaret::Common {

class IFeatureLogger;

// Asks the store's review library for its review prompt and logs each outcome. Nothing waits for
// the outcome; whether the prompt shows is the store's decision.
class GameReviewGP final : public IGameReviews {
public:
    using Inject = engine::di::Inject<IFeatureLogger&, IReviewLibrary&>;
    GameReviewGP(IFeatureLogger& logger, IReviewLibrary& reviewLibrary);
    GameReviewGP(const GameReviewGP&) = delete;
    GameReviewGP& operator=(const GameReviewGP&) = delete;

    void PromptReview() override;

private:
    void LaunchReviewFlow(const ReviewInfo& info);
    void ReviewFlowOnCompleted(const ReviewRequestOutcome& obj);
    void LaunchReviewFlowCompleted(std::int32_t obj);

    IFeatureLogger& _logger;
    IReviewLibrary& _reviewManager;
    // Outcomes that arrive after this service is gone find the token expired and are dropped.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace Quillaret::Common
