#pragma once

#include <cstdint>

namespace engine::bt {

// What a node reports after a tick.
enum class Status : std::uint8_t { Running, Success, Failure };

inline Status ToStatus(bool success) {
    return success ? Status::Success : Status::Failure;
}

} // namespace engine::bt
