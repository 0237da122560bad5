#pragma once

namespace Quillaret::Common {

// The port to an attribution tracker: only its limit on ad tracking is ever set.
class IAttributionSdk {
public:
    virtual ~IAttributionSdk() = default;
    virtual void SetLimitAdTracking(bool limited) = 0;
};

} // namespace Quillaret::Common
