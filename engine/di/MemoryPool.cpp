/*
 * Reports pool misuse outside the templates: ignored despawns log a warning, a maker's unusable
 * result throws std::logic_error.
 */
#include "engine/di/MemoryPool.h"

#include "engine/io/Log.h"

#include <stdexcept>

namespace engine::di::detail {

void WarnPool(const std::type_info& view, std::string_view problem) {
    // Before C++26, operator+ cannot join a std::string and a string_view, hence the explicit
    // copy.
    engine::io::Log::Warning("MemoryPool<" + ReadableTypeName(view) + ">: " + std::string(problem));
}

void ThrowPool(const std::type_info& view, std::string_view problem) {
    throw std::logic_error("MemoryPool<" + ReadableTypeName(view) + ">: " + std::string(problem));
}

} // namespace engine::di::detail
