#pragma once

#include "engine/time/IClock.h"

namespace engine::time {

// The operating system's wall clock, in UTC.
class SystemClock final : public IClock {
public:
    DateTime UtcNow() const override;
};

} // namespace engine::time
