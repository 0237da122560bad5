#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace AppData::Upgrades {

// One resolved requirement: the dependant cannot reach DependantLevel while the parent is below
// ParentLevel.
struct UpgradeDepItem {
    UpgradeDepItem(std::string parentName, std::int32_t parentLevel, std::string dependantName,
                   std::int32_t dependantLevel)
        : ParentName(std::move(parentName))
        , DependantName(std::move(dependantName))
        , ParentLevel(parentLevel)
        , DependantLevel(dependantLevel) {}

    const std::string ParentName;
    const std::string DependantName;
    const std::int32_t ParentLevel;
    const std::int32_t DependantLevel;
};

} // namespace AppData::Upgrades
