/*
 * Converts live totals for saving: 2.5 becomes 2, 3.5 becomes 4.
 */
#include "game/records/StatisticsSD.h"

#include "engine/text/Rounding.h"

namespace App::Save {

std::int32_t StatisticsSD::ToTotal(double valueTotal) {
    return engine::text::RoundToEven(valueTotal);
}

} // namespace App::Save
