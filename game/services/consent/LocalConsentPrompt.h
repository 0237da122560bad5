#pragma once

#include "game/services/consent/ITrackingConsent.h"

#include "engine/di/Inject.h"

namespace Quillaret::Common {

class IFeatureLogger;
class ILocalDialogs;
class LocalPromptAnswers;

// Asks the player once for tracking consent and remembers the answer. No answer counts as no consent.
class LocalConsentPrompt final : public ITrackingConsent {
public:
    using Inject = engine::di::Inject<IFeatureLogger&, LocalPromptAnswers&, ILocalDialogs&>;
    LocalConsentPrompt(IFeatureLogger& logger, LocalPromptAnswers& answers, ILocalDialogs& dialogs);

    bool ConsentGranted() override;

private:
    IFeatureLogger& _logger;
    LocalPromptAnswers& _answers;
    ILocalDialogs& _dialogs;
};

} // namespace Quillaret::Common
