#pragma once

namespace Quillaret::Common {

// Whether the player agreed to be tracked for advertising.
class ITrackingConsent {
public:
    virtual ~ITrackingConsent() = default;
    virtual bool ConsentGranted() = 0;
};

} // namespace Quillaret::Common
