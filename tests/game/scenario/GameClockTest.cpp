// The game clock's fetch of internet time in a booted game: retries, bad answers, and what a new
// install takes from the answer.

#include "HeadlessGame.h"
#include "game/frame/time/GameTimeManager.h"

#include "engine/di/Container.h"

#include <gmock/gmock.h>

#include <functional>

namespace App::scenario {
namespace {

using engine::io::FakeHttpTransport;
using engine::io::HttpResultKind;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// One scripted time server and what the game must make of it. Script runs before the boot, so its
// queued answers are in place for the first request. Requests is the exact number of fetches,
// counting the first try and each retry.
struct ClockCase {
    const char* Name;
    std::function<void(FakeHttpTransport&)> Script;
    std::size_t Requests;
    // Empty: no warning expected.
    std::string Warning;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ClockCase. With it a failing case is shown by its name.
void PrintTo(const ClockCase& c, std::ostream* out) {
    *out << c.Name;
}

class GameClockTest : public ScenarioTest, public ::testing::WithParamInterface<ClockCase> {};

// Checks three things for each script: how many requests went out, which clock the game ended up
// on with what warning, and which date a fresh install wrote to its save.
TEST_P(GameClockTest, FetchesAtMostThreeTimesAndPlaysOnWithoutInternetTime) {
    const ClockCase& c = GetParam();
    auto transport = std::make_unique<FakeHttpTransport>();
    c.Script(*transport);
    HeadlessGame& game = Start(std::move(transport));
    // The start-up can be over before the last retry or a slow answer is in, so the game runs on
    // before anything is counted.
    game.RunSeconds(2.0);

    EXPECT_EQ(game.Transport().Requests().size(), c.Requests);
    EXPECT_EQ(game.Transport().Requests().front().Url, "https://time.invalid/");
    // The expected warning also decides the expected clock: a case that warns is a case without
    // internet time, and the install date below follows the same flag.
    const bool onInternetTime = c.Warning.empty();
    EXPECT_EQ(game.StageContext()->Resolve<GameTimeManager>().IsOnInternetTime.Value(), onInternetTime);
    std::vector<std::string> warnings;
    // Other parts of the game may warn as well, so only lines that name GameTimeManager are
    // compared.
    for (const std::string& line : _log.Lines(engine::io::LogChannel::Warning)) {
        if (line.find("GameTimeManager") != std::string::npos) {
            warnings.push_back(line);
        }
    }
    if (onInternetTime) {
        EXPECT_TRUE(warnings.empty()) << ::testing::PrintToString(warnings);
    } else {
        // ElementsAre with a single matcher asks for exactly one line, so a warning for each
        // failed try would break the test even if the last one had the right text.
        EXPECT_THAT(warnings, ElementsAre(HasSubstr("error getting internet time " + c.Warning)));
    }

    // A new install takes its dates from the server, or from the device when there was no answer.
    Quit();
    // Quit has saved and destroyed the game, so the game reference is dead here and only the file
    // is read. The two possible dates lie 24 hours, 26 minutes and 53 seconds apart, so the wrong
    // clock cannot pass by rounding.
    const auto installed = ReadSave()["General"]["InstallDate"]["ticks"].get<std::int64_t>();
    EXPECT_EQ(installed, (onInternetTime ? ServerNow : DeviceNow).Ticks());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, GameClockTest,
    ::testing::Values(ClockCase{"AtOnce",
                                [](FakeHttpTransport& t) {
                                    t.EnqueueSuccess({{"date", ServerDate}});
                                },
                                1, ""},
                      ClockCase{"Slowly",
                                [](FakeHttpTransport& t) {
                                    t.EnqueueSuccess({{"date", ServerDate}}, {}, 200, 100);
                                },
                                1, ""},
                      ClockCase{"AfterTwoFailures",
                                [](FakeHttpTransport& t) {
                                    // An error status and a failed connection both count as a
                                    // failed try: 1 + 1 failures and the good answer make 3
                                    // requests.
                                    t.EnqueueStatus(500);
                                    t.EnqueueFailure(HttpResultKind::ConnectionError, "timed out");
                                    t.EnqueueSuccess({{"date", ServerDate}});
                                },
                                3, ""},
                      ClockCase{"NeverAfterThreeErrorStatuses",
                                [](FakeHttpTransport& t) {
                                    for (int i = 0; i < 3; ++i) {
                                        t.EnqueueStatus(500);
                                    }
                                    // A fourth request would succeed. It must never be sent, so a
                                    // game that tried once too often would show 4 requests and
                                    // internet time instead of the warning.
                                    t.EnqueueSuccess({{"date", ServerDate}});
                                },
                                3, "Failed to get internet time after 3 retries.  ProtocolError"},
                      ClockCase{"NeverWhenUnreachable", [](FakeHttpTransport&) {}, 3,
                                "Failed to get internet time after 3 retries.  ConnectionError"},
                      ClockCase{"WithAMalformedDate",
                                [](FakeHttpTransport& t) {
                                    // The same moment as ServerDate, written in the older RFC 850
                                    // style. The good answer queued behind it must stay unused: a
                                    // reply that cannot be read ends the fetch after 1 request and
                                    // is not retried.
                                    t.EnqueueSuccess({{"date", "Saturday, 14-Mar-26 09:26:53 GMT"}});
                                    t.EnqueueSuccess({{"date", ServerDate}});
                                },
                                1, "'Saturday, 14-Mar-26 09:26:53 GMT' is not an HTTP date"},
                      ClockCase{"WithoutADateHeader",
                                [](FakeHttpTransport& t) {
                                    // The reply succeeds but carries another header only. As with
                                    // the malformed date, the good answer behind it shows that no
                                    // second request is made.
                                    t.EnqueueSuccess({{"server", "test"}});
                                    t.EnqueueSuccess({{"date", ServerDate}});
                                },
                                1, "the time server's reply has no \"date\" header"}),
    [](const ::testing::TestParamInfo<ClockCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace App::scenario
