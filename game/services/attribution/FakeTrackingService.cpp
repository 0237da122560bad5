/*
 * Logs each tracking switch and returns a completed task, so callers can await it like the real
 * service without any SDK.
 */
#include "game/services/attribution/FakeTrackingService.h"

#include "game/shared/IFeatureLogger.h"

namespace Quillaret::Common {

engine::async::Task<void> FakeTrackingService::EnableTracking() {
    _logger.Info("tracking enabled");
    return engine::async::CompletedTask();
}

engine::async::Task<void> FakeTrackingService::DisableTracking() {
    _logger.Info("tracking disabled");
    return engine::async::CompletedTask();
}

} // namespace Quillaret::Common
