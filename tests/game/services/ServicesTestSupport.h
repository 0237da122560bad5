#pragma once

#include "game/shared/FeatureLogger.h"
#include "tests/support/TempFolder.h"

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
// A fresh data folder for one test, removed afterwards.
class TempDataFolder {
public:
    TempDataFolder()
        : Folder(_temp.Path()) {}

    void Write(std::string_view name, std::string_view text) const {
        ::tests::support::WriteAll(Folder.Path() / name, text);
    }
    std::string Read(std::string_view name) const { return ::tests::support::ReadAll(Folder.Path() / name); }
    bool Exists(std::string_view name) const { return std::filesystem::exists(Folder.Path() / name); }

private:
    ::tests::support::TempFolder _temp;

public:
    engine::app::DataFolder Folder;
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
