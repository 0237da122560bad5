#pragma once

#include <cstdint>

namespace engine::text {

// Float-to-integer conversions of game values round half to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). Display
// formats round half away from zero instead (RoundAwayFromZero, and the number formats of Format.h).
// Every conversion saturates: NaN gives 0 and values beyond the integer's range give its nearest limit, so
// a huge float total can never turn into an undefined conversion. Floats widen to double exactly, so these
// serve both.
int RoundToEven(double value);
std::int64_t RoundToEven64(double value);
int RoundAwayFromZero(double value);
std::int64_t RoundAwayFromZero64(double value);

} // namespace engine::text
