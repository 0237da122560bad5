/*
 * Checks FeatureLogger through captured log lines: which levels get through, which channel each
 * line lands on and how the feature name is put in front. A capture is opened before the logger
 * writes, and the expected lines are compared in order. The factory is checked on its own, without
 * any output.
 */
#include "game/shared/FeatureLogger.h"

#include "engine/io/Log.h"

#include <gtest/gtest.h>

namespace Quillaret::Common {
namespace {

using engine::io::LogChannel;
using engine::io::LogLine;
using engine::io::ScopedLogCapture;

// Writes one line per level, from the most detailed to the most severe, so the expected output of
// each level is simply the tail of this sequence.
void WriteAll(FeatureLogger& logger) {
    logger.Trace("t");
    logger.Info("i");
    logger.Warning("w");
    logger.Error("e");
}

struct LevelCase {
    FeatureLoggingLevel Level;
    std::vector<LogLine> Expected;
};

TEST(FeatureLoggerTest, WritesOnlyLinesAtOrBelowItsLevelToTheirChannel) {
    // Trace and Info share the plain channel, so there only the letter in the text tells them
    // apart.
    const std::vector<LevelCase> cases = {
        {FeatureLoggingLevel::None, {}},
        {FeatureLoggingLevel::Error, {{LogChannel::Error, "F: e"}}},
        {FeatureLoggingLevel::Warning, {{LogChannel::Warning, "F: w"}, {LogChannel::Error, "F: e"}}},
        {FeatureLoggingLevel::Info,
         {{LogChannel::Plain, "F: i"}, {LogChannel::Warning, "F: w"}, {LogChannel::Error, "F: e"}}},
        {FeatureLoggingLevel::Trace,
         {{LogChannel::Plain, "F: t"},
          {LogChannel::Plain, "F: i"},
          {LogChannel::Warning, "F: w"},
          {LogChannel::Error, "F: e"}}},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps the lines of one level out of the next comparison.
        ScopedLogCapture capture;
        FeatureLogger logger("F", c.Level);
        WriteAll(logger);
        EXPECT_EQ(capture.Lines(), c.Expected) << "level " << static_cast<int>(c.Level);
    }
}

TEST(FeatureLoggerTest, TrimsBlanksAndCommasFromTheEndsOfItsNameOnly) {
    ScopedLogCapture capture;
    FeatureLogger logger(" ,Save, State ,", FeatureLoggingLevel::Warning);
    logger.Warning("saved");
    EXPECT_EQ(capture.Lines(LogChannel::Warning), std::vector<std::string>{"Save, State: saved"});

    // The setter keeps the name exactly as given; only the constructor trims. The blanks therefore
    // show up in the next line, before the colon too.
    logger.SetFeatureName(" Renamed ");
    logger.Error("x");
    EXPECT_EQ(capture.Lines(LogChannel::Error), std::vector<std::string>{" Renamed : x"});
}

TEST(FeatureLoggerTest, FactoryMakesAFreshLoggerPerCall) {
    FeatureLogger::Factory factory;
    auto a = factory.Create("TowTruckAI", FeatureLoggingLevel::Warning);
    auto b = factory.Create("TowTruckAI", FeatureLoggingLevel::Warning);
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->FeatureName(), "TowTruckAI");
    EXPECT_EQ(b->Level(), FeatureLoggingLevel::Warning);
}

} // namespace
} // namespace Quillaret::Common
