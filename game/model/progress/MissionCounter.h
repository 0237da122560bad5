#pragma once

#include <cstdint>

namespace AppData::Entities {

// Hands out mission numbers from 1. Bound once per stage context, so a stage loaded again, or a
// second stage in the same run, numbers its missions from 1 again.
class MissionCounter {
public:
    std::int32_t Next() { return ++_last; }
    void Reset() { _last = 0; }
    std::int32_t Last() const { return _last; }

private:
    std::int32_t _last = 0;
};

} // namespace AppData::Entities
