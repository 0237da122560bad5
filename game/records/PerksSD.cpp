/*
 * Stamps a new perks record's two reward dates from a clock, leaving counters zero and cards
 * empty.
 */
#include "game/records/PerksSD.h"

#include "engine/time/SystemClock.h"

namespace App::Save {

PerksSD::PerksSD()
    : PerksSD(engine::time::SystemClock()) {}

PerksSD::PerksSD(const engine::time::IClock& clock)
    : LastDailyRewardDate(clock.UtcNow())
    , LastOfflineRewardDate(clock.UtcNow()) {}

} // namespace App::Save
