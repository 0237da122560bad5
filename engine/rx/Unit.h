#pragma once

namespace engine::rx {

// The value of streams that only say "it happened" (resets, completion signals).
struct Unit {
    bool operator==(const Unit&) const = default;
};

} // namespace engine::rx
