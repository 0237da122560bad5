#pragma once

#include "game/model/upgrades/UpgradeCurveType.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace AppData {

struct UpgradePropertySO;
struct UpgradeDependencySO;

// One upgrade as configured: its levels, cost curve, properties and the purchase operation it names.
struct UpgradeSO {
    // Unique in the stage; keys the save records, the registry and the localisation texts.
    std::string Name;
    UpgradeCategoryType Category = UpgradeCategoryType::None;
    std::string Icon;
    // The IUpgradeCommandsBP operation that carries out a purchase.
    std::string UpgradeCommand;
    std::int32_t Levels = 0;
    // In display order; an entry may be null (skipped with a warning).
    std::vector<std::shared_ptr<const UpgradePropertySO>> Properties;
    float StartValue = 0.0f;
    float EndValue = 0.0f;
    UpgradeCurveType Curve = UpgradeCurveType::Linear;
    // The rules this upgrade takes part in, as parent or as dependent. A rule enters this list by
    // attaching itself (UpgradeDependencySO::Attach), so it is never listed under one side only. Weak,
    // because the rule already holds its upgrades; the asset database or the caller owns the rule.
    std::vector<std::weak_ptr<const UpgradeDependencySO>> Dependencies;
};

} // namespace AppData
