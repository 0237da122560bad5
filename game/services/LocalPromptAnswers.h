#pragma once

#include "engine/di/Inject.h"

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace engine::app {
class DataFolder;
}

namespace Quillaret::Common {

class IFeatureLogger;

enum class TrackingConsent : std::int32_t { Unknown = 0, Granted = 1, Denied = 2 };
enum class ReviewAnswer : std::int32_t { None = 0, Rated = 1, Declined = 2 };

// The player's answers to the local prompts (tracking consent, store review), kept in
// "local_prompts.json" in the data folder so they are asked once and remembered across launches.
// An unreadable file counts as no answers; it is rewritten at the next answer.
class LocalPromptAnswers {
public:
    static constexpr std::string_view FileName = "local_prompts.json";

    using Inject = engine::di::Inject<IFeatureLogger&, const engine::app::DataFolder&>;
    LocalPromptAnswers(IFeatureLogger& logger, const engine::app::DataFolder& dataFolder);
    LocalPromptAnswers(const LocalPromptAnswers&) = delete;
    LocalPromptAnswers& operator=(const LocalPromptAnswers&) = delete;

    TrackingConsent Consent() const { return _consent; }
    void SetConsent(TrackingConsent consent);

    ReviewAnswer LastReviewAnswer() const { return _review; }
    std::int32_t ReviewPrompts() const { return _reviewPrompts; }
    void RecordReview(ReviewAnswer answer);

private:
    void Load();
    void Save() const;

    IFeatureLogger& _logger;
    std::filesystem::path _path;
    TrackingConsent _consent = TrackingConsent::Unknown;
    ReviewAnswer _review = ReviewAnswer::None;
    std::int32_t _reviewPrompts = 0;
};

} // namespace Quillaret::Common
