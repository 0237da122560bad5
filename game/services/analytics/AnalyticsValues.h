#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace App::Services {

// One value of an analytics event: null, a 32-bit integer, a boolean or a text.
using AnalyticsValue = std::variant<std::nullptr_t, std::int32_t, bool, std::string>;

struct AnalyticsEntry {
    std::string Key;
    AnalyticsValue Value;
};

// An event's values in the order they are sent.
using AnalyticsValues = std::vector<AnalyticsEntry>;

} // namespace App::Services
