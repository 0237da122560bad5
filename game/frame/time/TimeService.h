#pragma once

#include "game/frame/time/ITimeService.h"
#include "game/frame/time/TimeServiceSettings.h"

#include "engine/app/FrameClock.h"
#include "engine/async/Scheduler.h"
#include "engine/di/Inject.h"
#include "engine/io/IHttpTransport.h"

#include <stdexcept>

namespace App {

// The time server did not answer after every try.
class InternetTimeRequestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the trusted time from the "date" header of a GET to the configured server, and the running
// time from the frame clock. It holds no state between calls.
class TimeService final : public ITimeService {
public:
    static constexpr int MaxAttempts = 3;

    using Inject = engine::di::Inject<engine::io::IHttpTransport&, engine::async::Scheduler&,
                                      engine::app::FrameClock&, TimeServiceSettings&>;
    TimeService(engine::io::IHttpTransport& transport, engine::async::Scheduler& scheduler,
                engine::app::FrameClock& frameClock, TimeServiceSettings& settings);

    // Up to MaxAttempts requests back to back. A reply without a well-formed "date" header fails at
    // once with engine::time::DateTimeFormatError; the last failed request fails with
    // InternetTimeRequestError.
    engine::async::Task<engine::time::DateTime>
    GetInternetTime(engine::async::CancellationToken token = {}) override;
    double MinutesSinceGameLaunch() const override;
    double HoursSinceGameLaunch() const override;

private:
    engine::io::IHttpTransport& _transport;
    engine::async::Scheduler& _scheduler;
    engine::app::FrameClock& _frameClock;
    TimeServiceSettings& _settings;
};

} // namespace App
