#pragma once

#include "game/services/DeferredCalls.h"
#include "game/services/reviews/IReviewLibrary.h"

#include "engine/di/Inject.h"

#include <cstdint>

namespace engine::async {
class Scheduler;
}

namespace Quillaret::Common {

class IFeatureLogger;
class ILocalDialogs;
class LocalPromptAnswers;

// The outcome codes the local review library reports.
struct SimulatedReviewSettings {
    std::int32_t RequestOutcome = 0;
    std::int32_t LaunchOutcome = 0;
};

// A review library that stays on the machine: a launched flow puts the local "rate the game?" dialog
// to the player and stores the answer; each step reports its outcome at the next frame.
class SimulatedReviewLibrary final : public IReviewLibrary {
public:
    using Inject =
        engine::di::Inject<IFeatureLogger&, engine::async::Scheduler&, LocalPromptAnswers&, ILocalDialogs&>;
    SimulatedReviewLibrary(IFeatureLogger& logger, engine::async::Scheduler& scheduler,
                           LocalPromptAnswers& answers, ILocalDialogs& dialogs,
                           SimulatedReviewSettings settings = {});

    void RequestReviewFlow(std::function<void(const ReviewRequestOutcome&)> onCompleted) override;
    void LaunchReviewFlow(const ReviewInfo& info,
                          std::function<void(std::int32_t error)> onCompleted) override;

    SimulatedReviewSettings& Settings() { return _settings; }

private:
    IFeatureLogger& _logger;
    LocalPromptAnswers& _answers;
    ILocalDialogs& _dialogs;
    SimulatedReviewSettings _settings;
    std::int64_t _nextHandle = 0;
    DeferredCalls _calls;
};

} // namespace Quillaret::Common
