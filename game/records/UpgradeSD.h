#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace App::Save {

// The level of one purchased upgrade.
struct UpgradeSD {
    std::int32_t Level = 0;
    std::optional<std::string> Name;

    bool operator==(const UpgradeSD&) const = default;
};

} // namespace App::Save
