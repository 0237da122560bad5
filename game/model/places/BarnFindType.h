#pragma once

#include <cstdint>

namespace AppData::Entities {

// Where a barn-find offer stands. Compared as its number.
enum class BarnFindType : std::int32_t {
    Enroute = 0,
    Available = 1,
    Accepted = 2,
    Declined = 3,
    Expired = 4
};

} // namespace AppData::Entities
