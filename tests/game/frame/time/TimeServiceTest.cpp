/*
 * Checks how a network clock lookup behaves when replies are good, late, malformed or failing,
 * first against a scripted transport and then over a local socket. A test queues replies, starts
 * the lookup and pumps frames by hand, since nothing else here drives the scheduler. The date or
 * error is then read from the task, and the transport or server tells how many requests it saw.
 * Failed requests are tried up to three times, while a reply with an unusable date ends the lookup
 * at once.
 */
#include "game/frame/time/TimeService.h"

#include "ClockTestSupport.h"
#include "game/frame/time/FakeTimeService.h"
#include "game/frame/time/TimeServiceSettings.h"
#include "tests/support/LocalHttpServer.h"

#include "engine/io/CurlHttpTransport.h"
#include "engine/io/FakeHttpTransport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace App {
namespace {

using engine::io::HttpHeaders;
using engine::io::HttpResultKind;
using engine::time::DateTime;

// Far from the 2020 date at which both service fixtures start their device clock, so a result
// equal to it must come from the reply.
const DateTime ServerTime = DateTime::FromParts(2026, 3, 1, 8, 0, 0);

// Pumps the frame loop until the task is done; a request that never ends fails the test.
template <class T>
void PumpUntilDone(testing::FrameDriver& driver, engine::async::Task<T>& task, int maxFrames = 1000) {
    // IsDone is checked before each frame, so a finished task costs no frames. The default limit
    // of 1000 frames of 0.01 s allows ten simulated seconds.
    for (int i = 0; i < maxFrames && !task.IsDone(); ++i) {
        driver.RunFrames(1, 0.01);
    }
    ASSERT_TRUE(task.IsDone());
}

class TimeServiceFixture : public ::testing::Test {
protected:
    testing::FrameDriver _driver{DateTime::FromParts(2020, 1, 1)};
    engine::io::FakeHttpTransport _transport;
    TimeServiceSettings _settings{"https://time.example.test/", std::chrono::milliseconds(2500)};
    TimeService _service{_transport, _driver.Scheduler, _driver.Frames, _settings};
};

enum class Answer { Date, NoDate, BadDate, Status500, ConnectionLost, DataError };

enum class Outcome { ServerTime, RequestError, FormatError };

// ExpectedMessage is compared whole for a RequestError, searched for inside the text for a
// FormatError and ignored for ServerTime. Script may hold more answers than ExpectedRequests, so
// that one request too many finds an answer and shows in the count.
struct RetryCase {
    const char* Name;
    std::vector<Answer> Script;
    std::size_t ExpectedRequests;
    Outcome Expected;
    std::string ExpectedMessage;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RetryCase.
void PrintTo(const RetryCase& c, std::ostream* out) {
    *out << c.Name;
}

class TimeServiceRetries : public TimeServiceFixture, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(TimeServiceRetries, RetriesFailedRequestsButNotBadReplies) {
    for (const Answer answer : GetParam().Script) {
        switch (answer) {
        case Answer::Date:
            _transport.EnqueueSuccess(HttpHeaders{{"Date", ServerTime.ToHttpDate()}});
            break;
        case Answer::NoDate:
            _transport.EnqueueSuccess(HttpHeaders{{"Server", "test"}});
            break;
        case Answer::BadDate:
            // The day name does not match the date.
            _transport.EnqueueSuccess(HttpHeaders{{"date", "Mon, 01 Mar 2026 08:00:00 GMT"}});
            break;
        case Answer::Status500:
            _transport.Enqueue({HttpResultKind::ProtocolError, 500, {}, {}, "HTTP 500"});
            break;
        case Answer::ConnectionLost:
            _transport.EnqueueFailure(HttpResultKind::ConnectionError, "timed out");
            break;
        case Answer::DataError:
            _transport.EnqueueFailure(HttpResultKind::DataProcessingError, "body too large");
            break;
        }
    }

    auto task = _service.GetInternetTime();
    PumpUntilDone(_driver, task);

    EXPECT_EQ(_transport.Requests().size(), GetParam().ExpectedRequests);
    switch (GetParam().Expected) {
    case Outcome::ServerTime:
        EXPECT_EQ(task.Result(), ServerTime);
        break;
    case Outcome::RequestError:
        // EXPECT_THROW would check only the type, and the text matters too. An exception of
        // another type passes the catch, and GoogleTest reports it as a failure.
        try {
            task.Result();
            FAIL() << "expected the request to fail";
        } catch (const InternetTimeRequestError& error) {
            EXPECT_EQ(std::string(error.what()), GetParam().ExpectedMessage);
        }
        break;
    case Outcome::FormatError:
        try {
            task.Result();
            FAIL() << "expected the reply to be refused";
        } catch (const engine::time::DateTimeFormatError& error) {
            EXPECT_NE(std::string(error.what()).find(GetParam().ExpectedMessage), std::string::npos)
                << error.what();
        }
        break;
    }
}

// The 3 in the message counts all requests, not extra ones after the first: three 500s end the
// lookup although a good fourth answer is waiting. LastResultNamed fails in three different ways,
// and the message carries the last kind. In WrongDayNameIsNotRetried one lost connection plus one
// bad date makes 2 requests. The case names become part of the test names, so they must be unique
// and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Script, TimeServiceRetries,
    ::testing::Values(
        RetryCase{"FirstAnswer", {Answer::Date}, 1, Outcome::ServerTime, ""},
        RetryCase{"ThirdAnswer",
                  {Answer::Status500, Answer::ConnectionLost, Answer::Date},
                  3,
                  Outcome::ServerTime,
                  ""},
        RetryCase{"ThreeErrorStatuses",
                  {Answer::Status500, Answer::Status500, Answer::Status500, Answer::Date},
                  3,
                  Outcome::RequestError,
                  "Failed to get internet time after 3 retries.  ProtocolError"},
        RetryCase{"LastResultNamed",
                  {Answer::Status500, Answer::DataError, Answer::ConnectionLost},
                  3,
                  Outcome::RequestError,
                  "Failed to get internet time after 3 retries.  ConnectionError"},
        RetryCase{
            "MissingDateIsNotRetried", {Answer::NoDate, Answer::Date}, 1, Outcome::FormatError, "\"date\""},
        RetryCase{"WrongDayNameIsNotRetried",
                  {Answer::ConnectionLost, Answer::BadDate, Answer::Date},
                  2,
                  Outcome::FormatError,
                  ""}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TimeServiceFixture, MalformedDateFailsWithTheParsersError) {
    // The weekday is right here, but the day has one digit where the HTTP form has two, so this
    // covers the layout alone.
    _transport.EnqueueSuccess(HttpHeaders{{"date", "Sun, 1 Mar 2026 08:00:00 GMT"}});
    auto task = _service.GetInternetTime();
    PumpUntilDone(_driver, task);
    EXPECT_THROW(task.Result(), engine::time::DateTimeFormatError);
}

TEST_F(TimeServiceFixture, SendsTheConfiguredRequestAndWaitsForASlowAnswer) {
    // The last argument holds the answer back beyond the ten frames run below, so the first check
    // sees an open task.
    _transport.EnqueueSuccess(HttpHeaders{{"date", ServerTime.ToHttpDate()}}, {}, 200, 20);
    auto task = _service.GetInternetTime();
    _driver.RunFrames(10, 0.01);
    EXPECT_FALSE(task.IsDone());
    PumpUntilDone(_driver, task);
    EXPECT_EQ(task.Result(), ServerTime);

    ASSERT_EQ(_transport.Requests().size(), 1u);
    EXPECT_EQ(_transport.Requests()[0].Url, "https://time.example.test/");
    EXPECT_EQ(_transport.Requests()[0].ConnectTimeout, std::chrono::milliseconds(2500));
    EXPECT_EQ(_transport.Requests()[0].TotalTimeout, std::chrono::milliseconds(2500));
}

TEST_F(TimeServiceFixture, ACancelledFetchSendsNothingMore) {
    // The answer is held back, so the cancel arrives before the failure does. Without the cancel
    // that failure would lead to a second request, answered by the queued success.
    _transport.EnqueueFailure(HttpResultKind::ConnectionError, "refused", 5);
    _transport.EnqueueSuccess(HttpHeaders{{"date", ServerTime.ToHttpDate()}});
    engine::async::CancellationSource stage;
    auto task = _service.GetInternetTime(stage.Token());
    stage.Cancel();
    PumpUntilDone(_driver, task);
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_EQ(_transport.Requests().size(), 1u);
}

TEST_F(TimeServiceFixture, RunningTimeIsTheRealTimeSinceStart) {
    // A stall is clamped for the game but not for the running time.
    _driver.RunFrames(1, 5400.0);
    // 5400 s / 60 = 90 minutes, and 5400 s / 3600 = 1.5 hours.
    EXPECT_DOUBLE_EQ(_service.MinutesSinceGameLaunch(), 90.0);
    EXPECT_DOUBLE_EQ(_service.HoursSinceGameLaunch(), 1.5);
}

TEST(FakeTimeService, AnswersAtOnceWithTheDeviceTime) {
    testing::FrameDriver driver{ServerTime};
    // This frame moves the device clock and the running time alike: the date gains 30 s, and 30 /
    // 60 gives 0.5 minutes.
    driver.RunFrames(1, 30.0);
    FakeTimeService service{driver.Device, driver.Frames};
    auto task = service.GetInternetTime();
    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(task.Result(), ServerTime.AddSeconds(30.0));
    EXPECT_DOUBLE_EQ(service.MinutesSinceGameLaunch(), 0.5);
}

// The same rules over a real socket and the libcurl transport.
class TimeServiceOverHttp : public ::testing::Test {
protected:
    template <class T>
    void PumpNetwork(engine::async::Task<T>& task) {
        // Socket work takes real time, so each 1 ms frame is paired with a 1 ms sleep; 20,000
        // rounds allow at least 20 real seconds.
        for (int i = 0; i < 20'000 && !task.IsDone(); ++i) {
            _driver.RunFrames(1, 0.001);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(task.IsDone());
    }

    static std::string ErrorOf(engine::async::Task<DateTime>& task) {
        try {
            task.Result();
        } catch (const std::exception& error) {
            return error.what();
        }
        return "no error";
    }

    // Must be declared before _settings, which asks it for the URL; it also outlives the transport
    // that connects to it.
    tests::support::LocalHttpServer _server;
    testing::FrameDriver _driver{DateTime::FromParts(2020, 1, 1)};
    engine::io::CurlHttpTransport _transport;
    TimeServiceSettings _settings{_server.Url("/time"), std::chrono::milliseconds(2000)};
    TimeService _service{_transport, _driver.Scheduler, _driver.Frames, _settings};
};

TEST_F(TimeServiceOverHttp, ReadsTheDateHeader) {
    _server.Enqueue({.Headers = {{"Date", ServerTime.ToHttpDate()}}});
    auto task = _service.GetInternetTime();
    PumpNetwork(task);
    EXPECT_EQ(task.Result(), ServerTime);
    EXPECT_EQ(_server.RequestLines(), std::vector<std::string>{"GET /time HTTP/1.1"});
}

TEST_F(TimeServiceOverHttp, ThreeErrorStatusesMakeExactlyThreeRequests) {
    // One reply more than the expected tries, so a fourth request would be answered and raise the
    // count.
    for (int i = 0; i < 4; ++i) {
        _server.Enqueue({.Status = 500, .Reason = "Internal Server Error"});
    }
    auto task = _service.GetInternetTime();
    PumpNetwork(task);
    EXPECT_EQ(ErrorOf(task), "Failed to get internet time after 3 retries.  ProtocolError");
    EXPECT_EQ(_server.RequestCount(), 3u);
}

TEST_F(TimeServiceOverHttp, ATimeoutCountsAsAFailedTry) {
    _settings.RequestTimeout = std::chrono::milliseconds(150);
    for (int i = 0; i < 3; ++i) {
        // The delay far outlasts the 150 ms timeout. Three tries take about 0.45 s, well inside
        // PumpNetwork's limit, and the timeout appears as ConnectionError in the message.
        _server.Enqueue({.Headers = {{"Date", ServerTime.ToHttpDate()}}, .Delay = std::chrono::seconds(30)});
    }
    auto task = _service.GetInternetTime();
    PumpNetwork(task);
    EXPECT_EQ(ErrorOf(task), "Failed to get internet time after 3 retries.  ConnectionError");
}

} // namespace
} // namespace App
