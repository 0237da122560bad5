/*
 * Turns a per-minute rate into short text, switching to minutes or hours per unit when the rate is
 * below one.
 */
#include "game/shared/GameCalc.h"

#include "engine/text/Format.h"
#include "engine/text/Rounding.h"

namespace App {

std::string GameCalc::DisplayUnitsPerMin(float perMinuteValue) {
    if (perMinuteValue == 0.0f) {
        return "0/min";
    }
    const int rounded = engine::text::RoundToEven(perMinuteValue);
    if (perMinuteValue < 1.0f && rounded < 2) {
        // A rate of 0.25 inverts to 4 and reads "1/4mins"; one unit every 120 minutes reads
        // "1/2hr".
        const float minutesPerUnit = 1.0f / perMinuteValue;
        if (minutesPerUnit < 60.0f) {
            return engine::text::Format("1/{0:N0}mins", minutesPerUnit);
        }
        return engine::text::Format("1/{0:N0}hr", minutesPerUnit / 60.0f);
    }
    return engine::text::Format("{0:N0}/min", rounded);
}

} // namespace App
