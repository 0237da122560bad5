#pragma once

#include "game/model/upgrades/UpgradeCurveType.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace AppData {

// One named, tunable value of an upgrade. A property asset may be shared by many upgrades (the
// cashier speed of every desk), so the run-time property keeps a reference to it.
struct UpgradePropertySO {
    std::string Name;
    // Shown as written in front of the value.
    std::string DisplayName;
    std::string Icon;
    DisplayValueFormat Format = DisplayValueFormat::Number;
    std::string Units;
    std::string InlineTextIcon;
    // The levels the curve was authored for.
    std::int32_t Levels = 0;
    float StartValue = 0.0f;
    float EndValue = 0.0f;
    UpgradeCurveType Curve = UpgradeCurveType::Linear;
    // Values by level for the Custom curve; shared with the run-time properties.
    std::shared_ptr<const std::vector<std::int32_t>> CustomCurve =
        std::make_shared<std::vector<std::int32_t>>();

    // The level at which item number `value` (rounded half to even, counted from 0) first exists, that
    // is the first level whose value exceeds it. An item the curve never reaches gets Levels + 1, a
    // level no purchase arrives at, so it stays closed.
    std::int32_t GetUpgradeLevelByValue(float value) const;

private:
    // Level by item index over the custom curve, built on first use.
    mutable std::vector<std::int32_t> _reverseMap;
    mutable bool _reverseMapBuilt = false;
};

} // namespace AppData
