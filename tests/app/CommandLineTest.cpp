// Runs the junkyard executable as a player or CI would, and reads what it prints.

#include "tests/app/JunkyardProcess.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

using tests::app::BackgroundJunkyard;
using tests::app::Junkyard;
using tests::app::ProcessResult;
using tests::app::SourceDir;
using tests::app::Summary;

// Logged once the stage runs and its clock has asked the (refusing) time server.
const std::string StageRunning = "error getting internet time";

class CommandLineTest : public ::testing::Test {
protected:
    ::tests::support::TempFolder _folder;
    std::filesystem::path _data = _folder.Path() / "data";
};

TEST_F(CommandLineTest, HeadlessRunPrintsOneJsonSummaryLine) {
    const ProcessResult run = Junkyard(
        "--headless --seconds 5 --seed 7 --time-server http://127.0.0.1:9/ --data-dir " + _data.string());
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    const auto summary = Summary(run.Output);
    EXPECT_EQ(summary["seconds"], 5.0);
    EXPECT_EQ(summary["frames"], 300);
    EXPECT_EQ(summary["steps"], 450);
    EXPECT_EQ(summary["seed"], 7);
    EXPECT_EQ(summary["stage"], "Stage1");
    EXPECT_TRUE(summary["money"].is_number()) << summary.dump();
    EXPECT_TRUE(summary["gems"].is_number_integer()) << summary.dump();
    EXPECT_TRUE(std::filesystem::is_directory(_data));
}

TEST_F(CommandLineTest, QuittingSavesAndTheNextRunResumesFromTheFile) {
    const std::string arguments =
        "--headless --seconds 2 --time-server http://127.0.0.1:9/ --data-dir " + _data.string();
    ASSERT_EQ(Junkyard(arguments).ExitCode, 0);
    const auto file =
        nlohmann::json::parse(::tests::support::ReadAll(_data / "SaveFile.json"), nullptr, false);
    ASSERT_TRUE(file.contains("SaveVersion_1.0.0")) << "the quit writes the save file";
    EXPECT_EQ(file["SaveVersion_1.0.0"]["StageSettings"]["LastStage"], "Stage1");

    const ProcessResult second = Junkyard(arguments);
    ASSERT_EQ(second.ExitCode, 0) << second.Output;
    EXPECT_EQ(Summary(second.Output)["stage"], "Stage1");
    EXPECT_EQ(second.Output.find("moved it aside"), std::string::npos) << "the first run's file was whole\n"
                                                                       << second.Output;
}

// The yard runs by itself: a vehicle bought before the save is fetched by the tow truck and lifted into
// the yard by the forklift, customers come for its parts and pay at the checkout, and what is left of
// it goes to the crusher, all within a few minutes of play.
TEST_F(CommandLineTest, ABoughtVehicleIsFetchedStrippedAndScrappedByItself) {
    std::filesystem::create_directories(_data);
    std::filesystem::copy_file(std::filesystem::path(SourceDir()) /
                                   "tests/fixtures/headless/bought-vehicle.json",
                               _data / "SaveFile.json");
    const ProcessResult run =
        Junkyard("--headless --seconds 180 --time-server http://127.0.0.1:9/ --data-dir " + _data.string());
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    const auto summary = Summary(run.Output);
    EXPECT_EQ(summary["pickupQueue"], 0) << summary.dump();
    EXPECT_GT(summary["money"].get<float>(), 20000.0f) << "the customers paid for parts\n" << summary.dump();

    const auto file =
        nlohmann::json::parse(::tests::support::ReadAll(_data / "SaveFile.json"), nullptr, false);
    const auto& stage = file["SaveVersion_1.0.0"]["Stages"]["Stage1"];
    EXPECT_TRUE(stage["JunkPickupQueue"].empty()) << stage.dump();
    EXPECT_GT(stage["Statistics"]["CheckoutPartsSoldTotal"].get<int>(), 0) << stage.dump();
    // Nothing is lost on the way: the car is still in the yard, or it is the scrap it became.
    const bool inYard = stage["JunkVehicles"].size() == 1u && stage["JunkVehicles"][0]["Name"] == "Hatchback";
    EXPECT_TRUE(inYard || !stage["ScrapCubes"].empty()) << stage.dump();
    // Every part sold was paid once, at the price the customers saw.
    EXPECT_FLOAT_EQ(summary["money"].get<float>(), 20000.0f + stage["Statistics"]["MoneyTotal"].get<float>())
        << stage.dump();
}

TEST_F(CommandLineTest, BadInputIsReportedWithANonZeroExit) {
    struct Case {
        std::string Arguments;
        std::string Message;
    };
    const std::vector<Case> cases = {
        {"--headless --content " + SourceDir() + "/tests/fixtures/engine/assets/bad", "Broken.json"},
        {"--headless --content /nonexistent-content",
         "/nonexistent-content: the content folder does not exist"},
        {"--headless --data-dir /proc/junkyard-cannot-be-here", "Cannot create the data folder"},
        {"--headless --seconds -3", "--seconds"},
        {"--headless --seconds nan", "from 0 to 864000"},
        {"--headless --seconds inf", "from 0 to 864000"},
        {"--headless --seconds 1e12", "from 0 to 864000"},
        {"--headless --seconds 864001", "from 0 to 864000"},
        {"--headless --seconds 5s", "from 0 to 864000"},
        {"--headless --window 1280", "WIDTHxHEIGHT"},
        {"--headless --window 0x720", "WIDTHxHEIGHT"},
        {"--screenshot shot.png", "--headless"},
        {"--open Yard", "--headless"},
        {"--headless --seconds 1 --open Nowhere --time-server http://127.0.0.1:9/", "no panel named Nowhere"},
        {"--check-content " + SourceDir() + "/tests/fixtures/engine/assets/bad", "problems found"},
    };
    for (const auto& c : cases) {
        const ProcessResult run = Junkyard(c.Arguments + (c.Arguments.find("--data-dir") == std::string::npos
                                                              ? " --data-dir " + _data.string()
                                                              : ""));
        EXPECT_NE(run.ExitCode, 0) << c.Arguments;
        EXPECT_NE(run.Output.find(c.Message), std::string::npos) << c.Arguments << "\n" << run.Output;
    }
}

// A signal quits as a normal quit does, saving the game; a second one ends it at once.
TEST_F(CommandLineTest, AQuitSignalSavesAndASecondOneEndsAtOnce) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        std::filesystem::remove_all(_data);
        BackgroundJunkyard run({"--headless", "--seconds", "864000", "--time-server", "http://127.0.0.1:9/",
                                "--data-dir", _data.string()},
                               _folder.Path() / "log.txt");
        ASSERT_TRUE(run.Started());
        ASSERT_TRUE(run.WaitForOutput(StageRunning)) << run.Output();
        EXPECT_EQ(run.Stop(signal), 0) << run.Output();
        const std::string output = run.Output();
        std::smatch quit;
        ASSERT_TRUE(std::regex_search(
            output, quit,
            std::regex("quit on signal " + std::to_string(signal) + " after ([0-9.]+) simulated seconds")))
            << output;
        EXPECT_EQ(Summary(output)["stage"], "Stage1") << output;
        // Written by the quit: it holds the play time up to the quit, not up to the last autosave
        // (which is a whole minute of play apart).
        const auto file =
            nlohmann::json::parse(::tests::support::ReadAll(_data / "SaveFile.json"), nullptr, false);
        const auto& tree = file["SaveVersion_1.0.0"];
        EXPECT_EQ(tree["StageSettings"]["LastStage"], "Stage1") << output;
        EXPECT_NEAR(tree["General"]["HoursPlayed"].get<double>() * 3600.0, std::stod(quit[1].str()), 0.05)
            << output;
    }

    BackgroundJunkyard run({"--headless", "--seconds", "864000", "--time-server", "http://127.0.0.1:9/",
                            "--data-dir", _data.string()},
                           _folder.Path() / "log.txt");
    ASSERT_TRUE(run.WaitForOutput(StageRunning)) << run.Output();
    // Both are pending at once, and the kernel delivers the lower-numbered first.
    const int code = run.Stop({SIGTERM, SIGINT});
    EXPECT_TRUE(code == 128 + SIGINT || code == 128 + SIGTERM) << code << "\n" << run.Output();
    EXPECT_EQ(Summary(run.Output()).is_discarded(), true) << "it ended before its summary";
}

// Without a display a plain start says so and plays headless, as CI and servers start it.
TEST_F(CommandLineTest, APlainStartWithoutADisplayRunsHeadless) {
    std::optional<std::string> saved[2];
    const char* names[2] = {"DISPLAY", "WAYLAND_DISPLAY"};
    for (int i = 0; i < 2; ++i) {
        if (const char* value = std::getenv(names[i])) {
            saved[i] = value;
        }
        ::unsetenv(names[i]);
    }
    const ProcessResult run =
        Junkyard("--seconds 1 --time-server http://127.0.0.1:9/ --data-dir " + _data.string());
    for (int i = 0; i < 2; ++i) {
        if (saved[i]) {
            ::setenv(names[i], saved[i]->c_str(), 1);
        }
    }
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_NE(run.Output.find("no display"), std::string::npos) << run.Output;
    EXPECT_EQ(Summary(run.Output)["frames"], 60) << run.Output;
}

TEST_F(CommandLineTest, ShippedContentIsSound) {
    const ProcessResult run = Junkyard("--check-content");
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
}

// Each a copy of the shipped content with one thing the game needs at its start damaged: the check
// names it, and the game indeed cannot play with it.
TEST_F(CommandLineTest, TheContentCheckFailsWhatTheGameCannotStartWith) {
    namespace fs = std::filesystem;
    using ::tests::support::ReadAll;
    using ::tests::support::WriteAll;
    struct Case {
        const char* Name;
        std::function<void(const fs::path&)> Damage;
        std::string Message;
        // A missing text shows its key and the game plays on; with anything else it does not play.
        bool StartFails = true;
    };
    const auto truncate = [](const char* file) {
        return [file](const fs::path& content) { fs::resize_file(content / file, 30); };
    };
    const std::vector<Case> cases = {
        {"truncated sound", truncate("Sound/button_tap.wav"),
         "Sound/button_tap.wav: the clip cannot be decoded"},
        {"truncated music", truncate("Music/music_stage1.wav"),
         "Music/music_stage1.wav: the clip cannot be decoded"},
        {"stage music naming no clip",
         [](const fs::path& content) {
             auto music = nlohmann::json::parse(ReadAll(content / "stages/Stage1/Music.json"));
             music["Layer2"] = "stage9";
             WriteAll(content / "stages/Stage1/Music.json", music.dump());
         },
         "stages/Stage1/Music.json: Layer2 \"stage9\" is in the name of no clip of Music", false},
        {"sound that is no WAV",
         [](const fs::path& content) { WriteAll(content / "Sound/buy_item.wav", "not a sound at all"); },
         "Sound/buy_item.wav"},
        {"broken locale JSON",
         [](const fs::path& content) {
             WriteAll(content / "Locales/en-US.json", "{\"Stage.Stage1.Name\": ");
         },
         "Locales/en-US.json"},
        {"locale key missing",
         [](const fs::path& content) {
             auto table = nlohmann::json::parse(ReadAll(content / "Locales/en-US.json"));
             table.erase("Stage.Stage1.Name");
             WriteAll(content / "Locales/en-US.json", table.dump());
         },
         "\"Stage.Stage1.Name\"", false},
        {"no locale table", [](const fs::path& content) { fs::remove_all(content / "Locales"); },
         "Locales/en-US.json"},
        {"stage scene missing", [](const fs::path& content) { fs::remove(content / "scenes/Stage1.json"); },
         "scenes/Stage1.json"},
        {"stage missing", [](const fs::path& content) { fs::remove(content / "stages/Stage2/Stage.json"); },
         "stages/Stage2/Stage.json"},
        {"UI scene missing", [](const fs::path& content) { fs::remove(content / "scenes/UI.json"); },
         "scenes/UI.json"},
        {"empty folder",
         [](const fs::path& content) {
             fs::remove_all(content);
             fs::create_directories(content);
         },
         "ProjectSettings.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const fs::path content = _folder.Path() / "content";
        fs::remove_all(content);
        fs::copy(fs::path(SourceDir()) / "content", content, fs::copy_options::recursive);
        c.Damage(content);
        const ProcessResult check = Junkyard("--check-content " + content.string());
        EXPECT_EQ(check.ExitCode, 1) << check.Output;
        EXPECT_NE(check.Output.find(c.Message), std::string::npos) << check.Output;

        if (!c.StartFails) {
            continue;
        }
        fs::remove_all(_data);
        const ProcessResult start =
            Junkyard("--headless --seconds 3 --time-server http://127.0.0.1:9/ --content " +
                     content.string() + " --data-dir " + _data.string());
        // It stops, or runs on without the scene it could not load.
        const bool played = start.ExitCode == 0 && start.Output.find("[error]") == std::string::npos;
        EXPECT_FALSE(played) << "the game played with content the check failed\n" << start.Output;
    }
}

} // namespace
