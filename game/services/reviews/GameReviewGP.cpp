/*
 * Runs the store review prompt as a chain of two asynchronous steps. PromptReview requests a flow,
 * ReviewFlowOnCompleted passes the returned info to LaunchReviewFlow, and
 * LaunchReviewFlowCompleted logs how that ended. An error at the request step ends the chain with
 * a log line.
 */
#include "game/services/reviews/GameReviewGP.h"

#include "game/shared/IFeatureLogger.h"

#include <string>

namespace Quillaret::Common {

namespace {

// An outcome code the library should never send ends up as an error line rather than an exception
// thrown through the frame loop.
void LogOutcome(IFeatureLogger& logger, std::string_view step, std::int32_t code) {
    std::string line(step);
    // The enum has a fixed underlying type, so casting any 32-bit code is well defined. Code 7
    // matches no case and is logged below as "unknown outcome 7".
    switch (static_cast<ReviewErrorCode>(code)) {
    case ReviewErrorCode::NoError:
        logger.Trace(line.append(": completed"));
        return;
    case ReviewErrorCode::ErrorRequestingFlow:
        logger.Error(line.append(": error requesting flow"));
        return;
    case ReviewErrorCode::ErrorLaunchingFlow:
        logger.Error(line.append(": error launching flow"));
        return;
    case ReviewErrorCode::PlayStoreNotFound:
        logger.Error(line.append(": play store not found"));
        return;
    }
    logger.Error(line.append(": unknown outcome ").append(std::to_string(code)));
}

} // namespace

GameReviewGP::GameReviewGP(IFeatureLogger& logger, IReviewLibrary& reviewLibrary)
    : _logger(logger)
    , _reviewManager(reviewLibrary) {}

void GameReviewGP::PromptReview() {
    _logger.Trace("PromptReview Google Play");
    _reviewManager.RequestReviewFlow(
        [this, alive = std::weak_ptr<int>(_alive)](const ReviewRequestOutcome& outcome) {
            if (!alive.expired()) {
                ReviewFlowOnCompleted(outcome);
            }
        });
}

void GameReviewGP::ReviewFlowOnCompleted(const ReviewRequestOutcome& obj) {
    if (obj.Error == static_cast<std::int32_t>(ReviewErrorCode::NoError)) {
        // Info is optional, so a success code without it is logged as an error instead of
        // dereferencing an empty value.
        if (!obj.Info) {
            _logger.Error("ReviewFlowOnCompleted: completed without review info");
            return;
        }
        LaunchReviewFlow(*obj.Info);
    }
    // Reached on success as well, so the launch trace comes before the "completed" line of the
    // request.
    LogOutcome(_logger, "ReviewFlowOnCompleted", obj.Error);
}

void GameReviewGP::LaunchReviewFlow(const ReviewInfo& info) {
    _logger.Trace("LaunchReviewFlow Google Play");
    _reviewManager.LaunchReviewFlow(info, [this, alive = std::weak_ptr<int>(_alive)](std::int32_t outcome) {
        if (!alive.expired()) {
            LaunchReviewFlowCompleted(outcome);
        }
    });
}

void GameReviewGP::LaunchReviewFlowCompleted(std::int32_t obj) {
    LogOutcome(_logger, "LaunchReviewFlowCompleted", obj);
}

} // namespace Quillaret::Common
