#pragma once

#include "game/services/attribution/IAttributionService.h"

#include "engine/di/Inject.h"

namespace Quillaret::Common {

class IFeatureLogger;

// A tracking switch that only logs. Not bound by the game.
class FakeTrackingService final : public IAttributionService {
public:
    using Inject = engine::di::Inject<IFeatureLogger&>;
    explicit FakeTrackingService(IFeatureLogger& logger)
        : _logger(logger) {}

    engine::async::Task<void> EnableTracking() override;
    engine::async::Task<void> DisableTracking() override;

private:
    IFeatureLogger& _logger;
};

} // namespace Quillaret::Common
