#pragma once

// Boots the real game headless on the start-up fixture content, in a data folder of the test's own,
// with the internet clock's transport and the device clock scripted by the test.

#include "game/composition/GameHost.h"
#include "tests/support/TempFolder.h"

#include "engine/app/HeadlessDriver.h"
#include "engine/input/TouchScreen.h"
#include "engine/io/FakeHttpTransport.h"
#include "engine/io/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/time/DateTime.h"
#include "engine/time/FakeClock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine::di {
class Container;
}
namespace engine::ui {
class UiInputRouter;
}
namespace App::Save {
class SaveSystem;
}

namespace App::scenario {

// The moment every scripted time server answers with, and its "date" header.
inline const engine::time::DateTime ServerNow = engine::time::DateTime::FromParts(2026, 3, 14, 9, 26, 53);
inline constexpr const char* ServerDate = "Sat, 14 Mar 2026 09:26:53 GMT";
// The device's own clock, a day behind the server so the two can be told apart.
inline const engine::time::DateTime DeviceNow = engine::time::DateTime::FromParts(2026, 3, 13, 9, 0, 0);

// The small start-up fixture content, and the content the game ships.
std::filesystem::path FixtureContent();
std::filesystem::path ShippedContent();

class HeadlessGame {
public:
    // `transport` answers the clock's requests; nothing scripted means every request fails. A
    // scripted touch screen plays the player's fingers: the UI takes its first finger, the world
    // what the UI leaves.
    // `tutorials` false: a stage's tutorial never runs, so a new game starts as after it. `seed` is
    // the engine's random seed, as the game's --seed option gives it.
    HeadlessGame(const std::filesystem::path& dataDir, std::unique_ptr<engine::io::FakeHttpTransport> transport,
                 const std::filesystem::path& content = FixtureContent(), bool tutorials = false,
                 std::uint64_t seed = 0);
    ~HeadlessGame();

    void RunFrames(std::uint64_t frames) { _engine->Loop().RunFrames(frames); }
    void RunSeconds(double seconds) { _engine->Loop().RunSeconds(seconds); }
    // Runs frames until the loader has unloaded itself and the stage and UI scenes stand; false if
    // that takes longer than `maxSeconds`.
    bool RunUntilStarted(double maxSeconds = 10.0);
    // Runs frames until no stage switch is under way.
    bool RunUntilSwitched(double maxSeconds = 10.0);

    std::vector<std::string> LoadedScenes() const;
    engine::di::Container* StageContext();
    engine::di::Container* ContextOfScene(const std::string& name);
    Save::SaveSystem& Saver();
    const std::string& CurrentStage();

    engine::runtime::Engine& Engine() { return *_engine; }
    GameHost& Host() { return *_host; }
    engine::app::HeadlessDriver& Driver() { return _driver; }
    engine::io::FakeHttpTransport& Transport() { return *_transport; }
    engine::time::FakeClock& DeviceClock() { return *_deviceClock; }
    engine::input::TouchScreen& Touches() { return _touches; }

private:
    engine::app::HeadlessDriver _driver;
    engine::input::TouchScreen _touches;
    std::unique_ptr<engine::ui::UiInputRouter> _router;
    engine::app::CallbackHandle _input{};
    std::unique_ptr<engine::runtime::Engine> _engine;
    std::unique_ptr<GameHost> _host;
    // Owned by the host.
    engine::io::FakeHttpTransport* _transport = nullptr;
    engine::time::FakeClock* _deviceClock = nullptr;
};

// A transport whose first answer carries ServerDate.
std::unique_ptr<engine::io::FakeHttpTransport> ServerAnswering(const char* date = ServerDate);

// One test's data folder, removed afterwards, and the log of everything the game wrote.
class ScenarioTest : public ::testing::Test {
protected:
    ~ScenarioTest() override;

    // Boots a game on the data folder; any game booted before is shut down first (without a quit).
    HeadlessGame& Boot(std::unique_ptr<engine::io::FakeHttpTransport> transport = ServerAnswering());
    // Boots and runs until the start-up is over.
    HeadlessGame& Start(std::unique_ptr<engine::io::FakeHttpTransport> transport = ServerAnswering());
    // The content the game boots on; the start-up fixture unless a test says otherwise.
    std::filesystem::path _content = FixtureContent();
    // Whether the stage's tutorial runs on a new game; off unless a test is about the tutorial.
    bool _tutorials = false;
    // Asks the running game to quit (which saves) and shuts it down.
    void Quit();

    std::filesystem::path SaveFile() const { return _dataDir / "SaveFile.json"; }
    // The saved tree under the save-version key; fails the test when there is no readable file.
    nlohmann::json ReadSave() const;
    void WriteSave(const std::string& text) const;
    void WriteSave(const nlohmann::json& tree) const;
    // Files moved aside as damaged.
    std::vector<std::filesystem::path> CorruptFiles() const;

    ::tests::support::TempFolder _folder;
    std::filesystem::path _dataDir = _folder.Path();
    engine::io::ScopedLogCapture _log;
    std::unique_ptr<HeadlessGame> _game;
};

} // namespace App::scenario
