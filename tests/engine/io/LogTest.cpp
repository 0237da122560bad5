/*
 * Nests two log captures to check that lines go to the innermost one, in order and with their
 * channel, and that the outer one takes over again when the inner one ends.
 */
#include "engine/io/Log.h"

#include <gtest/gtest.h>

namespace engine::io {
namespace {

TEST(LogTest, CaptureRecordsEachChannelAndRestoresThePreviousSink) {
    ScopedLogCapture outer;
    {
        ScopedLogCapture inner;
        Log::Plain("a");
        Log::Warning("b");
        Log::Error("c");
        EXPECT_EQ(inner.Lines(), (std::vector<LogLine>{{LogChannel::Plain, "a"},
                                                       {LogChannel::Warning, "b"},
                                                       {LogChannel::Error, "c"}}));
        EXPECT_TRUE(inner.Contains(LogChannel::Warning, "b"));
        // Text and channel have to match together: "b" was logged, but as a warning.
        EXPECT_FALSE(inner.Contains(LogChannel::Error, "b"));
    }
    Log::Plain("after");
    // Finding "after" alone shows two things: the outer capture is active again, and the inner one
    // did not pass its plain line "a" on.
    EXPECT_EQ(outer.Lines(LogChannel::Plain), std::vector<std::string>{"after"});
}

} // namespace
} // namespace engine::io
