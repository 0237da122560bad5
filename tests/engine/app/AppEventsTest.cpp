/*
 * Tests how application events reach their registered hooks: quit, pause and back key. Each test
 * builds its own AppEvents, registers lambdas that record their calls, raises the events directly
 * and compares the record.
 */
#include "engine/app/AppEvents.h"

#include "engine/io/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine::app {
namespace {

// Three requests are made, one of them from inside the first hook while the hooks are still
// running, yet each hook is recorded once and in registration order.
TEST(AppEventsTest, QuitRunsEveryHookOnceEvenWhenRequestedAgainFromAHook) {
    AppEvents events;
    std::vector<std::string> calls;
    events.OnQuit([&] {
        calls.push_back("save");
        events.RequestQuit(); // the back key and the window both ask; only the first counts
    });
    events.OnQuit([&] { calls.push_back("analytics"); });
    events.RequestQuit();
    events.RequestQuit();
    EXPECT_TRUE(events.QuitRequested());
    EXPECT_EQ(calls, (std::vector<std::string>{"save", "analytics"}));
}

TEST(AppEventsTest, AThrowingQuitHookIsLoggedAndTheOthersStillRun) {
    io::ScopedLogCapture log;
    AppEvents events;
    bool saved = false;
    // The throwing hook is registered first, so the second one running shows that the exception
    // did not end the round.
    events.OnQuit([] { throw std::runtime_error("disk full"); });
    events.OnQuit([&] { saved = true; });
    events.RequestQuit();
    EXPECT_TRUE(saved);
    EXPECT_EQ(log.Lines(io::LogChannel::Error), std::vector<std::string>{"Quit hook failed: disk full"});
}

TEST(AppEventsTest, PauseHooksHearChangesOnly) {
    AppEvents events;
    std::vector<bool> heard;
    events.OnPause([&](bool paused) { heard.push_back(paused); });
    // Starting unpaused, the first false is no change and the second true repeats the state, so
    // five notifications give three calls: true, false, true.
    for (bool paused : {false, true, true, false, true}) {
        events.NotifyPause(paused);
    }
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(events.Paused());
}

TEST(AppEventsTest, BackKeyIsDownForTheRestOfTheFrame) {
    AppEvents events;
    int heard = 0;
    events.OnBackKey([&] { ++heard; });
    events.NotifyBackKey();
    EXPECT_TRUE(events.BackKeyDown());
    // Starting the next frame clears the key state without calling the hook again, so heard stays
    // 1.
    events.BeginFrame();
    EXPECT_FALSE(events.BackKeyDown());
    EXPECT_EQ(heard, 1);
}

TEST(AppEventsTest, RemovedHooksAreNotCalledAndHandlesDoNotCrossLists) {
    AppEvents events;
    int quits = 0;
    int backKeys = 0;
    const CallbackHandle quit = events.OnQuit([&] { ++quits; });
    const CallbackHandle back = events.OnBackKey([&] { ++backKeys; });
    EXPECT_NE(quit.Id, back.Id); // first entries of two lists
    EXPECT_TRUE(events.Remove(quit));
    // A handle works once: removing it again, or removing a default-made handle, returns false and
    // leaves the back key hook in place.
    EXPECT_FALSE(events.Remove(quit));
    EXPECT_FALSE(events.Remove(CallbackHandle{}));
    events.NotifyBackKey();
    events.RequestQuit();
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(backKeys, 1);
    EXPECT_EQ(events.QuitHookCount(), 0u);
}

} // namespace
} // namespace engine::app
