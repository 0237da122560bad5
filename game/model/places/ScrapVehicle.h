#pragma once

#include <cstdint>

namespace AppData::Entities {

// The scrap truck's load record.
struct ScrapVehicle {
    std::int64_t Id = 0;
    // The money value of the scrap loaded so far.
    float ScrapValueCollected = 0.0f;
};

} // namespace AppData::Entities
