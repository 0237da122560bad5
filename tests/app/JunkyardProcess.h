#pragma once

// Runs the junkyard executable as a player or CI would: to its end and read what it printed, or in
// the background to be stopped with a signal.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace tests::app {

struct ProcessResult {
    int ExitCode = -1;
    std::string Output; // stdout and stderr
};

inline ProcessResult Junkyard(const std::string& arguments) {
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

inline std::string SourceDir() {
    const char* root = std::getenv("JUNKYARD_SOURCE_DIR");
    return root != nullptr ? root : ".";
}

// The summary is the one line on stdout that is a JSON object; the log lines around it come from stderr.
inline nlohmann::json Summary(const std::string& output) {
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line) && (line.empty() || line.front() != '{')) {
    }
    return nlohmann::json::parse(line, nullptr, false);
}

// The executable in the background, its stdout and stderr going into `log`.
class BackgroundJunkyard {
public:
    BackgroundJunkyard(const std::vector<std::string>& arguments, const std::filesystem::path& log)
        : _log(log) {
        std::vector<std::string> words{JUNKYARD_EXECUTABLE};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&files, 1, 2);
        if (posix_spawn(&_pid, argv[0], &files, nullptr, argv.data(), environ) != 0) {
            _pid = -1;
        }
        posix_spawn_file_actions_destroy(&files);
    }
    ~BackgroundJunkyard() {
        if (_pid > 0) {
            ::kill(_pid, SIGKILL);
            ::waitpid(_pid, nullptr, 0);
        }
    }
    BackgroundJunkyard(const BackgroundJunkyard&) = delete;
    BackgroundJunkyard& operator=(const BackgroundJunkyard&) = delete;

    bool Started() const { return _pid > 0; }
    std::string Output() const {
        std::ifstream in(_log);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Waits until the output holds `text`, or the program has ended without printing it.
    bool WaitForOutput(const std::string& text) {
        while (Output().find(text) == std::string::npos) {
            int status = 0;
            if (::waitpid(_pid, &status, WNOHANG) == _pid) {
                _pid = -1;
                _exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                return Output().find(text) != std::string::npos;
            }
            ::usleep(20'000);
        }
        return true;
    }
    // Sends the signals, one right after the other, and waits for the exit; the exit code, or -1 when
    // a signal ended it.
    int Stop(std::initializer_list<int> signals) {
        if (_pid > 0) {
            for (const int signal : signals) {
                ::kill(_pid, signal);
            }
            int status = 0;
            ::waitpid(_pid, &status, 0);
            _pid = -1;
            _exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return _exitCode;
    }
    int Stop(int signal) { return Stop({signal}); }

private:
    std::filesystem::path _log;
    pid_t _pid = -1;
    int _exitCode = -1;
};

} // namespace tests::app
