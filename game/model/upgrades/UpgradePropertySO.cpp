#include "game/model/upgrades/UpgradePropertySO.h"

#include "game/model/upgrades/UpgradeCurve.h"

#include "engine/io/Log.h"
#include "engine/text/Format.h"
#include "engine/text/Rounding.h"

namespace AppData {

std::int32_t UpgradePropertySO::GetUpgradeLevelByValue(float value) const {
    const int key = engine::text::RoundToEven(value);
    const std::int32_t never = Levels + 1;
    if (Curve == UpgradeCurveType::Custom) {
        if (!_reverseMapBuilt) {
            std::int32_t k = 0;
            for (std::size_t i = 0; i < CustomCurve->size(); ++i) {
                for (; k < (*CustomCurve)[i]; ++k) {
                    _reverseMap.push_back(static_cast<std::int32_t>(i));
                }
            }
            _reverseMapBuilt = true;
        }
        const auto keys = static_cast<int>(_reverseMap.size());
        if (key >= 0 && key < keys) {
            return _reverseMap[static_cast<std::size_t>(key)];
        }
        engine::io::Log::Warning(
            engine::text::Format("tried to get custom curve value for index {0} that does not exist", key) +
            "for upgrade property " + DisplayName + " " + engine::text::Format("with {0} values ", keys));
        return never;
    }
    if (Curve != UpgradeCurveType::Linear && Curve != UpgradeCurveType::EaseInCubic &&
        Curve != UpgradeCurveType::EaseInOutSine) {
        throw std::out_of_range("upgrade property " + DisplayName + " has invalid curve value of " +
                                std::to_string(static_cast<std::int32_t>(Curve)));
    }
    // The first level whose value covers the item, found by walking the curve itself: it is exact for
    // every shape and start value, and a curve that ends at 0 has no division to fail.
    for (std::int32_t level = 0; level <= Levels; ++level) {
        const float levelValue = CalcCurveValue(StartValue, EndValue, level, Levels, Curve, nullptr);
        if (engine::text::RoundToEven(levelValue) > key) {
            return level;
        }
    }
    return never;
}

} // namespace AppData
