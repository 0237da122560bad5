#pragma once

#include "game/services/LocalPromptAnswers.h"

namespace Quillaret::Common {

// The local prompts put to the player. A window shows each as a modal dialog and returns the answer;
// without a window the answers come from settings.
class ILocalDialogs {
public:
    virtual ~ILocalDialogs() = default;
    virtual TrackingConsent AskTrackingConsent() = 0;
    virtual ReviewAnswer AskForReview() = 0;
};

// The answers of a run without a window; by default tracking is declined and a review is dismissed.
struct HeadlessDialogAnswers {
    TrackingConsent Consent = TrackingConsent::Denied;
    ReviewAnswer Review = ReviewAnswer::None;
};

class HeadlessDialogs final : public ILocalDialogs {
public:
    explicit HeadlessDialogs(HeadlessDialogAnswers answers = {})
        : _answers(answers) {}

    TrackingConsent AskTrackingConsent() override { return _answers.Consent; }
    ReviewAnswer AskForReview() override { return _answers.Review; }

private:
    HeadlessDialogAnswers _answers;
};

} // namespace Quillaret::Common
