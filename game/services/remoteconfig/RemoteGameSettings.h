#pragma once

#include "game/services/remoteconfig/IRemoteGameSettings.h"

#include <string>

namespace Quillaret::Common {

// What a remote-configuration fetch sends: the environment (kept out of the shipped content and the
// logs) and the game's version, which stands in for the user id.
struct RemoteGameSettings final : IRemoteGameSettings {
    std::string ProductionEnvironmentID;
    std::string GameVersion;

    const std::string& EnvironmentID() const override { return ProductionEnvironmentID; }
    const std::string& UserID() const override { return GameVersion; }
};

} // namespace Quillaret::Common
