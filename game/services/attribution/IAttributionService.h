#pragma once

#include "engine/async/Task.h"

namespace Quillaret::Common {

// The attribution tracker's switch. Both calls return a task that is complete when they return.
class IAttributionService {
public:
    virtual ~IAttributionService() = default;
    virtual engine::async::Task<void> EnableTracking() = 0;
    virtual engine::async::Task<void> DisableTracking() = 0;
};

} // namespace Quillaret::Common
