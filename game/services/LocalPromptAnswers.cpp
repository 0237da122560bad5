/*
 * Keeps the prompt answers in memory and mirrors them to a JSON file. The constructor loads the
 * file once, and from then on the members are what callers read. SetConsent and RecordReview
 * change the members first and then rewrite the whole file, so a failed write is logged but the
 * new answer still holds for this run. The answers are stored as words, and the words written by
 * the Text functions must match those the From functions compare with.
 */
#include "game/services/LocalPromptAnswers.h"

#include "game/shared/IFeatureLogger.h"

#include "engine/app/DataFolder.h"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

namespace Quillaret::Common {

namespace {

std::string_view ConsentText(TrackingConsent consent) {
    switch (consent) {
    case TrackingConsent::Granted:
        return "Granted";
    case TrackingConsent::Denied:
        return "Denied";
    case TrackingConsent::Unknown:
        break;
    }
    return "Unknown";
}

std::string_view ReviewText(ReviewAnswer answer) {
    switch (answer) {
    case ReviewAnswer::Rated:
        return "Rated";
    case ReviewAnswer::Declined:
        return "Declined";
    case ReviewAnswer::None:
        break;
    }
    return "None";
}

// A value that is not a string, or is an unfamiliar word, equals neither text and so reads as
// Unknown.
TrackingConsent ConsentFrom(const nlohmann::json& value) {
    if (value == "Granted")
        return TrackingConsent::Granted;
    if (value == "Denied")
        return TrackingConsent::Denied;
    return TrackingConsent::Unknown;
}

ReviewAnswer ReviewFrom(const nlohmann::json& value) {
    if (value == "Rated")
        return ReviewAnswer::Rated;
    if (value == "Declined")
        return ReviewAnswer::Declined;
    return ReviewAnswer::None;
}

} // namespace

LocalPromptAnswers::LocalPromptAnswers(IFeatureLogger& logger, const engine::app::DataFolder& dataFolder)
    : _logger(logger)
    , _path(dataFolder.Path() / FileName) {
    Load();
}

void LocalPromptAnswers::Load() {
    std::error_code error;
    // A missing file is the normal first run, so it leaves the defaults without a warning.
    if (!std::filesystem::is_regular_file(_path, error)) {
        return;
    }
    std::ifstream in(_path, std::ios::binary);
    // With exceptions turned off, malformed text yields a discarded value, which the next check
    // catches.
    const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        _logger.Warning(
            std::string(FileName).append(" is not a JSON object; the prompts will be asked again"));
        return;
    }
    if (const auto found = document.find("TrackingConsent"); found != document.end()) {
        _consent = ConsentFrom(*found);
    }
    if (const auto found = document.find("ReviewAnswer"); found != document.end()) {
        _review = ReviewFrom(*found);
    }
    // Each key is read on its own, so a missing or non-integer count leaves 0 and does not disturb
    // the answers read above.
    if (const auto found = document.find("ReviewPrompts");
        found != document.end() && found->is_number_integer()) {
        const auto count = found->get<std::int64_t>();
        // Limited before narrowing to 32 bits: -2 becomes 0, and 3000000000 becomes 2147483647
        // where a plain cast would give a negative count.
        _reviewPrompts = count < 0 ? 0
                                   : static_cast<std::int32_t>(std::min<std::int64_t>(
                                         count, std::numeric_limits<std::int32_t>::max()));
    }
}

void LocalPromptAnswers::SetConsent(TrackingConsent consent) {
    _consent = consent;
    Save();
}

void LocalPromptAnswers::RecordReview(ReviewAnswer answer) {
    _review = answer;
    // Stops at the largest value, since going past it would be signed overflow.
    if (_reviewPrompts < std::numeric_limits<std::int32_t>::max()) {
        ++_reviewPrompts;
    }
    Save();
}

void LocalPromptAnswers::Save() const {
    nlohmann::ordered_json document;
    document["TrackingConsent"] = ConsentText(_consent);
    document["ReviewAnswer"] = ReviewText(_review);
    document["ReviewPrompts"] = _reviewPrompts;

    // Written beside the file and renamed over it, so a crash never leaves half a file.
    std::error_code error;
    // The error is not checked here: if the folder cannot be made, opening the file below fails
    // and is reported there.
    std::filesystem::create_directories(_path.parent_path(), error);
    auto temporary = _path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << document.dump(2) << '\n';
        out.flush();
        // Checked after the flush, so one test covers a failed open, a failed write and a full
        // disk. The old file has not been touched at this point.
        if (!out) {
            _logger.Warning(std::string("unable to write ").append(FileName));
            std::filesystem::remove(temporary, error);
            return;
        }
    }
    // The inner block has closed the stream by now; some platforms refuse to rename a file that is
    // still open.
    std::filesystem::rename(temporary, _path, error);
    if (error) {
        _logger.Warning(std::string("unable to write ").append(FileName));
        std::filesystem::remove(temporary, error);
    }
}

} // namespace Quillaret::Common
