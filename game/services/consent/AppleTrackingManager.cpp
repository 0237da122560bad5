/*
 * Logs once on construction that the manager exists; no tracking request follows.
 */
#include "game/services/consent/AppleTrackingManager.h"

#include "game/shared/IFeatureLogger.h"

namespace Quillaret::Common {

AppleTrackingManager::AppleTrackingManager(IFeatureLogger& logger)
    : _logger(logger) {
    _logger.Info("started");
}

} // namespace Quillaret::Common
