#pragma once

#include "engine/time/DateTime.h"

namespace engine::time {

// The device's clock. The game asks it for "now" and never reads the system clock itself, so tests can
// set the time.
class IClock {
public:
    virtual ~IClock() = default;
    virtual DateTime UtcNow() const = 0;
};

} // namespace engine::time
