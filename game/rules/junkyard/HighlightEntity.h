#pragma once

#include <cstdint>

namespace App::World {

// Asks the entity view with that id to highlight itself, or to stop.
struct HighlightEntity {
    std::int64_t Id = 0;
    bool Highlight = false;
};

} // namespace App::World
