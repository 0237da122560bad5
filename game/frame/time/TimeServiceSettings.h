#pragma once

#include <chrono>
#include <string>

namespace App {

// Where the trusted clock comes from; filled from the project settings by the composition.
struct TimeServiceSettings {
    // Any HTTPS server that answers with a standard "date" header.
    std::string TimeServerUrl;
    // Connect and total limit of one request; a request that runs out counts as a failed try.
    std::chrono::milliseconds RequestTimeout{10'000};
};

} // namespace App
