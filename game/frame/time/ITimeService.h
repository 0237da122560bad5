#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/time/DateTime.h"

namespace App {

// The trusted clock's source and the application's running time.
class ITimeService {
public:
    virtual ~ITimeService() = default;

    // The current UTC time from the time server; fails with the reason when it cannot be had.
    virtual engine::async::Task<engine::time::DateTime>
    GetInternetTime(engine::async::CancellationToken token = {}) = 0;
    // Real (unscaled) time since the application started.
    virtual double MinutesSinceGameLaunch() const = 0;
    virtual double HoursSinceGameLaunch() const = 0;
};

} // namespace App
