// Runs the junkyard executable as a player or CI would, and reads what it prints.

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

struct ProcessResult {
    int ExitCode = -1;
    std::string Output; // stdout and stderr
};

ProcessResult Junkyard(const std::string& arguments) {
    const std::string command = std::string(JUNKYARD_EXECUTABLE) + " " + arguments + " 2>&1";
    ProcessResult run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) {
        run.Output += buffer.data();
    }
    const int status = ::pclose(pipe);
    run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string SourceDir() {
    const char* root = std::getenv("JUNKYARD_SOURCE_DIR");
    return root != nullptr ? root : ".";
}

// The summary is the one line on stdout that is a JSON object; the log lines around it come from stderr.
nlohmann::json Summary(const std::string& output) {
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line) && (line.empty() || line.front() != '{')) {
    }
    return nlohmann::json::parse(line, nullptr, false);
}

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

TEST_F(CommandLineTest, ShippedContentIsSound) {
    const ProcessResult run = Junkyard("--check-content");
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
}

} // namespace
