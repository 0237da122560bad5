/*
 * Records the latest ad-tracking limit and logs it as simulated; a repeated call overwrites the
 * earlier value.
 */
#include "game/services/attribution/LocalAttributionSdk.h"

#include "game/shared/IFeatureLogger.h"

namespace Quillaret::Common {

void LocalAttributionSdk::SetLimitAdTracking(bool limited) {
    _limited = limited;
    _logger.Info(limited ? "simulated ad-tracking limit on" : "simulated ad-tracking limit off");
}

} // namespace Quillaret::Common
