#pragma once

#include "game/services/ads/IAdsSettings.h"

#include <string>

namespace Quillaret::Common {

// The ad network's game ids. They are kept out of the shipped content and out of every log line;
// the local ad network needs none.
struct AdsSettings final : IAdsSettings {
    std::string Android_GameId;
    std::string IOS_GameId;

    const std::string& GameId() const override { return Android_GameId; }
};

} // namespace Quillaret::Common
