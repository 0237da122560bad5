// A plain start on a desktop: the window opens, and the game quits and saves when it is told to.

#include "tests/app/JunkyardProcess.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// The desktop ends a program with SIGTERM (a logout, a closed terminal); SDL turns it into the same quit
// as the window's close button, so the quit hooks save. The close button itself is the window
// driver's own test.
TEST(WindowedRunTest, APlainStartOpensTheWindowAndAQuitSaves) {
    ::tests::support::TempFolder folder;
    const auto data = folder.Path() / "data";
    tests::app::BackgroundJunkyard game(
        {"--window", "320x180", "--time-server", "http://127.0.0.1:9/", "--data-dir", data.string()},
        folder.Path() / "run.log");
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.WaitForOutput("junkyard: playing in a window of 320x180")) << game.Output();
    EXPECT_EQ(game.Stop(SIGTERM), 0) << game.Output();
    EXPECT_EQ(game.Output().find("running headless"), std::string::npos) << game.Output();
    EXPECT_TRUE(std::filesystem::exists(data / "SaveFile.json")) << "the quit saves\n" << game.Output();
}

} // namespace
