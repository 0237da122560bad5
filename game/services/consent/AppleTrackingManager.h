#pragma once

#include "game/services/consent/IAppleTrackingManager.h"

#include "engine/di/Inject.h"

namespace Quillaret::Common {

class IFeatureLogger;

// The platform's tracking prompt at start-up. This platform has none, so it does nothing; the
// player's own answer comes from the local consent prompt, which the attribution switch asks.
class AppleTrackingManager final : public IAppleTrackingManager {
public:
    using Inject = engine::di::Inject<IFeatureLogger&>;
    explicit AppleTrackingManager(IFeatureLogger& logger);

    void TrackingAuthorization() override {}

private:
    IFeatureLogger& _logger;
};

} // namespace Quillaret::Common
