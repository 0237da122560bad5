#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace AppData {

struct UpgradeSO;

// A requirement rule: the dependents cannot reach DependentLevel while DependencyUpgrade is below
// DependencyLevel.
struct UpgradeDependencySO {
    std::string Name;
    std::string DependantUpgradeIcon;
    std::vector<std::shared_ptr<UpgradeSO>> Dependents;
    std::int32_t DependentLevel = 0;
    std::shared_ptr<UpgradeSO> DependencyUpgrade;
    std::int32_t DependencyLevel = 0;

    // Lists the rule in the Dependencies of its parent and of each dependent, once per upgrade, so the
    // check of a dependant and the refresh after a parent's purchase both see it.
    static void Attach(const std::shared_ptr<const UpgradeDependencySO>& rule);
};

} // namespace AppData
