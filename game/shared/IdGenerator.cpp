/*
 * Counts up from the last id handed out or set, so after SetId(41) the next GenerateId returns 42.
 */
#include "game/shared/IdGenerator.h"

#include "engine/io/Log.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace App {

std::int64_t IdGenerator::GenerateId() {
    // Tested before the increment, because overflowing a signed integer is undefined behaviour.
    if (_id == std::numeric_limits<std::int64_t>::max()) {
        throw std::overflow_error("IdGenerator: no ids left");
    }
    return ++_id;
}

void IdGenerator::SetId(std::int64_t id) {
    if (id < 0) {
        engine::io::Log::Warning("IdGenerator: ignoring negative saved id " + std::to_string(id));
        return;
    }
    _id = id;
}

} // namespace App
