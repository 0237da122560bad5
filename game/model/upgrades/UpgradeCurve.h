#pragma once

#include "game/model/upgrades/UpgradeCurveType.h"

namespace AppData {

// The value of a curve from `startValue` to `endValue` at ratio `t` (level / levels), in single
// precision. Linear clamps t to [0, 1]; the eased curves do not. Custom has no shape of its own and is
// evaluated as Linear here (its values come from a list, see EntityProperty::CalcProperty).
float EvaluateCurve(UpgradeCurveType curve, float startValue, float endValue, float t);

} // namespace AppData

#include <cstdint>
#include <vector>

namespace AppData {

// A property's value at `level` of `levels`. Custom reads the list entry at `level` (no list: 0); a
// level past the list's end reads its last entry and logs an error, since load-time checks make that
// a broken asset rather than a state the game can reach.
float CalcCurveValue(float startValue, float endValue, std::int32_t level, std::int32_t levels,
                     UpgradeCurveType curve, const std::vector<std::int32_t>* customCurve);

} // namespace AppData
