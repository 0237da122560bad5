/*
 * Levels are ordered so that a higher value lets more kinds of line through.
 */
#pragma once

#include <cstdint>

namespace Quillaret::Common {

enum class FeatureLoggingLevel : std::int32_t { None = 0, Error = 1, Warning = 2, Info = 3, Trace = 4 };

} // namespace Quillaret::Common
