/*
 * Answers the consent question from the stored answer and opens the dialog only while that answer
 * is Unknown. A decided reply is written back to the answers, so later calls skip the dialog.
 */
#include "game/services/consent/LocalConsentPrompt.h"

#include "game/services/ILocalDialogs.h"
#include "game/services/LocalPromptAnswers.h"
#include "game/shared/IFeatureLogger.h"

namespace Quillaret::Common {

LocalConsentPrompt::LocalConsentPrompt(IFeatureLogger& logger, LocalPromptAnswers& answers,
                                       ILocalDialogs& dialogs)
    : _logger(logger)
    , _answers(answers)
    , _dialogs(dialogs) {}

bool LocalConsentPrompt::ConsentGranted() {
    if (_answers.Consent() == TrackingConsent::Unknown) {
        const TrackingConsent answer = _dialogs.AskTrackingConsent();
        _logger.Info(answer == TrackingConsent::Granted ? "tracking consent granted"
                                                        : "tracking consent not granted");
        // Closing the dialog undecided yields Unknown; it is not stored, so the next call asks
        // again.
        if (answer != TrackingConsent::Unknown) {
            _answers.SetConsent(answer);
        }
        // Unknown compares unequal to Granted and so returns false.
        return answer == TrackingConsent::Granted;
    }
    return _answers.Consent() == TrackingConsent::Granted;
}

} // namespace Quillaret::Common
