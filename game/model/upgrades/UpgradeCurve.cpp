/*
 * Computes the value of a cost or property at a given level. Shaped curves turn the level into a
 * ratio and interpolate between start and end, while a custom curve looks the level up in its list
 * and ignores both.
 */
#include "game/model/upgrades/UpgradeCurve.h"

#include "engine/io/Log.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace AppData {

float EvaluateCurve(UpgradeCurveType curve, float startValue, float endValue, float t) {
    constexpr float Pi = 3.14159265358979323846f;
    switch (curve) {
    case UpgradeCurveType::EaseInCubic:
        return startValue + (endValue - startValue) * t * t * t;
    case UpgradeCurveType::EaseInOutSine:
        // The cosine term runs from 0 to -2, so the factor goes from 0 to 1. From 0 to 100, t =
        // 0.25 gives about 14.6 and t = 0.5 gives 50.
        return startValue - (endValue - startValue) * 0.5f * (std::cos(Pi * t) - 1.0f);
    default:
        return startValue + (endValue - startValue) * std::clamp(t, 0.0f, 1.0f);
    }
}

float CalcCurveValue(float startValue, float endValue, std::int32_t level, std::int32_t levels,
                     UpgradeCurveType curve, const std::vector<std::int32_t>* customCurve) {
    switch (curve) {
    case UpgradeCurveType::Linear:
    case UpgradeCurveType::EaseInCubic:
    case UpgradeCurveType::EaseInOutSine: {
        // A level count of 0 is refused at load; reading level 0 of it as the start keeps NaN out.
        const float t = levels == 0 ? 0.0f : static_cast<float>(level) / static_cast<float>(levels);
        return EvaluateCurve(curve, startValue, endValue, t);
    }
    case UpgradeCurveType::Custom: {
        if (customCurve == nullptr || customCurve->empty()) {
            return 0.0f;
        }
        const auto count = static_cast<std::int32_t>(customCurve->size());
        // With 4 values, levels 0 to 3 are valid; level 5 reads the fourth value and level -1 the
        // first.
        if (level < 0 || level >= count) {
            engine::io::Log::Error("custom curve has no value for level " + std::to_string(level) + " of " +
                                   std::to_string(count) + " values");
            return static_cast<float>(level < 0 ? customCurve->front() : customCurve->back());
        }
        return static_cast<float>((*customCurve)[static_cast<std::size_t>(level)]);
    }
    }
    // Reached just by a value outside the enumeration, since each case above returns.
    throw std::out_of_range("curve type " + std::to_string(static_cast<std::int32_t>(curve)) +
                            " does not exist");
}

} // namespace AppData
