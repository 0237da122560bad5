/*
 * Tests the governor that measures the frame rate and moves the quality level up or down. Rendered
 * frames reach it through the frame clock and elapsed seconds through the scheduler, both advanced
 * by hand. One loop samples the frame count each second and publishes an average; a slower one
 * changes the level by at most one step a minute. Both must end when a scene load message arrives
 * or the governor is destroyed.
 */
#include "game/frame/time/GameQualityManager.h"

#include "game/frame/time/QualitySettings.h"
#include "game/shared/SceneLoadMessage.h"

#include "engine/app/FrameClock.h"
#include "engine/async/Scheduler.h"
#include "engine/rx/MessageBus.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace App {
namespace {

// Renders a number of frames, then lets one second of game time pass. Keeping the two apart makes
// the count per sample exact.
class GovernorFixture : public ::testing::Test {
protected:
    // Frames are 0.001 s apart on the frame clock, but the governor's second comes from the
    // scheduler, so any number of frames fits into one sample, including none.
    void Second(int framesRendered) {
        for (int i = 0; i < framesRendered; ++i) {
            _realNow += 0.001;
            _frames.Advance(_realNow);
        }
        // Runs after the frames, so the sample taken at the end of this second sees all of them.
        _scheduler.Update(1.0, 1.0);
    }
    void Minutes(int minutes, int framesPerSecond) {
        for (int i = 0; i < minutes * 60; ++i) {
            Second(framesPerSecond);
        }
    }

    engine::app::FrameClock _frames;
    engine::async::Scheduler _scheduler;
    engine::rx::MessageBus _bus;
    // Carries on across calls, so the frame clock is given rising times.
    double _realNow = 0.0;
};

// LevelAfterEachMinute holds one expected index into the level names for each simulated minute, so
// its length sets how long the case runs.
struct QualityCase {
    const char* Name;
    int StartLevel;
    int FramesPerSecond;
    std::vector<int> LevelAfterEachMinute;
};

// GoogleTest finds this overload by argument type and prints the case name instead of raw bytes.
void PrintTo(const QualityCase& c, std::ostream* out) {
    *out << c.Name;
}

class QualitySteps : public GovernorFixture, public ::testing::WithParamInterface<QualityCase> {};

TEST_P(QualitySteps, StepOneLevelAMinuteWithinTheGovernorsRange) {
    // The engine knows a fourth level that the governor never climbs to.
    QualitySettings quality{{"Low", "Medium", "High", "Ultra"}, GetParam().StartLevel};
    GameQualityManager governor{quality, _frames, _scheduler, _bus};
    // The starting level is published on construction, before any sample exists.
    EXPECT_EQ(governor.QualityLevel.Value(), quality.Names()[GetParam().StartLevel]);

    for (const int expected : GetParam().LevelAfterEachMinute) {
        Minutes(1, GetParam().FramesPerSecond);
        EXPECT_EQ(governor.FramesPerSecond.Value(), GetParam().FramesPerSecond);
        EXPECT_EQ(quality.QualityLevel(), expected);
        EXPECT_EQ(governor.QualityLevel.Value(), quality.Names()[expected]);
    }
}

// Rates of 30 and 55 both hold the level, so both ends belong to the steady band, while 60 climbs
// and 20 drops. Smooth goes from 0 to 1 to 2 and stays there. A start at 3 comes down to 2 even at
// 60 frames.
INSTANTIATE_TEST_SUITE_P(
    Steady, QualitySteps,
    ::testing::Values(QualityCase{"Smooth", 0, 60, {1, 2, 2}}, QualityCase{"Slow", 2, 20, {1, 0, 0}},
                      QualityCase{"Middling", 1, 45, {1, 1}}, QualityCase{"LowerEdge", 1, 30, {1}},
                      QualityCase{"UpperEdge", 1, 55, {1}}, QualityCase{"AboveTheGovernorsTop", 3, 60, {2}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(GovernorFixture, FrameRateAveragesTheSamplesThatSawFrames) {
    QualitySettings quality{{"Low", "Medium", "High"}, 1};
    GameQualityManager governor{quality, _frames, _scheduler, _bus};
    Second(50);
    EXPECT_EQ(governor.FramesPerSecond.Value(), 50);
    Second(70);
    EXPECT_EQ(governor.FramesPerSecond.Value(), 60);
    // A second without frames is left out of the average. Counted as zero, it would give (50 + 70
    // + 0) / 3 = 40.
    Second(0);
    EXPECT_EQ(governor.FramesPerSecond.Value(), 60);
    Second(61);
    EXPECT_EQ(governor.FramesPerSecond.Value(), 60); // 181 / 3, remainder dropped
}

TEST_F(GovernorFixture, OnlyTheNewest99SamplesCount) {
    QualitySettings quality{{"Low", "Medium", "High"}, 1};
    GameQualityManager governor{quality, _frames, _scheduler, _bus};
    Second(1000);
    for (int i = 0; i < 98; ++i) {
        Second(10);
    }
    // The window is full with the 1000 still in it: 1980 / 99 = 20. One more sample pushes it out
    // and the average falls to 10.
    EXPECT_EQ(governor.FramesPerSecond.Value(), (1000 + 98 * 10) / 99);
    Second(10);
    EXPECT_EQ(governor.FramesPerSecond.Value(), 10);
}

TEST_F(GovernorFixture, TheStageEndsBothLoops) {
    QualitySettings quality{{"Low", "Medium", "High"}, 1};
    GameQualityManager governor{quality, _frames, _scheduler, _bus};
    Second(40);
    _bus.Publish(Quillaret::Common::SceneLoadMessage{});
    // Left running, two minutes at 90 would change both the average and the level.
    Minutes(2, 90);
    EXPECT_EQ(governor.FramesPerSecond.Value(), 40);
    EXPECT_EQ(quality.QualityLevel(), 1);
    EXPECT_EQ(_scheduler.PendingWaitCount(), 0u);
}

TEST_F(GovernorFixture, ADestroyedGovernorLeavesNothingWaiting) {
    QualitySettings quality{{"Low", "Medium", "High"}, 1};
    {
        GameQualityManager governor{quality, _frames, _scheduler, _bus};
        Second(40);
        // One wait belongs to the sampling loop and one to the level loop.
        EXPECT_EQ(_scheduler.PendingWaitCount(), 2u);
    }
    // Destruction has to cancel both waits, or the scheduler would later resume loops of an object
    // that is gone.
    EXPECT_EQ(_scheduler.PendingWaitCount(), 0u);
    Minutes(1, 90);
    EXPECT_EQ(quality.QualityLevel(), 1);
}

TEST(QualitySettings, ClampsLevelsToItsNames) {
    // With two names, 5 is brought down to index 1 and -3 up to 0. An empty list has no valid
    // index and is refused.
    QualitySettings quality{{"Low", "High"}, 5};
    EXPECT_EQ(quality.QualityLevel(), 1);
    quality.SetQualityLevel(-3);
    EXPECT_EQ(quality.QualityLevel(), 0);
    EXPECT_THROW(QualitySettings({}), std::invalid_argument);
}

} // namespace
} // namespace App
