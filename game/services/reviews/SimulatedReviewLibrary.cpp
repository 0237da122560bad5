/*
 * Plays the store's part in the review flow with outcome codes taken from its settings. Each call
 * fixes its outcome at once and defers only the callback, so changing Settings() afterwards does
 * not affect a step already under way.
 */
#include "game/services/reviews/SimulatedReviewLibrary.h"

#include "game/services/ILocalDialogs.h"
#include "game/services/LocalPromptAnswers.h"
#include "game/shared/IFeatureLogger.h"

#include <utility>

namespace Quillaret::Common {

SimulatedReviewLibrary::SimulatedReviewLibrary(IFeatureLogger& logger, engine::async::Scheduler& scheduler,
                                               LocalPromptAnswers& answers, ILocalDialogs& dialogs,
                                               SimulatedReviewSettings settings)
    : _logger(logger)
    , _answers(answers)
    , _dialogs(dialogs)
    , _settings(settings)
    , _calls(scheduler) {}

void SimulatedReviewLibrary::RequestReviewFlow(std::function<void(const ReviewRequestOutcome&)> onCompleted) {
    _logger.Info("simulated review flow requested");
    ReviewRequestOutcome outcome{_settings.RequestOutcome, std::nullopt};
    if (outcome.Error == 0) {
        // Incremented before use, so handles run 1, 2, 3; a failed request uses none up and leaves
        // Info empty.
        outcome.Info = ReviewInfo{++_nextHandle};
    }
    _calls.After(0.0, [outcome, onCompleted = std::move(onCompleted)] {
        // Calling an empty std::function would throw, so a caller may pass none.
        if (onCompleted) {
            onCompleted(outcome);
        }
    });
}

void SimulatedReviewLibrary::LaunchReviewFlow(const ReviewInfo&,
                                              std::function<void(std::int32_t)> onCompleted) {
    _logger.Info("simulated review flow launched");
    const std::int32_t outcome = _settings.LaunchOutcome;
    // The dialog opens only for a launch set to succeed, and its answer is recorded before the
    // completion is scheduled. Other codes leave the stored answer alone.
    if (outcome == 0) {
        _answers.RecordReview(_dialogs.AskForReview());
    }
    _calls.After(0.0, [outcome, onCompleted = std::move(onCompleted)] {
        if (onCompleted) {
            onCompleted(outcome);
        }
    });
}

} // namespace Quillaret::Common
