/*
 * Interface with one call that takes nothing and reports nothing back.
 */
#pragma once

namespace Quillaret::Common {

class IAppleTrackingManager {
public:
    virtual ~IAppleTrackingManager() = default;
    virtual void TrackingAuthorization() = 0;
};

} // namespace Quillaret::Common
