#pragma once

#include "engine/time/IClock.h"

namespace engine::time {

// A clock that stands still until it is set or advanced.
class FakeClock final : public IClock {
public:
    explicit FakeClock(DateTime now = DateTime::FromParts(2026, 1, 1))
        : _now(now) {}

    DateTime UtcNow() const override { return _now; }
    void Set(DateTime now) { _now = now; }
    void Advance(TimeSpan span) { _now += span; }

private:
    DateTime _now;
};

} // namespace engine::time
