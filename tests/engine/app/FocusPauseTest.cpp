/*
 * Runs a headless frame loop through a pause and a resume, and checks that FocusPause zeroes the
 * time scale and then restores it.
 */
#include "engine/app/FocusPause.h"

#include "engine/app/FrameLoop.h"
#include "engine/app/HeadlessDriver.h"

#include <gtest/gtest.h>

namespace engine::app {
namespace {

TEST(FocusPauseTest, TheBackgroundStopsScaledTimeAndTheForegroundBringsBackItsScale) {
    HeadlessDriver driver;
    FrameLoop loop(driver);
    FocusPause focus(loop);
    loop.Clock().SetTimeScale(2.0f);
    loop.RunSeconds(1.0);
    const auto stepsBefore = loop.FixedSteps().TotalSteps();

    driver.QueuePause(true);
    // If the second pause saved the current scale again, it would store 0 and the 2.0 expected
    // after resuming would be lost.
    driver.QueuePause(true); // said twice, as some platforms do
    loop.RunSeconds(1.0);
    EXPECT_EQ(loop.Clock().TimeScale(), 0.0f);
    EXPECT_EQ(loop.FixedSteps().TotalSteps(), stepsBefore) << "no game time passes in the background";

    driver.QueuePause(false);
    loop.RunSeconds(1.0);
    EXPECT_EQ(loop.Clock().TimeScale(), 2.0f);
    EXPECT_GT(loop.FixedSteps().TotalSteps(), stepsBefore);
}

} // namespace
} // namespace engine::app
