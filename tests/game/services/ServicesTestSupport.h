#pragma once

#include "game/frame/shared/FeatureLogger.h"

#include "engine/app/DataFolder.h"
#include "engine/async/Scheduler.h"
#include "engine/io/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace services_test {

// A data folder of its own for each test, removed afterwards.
class TempDataFolder {
public:
    TempDataFolder()
        : Folder(MakePath()) {
        Folder.Ensure();
    }
    ~TempDataFolder() {
        std::error_code error;
        std::filesystem::remove_all(Folder.Path(), error);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    void Write(std::string_view name, std::string_view text) const {
        std::ofstream(Folder.Path() / name, std::ios::binary) << text;
    }
    std::string Read(std::string_view name) const {
        std::ifstream in(Folder.Path() / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool Exists(std::string_view name) const { return std::filesystem::exists(Folder.Path() / name); }

    engine::app::DataFolder Folder;

private:
    static std::filesystem::path MakePath() {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name) {
            if (c == '/')
                c = '_';
        }
        return std::filesystem::temp_directory_path() /
               ("junkyard-services-" + std::to_string(::getpid()) + "-" + name);
    }
};

// A frame of the frame loop: the stand-ins answer on the next one.
inline void NextFrame(engine::async::Scheduler& scheduler, double seconds = 1.0 / 60.0) {
    scheduler.Update(seconds, seconds);
}

// Every captured line, for checks that nothing carries a secret.
inline bool AnyLineContains(const engine::io::ScopedLogCapture& capture, std::string_view text) {
    for (const auto& line : capture.Lines()) {
        if (line.Text.find(text) != std::string::npos)
            return true;
    }
    return false;
}

} // namespace services_test
