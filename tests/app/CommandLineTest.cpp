// Runs the junkyard executable as a player or CI would, and reads what it prints.

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/wait.h>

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

class CommandLineTest : public ::testing::Test {
protected:
    ::tests::support::TempFolder _folder;
    std::filesystem::path _data = _folder.Path() / "data";
};

TEST_F(CommandLineTest, HeadlessRunPrintsOneJsonSummaryLine) {
    const ProcessResult run =
        Junkyard("--headless --seconds 5 --seed 7 --time-server http://127.0.0.1:9/ --data-dir " + _data.string());
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    // The summary is the one line on stdout; the log lines around it come from stderr.
    std::istringstream lines(run.Output);
    std::string line;
    while (std::getline(lines, line) && (line.empty() || line.front() != '{')) {
    }
    const auto summary = nlohmann::json::parse(line);
    EXPECT_EQ(summary["seconds"], 5.0);
    EXPECT_EQ(summary["frames"], 300);
    EXPECT_EQ(summary["steps"], 450);
    EXPECT_EQ(summary["seed"], 7);
    EXPECT_TRUE(std::filesystem::is_directory(_data));
}

TEST_F(CommandLineTest, BadInputIsReportedWithANonZeroExit) {
    struct Case {
        std::string Arguments;
        std::string Message;
    };
    const std::vector<Case> cases = {
        {"--headless --content " + SourceDir() + "/tests/fixtures/engine/assets/bad", "Broken.json"},
        {"--headless --content /nonexistent-content", "/nonexistent-content: the content folder does not exist"},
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
