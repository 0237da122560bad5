// The headless run's last frame, drawn offscreen: the yard from the late-game save, with the HUD.

#include "tests/app/JunkyardProcess.h"
#include "tests/support/TempFolder.h"

#include "engine/gpu/PngFile.h"
#include "engine/render/SpriteCatalog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using tests::app::Junkyard;
using tests::app::SourceDir;

struct Probe {
    const char* What;
    int X;
    int Y; // rows from the top
    int R;
    int G;
    int B;
};

// A few points of a 320 × 180 picture whose colours the content decides: the sky beyond the ground
// below the top bar, the yard's ground far from anything standing on it, the top bar (the gem
// counter's card, the stage progress bar filled for the late-game stage and its first star, earned) and
// the first HUD button in the bottom-left corner. The tolerance leaves room for a rasteriser's
// rounding, not for a wrong colour.
constexpr int Tolerance = 12;
constexpr Probe Probes[] = {
    {"the sky on the left below the top bar", 2, 40, 75, 106, 134},
    {"the sky on the right below the top bar", 317, 50, 75, 106, 134},
    {"the ground left of the yard", 60, 60, 58, 51, 41},
    {"the ground below the road", 100, 120, 58, 51, 41},
    {"the gem counter's card in the top-right corner, right of its text", 316, 8, 45, 60, 77},
    {"the stage progress bar, filled", 150, 18, 242, 179, 61},
    {"the first star, earned", 284, 18, 236, 218, 12},
    {"the first HUD button", 4, 172, 38, 110, 170},
};

TEST(ScreenshotTest, TheLastFrameOfAHeadlessRunShowsTheYardAndTheHud) {
    ::tests::support::TempFolder folder;
    const auto data = folder.Path() / "data";
    std::filesystem::create_directories(data);
    std::filesystem::copy_file(std::filesystem::path(SourceDir()) / "tests/fixtures/headless/late-game.json",
                               data / "SaveFile.json");
    const auto shot = folder.Path() / "shot.png";
    const auto run = Junkyard("--headless --seconds 5 --window 320x180 --time-server http://127.0.0.1:9/ "
                              "--screenshot " +
                              shot.string() + " --data-dir " + data.string());
    if (run.ExitCode == 2 && run.Output.find("screenshot:") != std::string::npos) {
        GTEST_SKIP() << "no OpenGL here:\n" << run.Output;
    }
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_EQ(tests::app::Summary(run.Output)["yardVehicles"], 24) << "the summary still comes\n"
                                                                   << run.Output;

    engine::render::Bitmap picture;
    ASSERT_TRUE(engine::gpu::ReadPng(shot, picture));
    ASSERT_EQ(picture.Width, 320);
    ASSERT_EQ(picture.Height, 180);
    for (const Probe& probe : Probes) {
        const std::size_t at = (static_cast<std::size_t>(probe.Y) * 320 + probe.X) * 4;
        const int got[3] = {picture.Rgba[at], picture.Rgba[at + 1], picture.Rgba[at + 2]};
        const int want[3] = {probe.R, probe.G, probe.B};
        for (int channel = 0; channel < 3; ++channel) {
            EXPECT_NEAR(got[channel], want[channel], Tolerance)
                << probe.What << " at (" << probe.X << ", " << probe.Y << "): " << got[0] << ' ' << got[1]
                << ' ' << got[2];
        }
    }
}

TEST(ScreenshotTest, AFileThatCannotBeWrittenIsSaidAndTheExitCodeTellsIt) {
    ::tests::support::TempFolder folder;
    const auto run = Junkyard("--headless --seconds 0 --window 64x64 --time-server http://127.0.0.1:9/ "
                              "--screenshot /nonexistent-folder/shot.png --data-dir " +
                              (folder.Path() / "data").string());
    EXPECT_EQ(run.ExitCode, 2) << run.Output;
    EXPECT_NE(run.Output.find("no screenshot written to /nonexistent-folder/shot.png"), std::string::npos)
        << run.Output;
}

} // namespace
