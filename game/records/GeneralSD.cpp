/*
 * Stamps a new general record's two dates from a clock that is needed only during construction.
 */
#include "game/records/GeneralSD.h"

#include "engine/time/SystemClock.h"

namespace App::Save {

GeneralSD::GeneralSD()
    : GeneralSD(engine::time::SystemClock()) {}

GeneralSD::GeneralSD(const engine::time::IClock& clock)
    : InstallDate(clock.UtcNow())
    , LastLaunchedDate(clock.UtcNow()) {}

} // namespace App::Save
