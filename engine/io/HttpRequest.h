#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace engine::io {

// One GET. A request that has not finished within TotalTimeout fails like a lost connection.
struct HttpRequest {
    std::string Url;
    std::chrono::milliseconds ConnectTimeout{10'000};
    std::chrono::milliseconds TotalTimeout{10'000};
    // A longer body fails as a data error rather than filling memory.
    std::size_t MaxBodyBytes = 1 << 20;
};

} // namespace engine::io
