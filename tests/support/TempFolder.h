/*
 * Provides tests with a private folder and with helpers to read and write whole files in it. The
 * folder is named after the process and the running test, so programs running side by side do not
 * share one.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace tests::support {

// A fresh folder under the system temp folder for one test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        // Null outside a running test, so a TempFolder must be made inside one.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "junkyard-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name();
        // Parameterized tests have slashes in their names, which would otherwise create nested
        // folders.
        std::replace(name.begin(), name.end(), '/', '_');
        _path = std::filesystem::temp_directory_path() / name;
        // Clears what an earlier run under the same name left behind.
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TempFolder() {
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code error;
        std::filesystem::remove_all(_path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

    // The names of the files whose name starts with `prefix`, sorted.
    std::vector<std::string> Names(std::string_view prefix = "") const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(_path)) {
            std::string name = entry.path().filename().string();
            // Searching backwards from position 0 tests only the start; an empty prefix matches
            // each name.
            if (name.rfind(prefix, 0) == 0) {
                names.push_back(std::move(name));
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path _path;
};

inline std::string ReadAll(const std::filesystem::path& path) {
    // Binary mode keeps line endings as they are. A file that cannot be opened reads as an empty
    // string.
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

inline void WriteAll(const std::filesystem::path& path, std::string_view text) {
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream << text;
}

} // namespace tests::support
