/*
 * Links a rule to the upgrades on both of its sides by storing weak references in their lists.
 */
#include "game/model/upgrades/UpgradeDependencySO.h"

#include "game/model/upgrades/UpgradeSO.h"

#include <algorithm>

namespace AppData {

void UpgradeDependencySO::Attach(const std::shared_ptr<const UpgradeDependencySO>& rule) {
    const auto attachTo = [&rule](UpgradeSO* upgrade) {
        if (upgrade == nullptr) {
            return;
        }
        auto& list = upgrade->Dependencies;
        // Attaching twice, or an upgrade that is both parent and dependent, adds one entry.
        // Expired entries lock to null and so never match.
        const bool listed = std::any_of(list.begin(), list.end(),
                                        [&rule](const auto& entry) { return entry.lock() == rule; });
        if (!listed) {
            list.push_back(rule);
        }
    };
    attachTo(rule->DependencyUpgrade.get());
    for (const auto& dependent : rule->Dependents) {
        attachTo(dependent.get());
    }
}

} // namespace AppData
