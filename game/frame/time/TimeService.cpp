/*
 * Asks the configured server for the time and converts the frame clock's seconds into minutes and
 * hours. GetInternetTime is a coroutine that sends a request, waits through the scheduler until it
 * is done, then returns the parsed header, throws or goes round again. Neither job changes a
 * member.
 */
#include "game/frame/time/TimeService.h"

#include "game/frame/time/TimeServiceSettings.h"

#include "engine/app/FrameClock.h"
#include "engine/async/Scheduler.h"
#include "engine/io/IHttpTransport.h"
#include "engine/text/Format.h"

#include <memory>

namespace App {

using engine::time::DateTime;

TimeService::TimeService(engine::io::IHttpTransport& transport, engine::async::Scheduler& scheduler,
                         engine::app::FrameClock& frameClock, TimeServiceSettings& settings)
    : _transport(transport)
    , _scheduler(scheduler)
    , _frameClock(frameClock)
    , _settings(settings) {}

engine::async::Task<DateTime> TimeService::GetInternetTime(engine::async::CancellationToken token) {
    engine::io::HttpRequest request;
    request.Url = _settings.TimeServerUrl;
    request.ConnectTimeout = _settings.RequestTimeout;
    request.TotalTimeout = _settings.RequestTimeout;

    int failures = 0;
    for (;;) {
        // The operation lives for one pass of the loop, so `pending` and the response read from it
        // stay valid across the wait.
        const std::unique_ptr<engine::io::IHttpOperation> operation = _transport.Get(request);
        engine::io::IHttpOperation& pending = *operation;
        co_await _scheduler.WaitUntil([&pending] { return pending.IsDone(); }, token);

        const engine::io::HttpResponse& response = operation->Response();
        if (response.Succeeded()) {
            const auto date = response.Headers.Find("date");
            if (!date) {
                throw engine::time::DateTimeFormatError("the time server's reply has no \"date\" header");
            }
            co_return DateTime::ParseHttpDate(*date);
        }
        // Only failed requests count; with the default limit of 10 s, three timeouts take about 30
        // s before the throw.
        ++failures;
        if (failures >= MaxAttempts) {
            throw InternetTimeRequestError(engine::text::Format(
                "Failed to get internet time after {0} retries.  {1}", failures, response.KindName()));
        }
    }
}

double TimeService::MinutesSinceGameLaunch() const {
    return _frameClock.RealTimeSinceStartup() / 60.0;
}

double TimeService::HoursSinceGameLaunch() const {
    // 5400 s since startup gives 1.5.
    return _frameClock.RealTimeSinceStartup() / 3600.0;
}

} // namespace App
