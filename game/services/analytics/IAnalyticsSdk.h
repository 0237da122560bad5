#pragma once

#include "game/services/analytics/AnalyticsValues.h"

#include <string_view>

namespace App::Services {

// The port to an analytics service: one named custom event with its values. Its result is not used.
// Each event arrives as its own copy of the values, so an SDK may keep or queue it.
class IAnalyticsSdk {
public:
    virtual ~IAnalyticsSdk() = default;
    virtual void CustomEvent(std::string_view name, AnalyticsValues values) = 0;
};

} // namespace App::Services
