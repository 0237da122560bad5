/*
 * Builds a complete game without a window around scripted time, touches and network answers, and
 * gives tests a fixture to boot, quit and inspect it. The constructor wires driver, engine, touch
 * router and host in that order, and the destructor takes host and engine down before it unhooks
 * the input. Time passes only when a test runs frames, so the waiting methods step frame by frame
 * against the driver's clock. The fixture holds one game at a time on a data folder that outlasts
 * it, which lets a test quit, look at or damage the save, and boot again on it.
 */
#include "tests/game/scenario/HeadlessGame.h"

#include "game/model/assets/StageSO.h"
#include "game/rules/StageState.h"
#include "game/save/SaveSystem.h"
#include "game/save/StageSwitch.h"

#include "engine/compose/SceneContexts.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UiInputRouter.h"

#include <cstdlib>
#include <fstream>

namespace App::scenario {

namespace {

// Without the variable, paths are taken from the working directory, so the tests then have to be
// run from the root of the source tree.
std::filesystem::path SourceRoot() {
    const char* root = std::getenv("JUNKYARD_SOURCE_DIR");
    return std::filesystem::path(root != nullptr ? root : ".");
}

} // namespace

std::filesystem::path FixtureContent() {
    return SourceRoot() / "tests" / "fixtures" / "startup";
}

std::filesystem::path ShippedContent() {
    return SourceRoot() / "content";
}

HeadlessGame::HeadlessGame(const std::filesystem::path& dataDir,
                           std::unique_ptr<engine::io::FakeHttpTransport> transport,
                           const std::filesystem::path& content, bool tutorials, std::uint64_t seed) {
    engine::runtime::EngineOptions options;
    options.ContentRoot = content;
    // The last part of the path serves as the name, so the fixture content is shown as startup.
    options.ContentDisplayName = content.filename().string();
    options.DataDir = dataDir;
    options.Seed = seed;
    // Nothing of the machine's environment reaches the game.
    options.Environment = [](std::string_view) { return std::optional<std::string>{}; };
    _engine = std::make_unique<engine::runtime::Engine>(_driver, std::move(options));

    GameHostOptions hostOptions;
    // The raw pointer has to be taken before the move, which leaves the unique pointer empty. It
    // stays valid only as long as the host that now owns the transport; the device clock below is
    // handled the same way.
    _transport = transport.get();
    hostOptions.Transport = std::move(transport);
    auto deviceClock = std::make_unique<engine::time::FakeClock>(DeviceNow);
    _deviceClock = deviceClock.get();
    hostOptions.DeviceClock = std::move(deviceClock);
    _router = std::make_unique<engine::ui::UiInputRouter>(_touches, _engine->Scenes());
    // The hook captures this and uses the touches and the router, so it must not be called once
    // they are gone; the destructor removes it. The touches advance first so that the router works
    // on the state of the current frame.
    _input = _driver.OnInput([this] {
        _touches.AdvanceFrame();
        _router->Update();
    });
    hostOptions.Touches = &_touches;
    hostOptions.WorldTouches = _router.get();
    hostOptions.Tutorials = tutorials;
    _host = std::make_unique<GameHost>(*_engine, std::move(hostOptions));
    // The host exists before the content is read because it registers the game's content types
    // from within the load. It is started only when the load is done.
    _engine->LoadContent([this](auto&, auto&) { _host->RegisterContentTypes(); });
    _host->Start();
}

HeadlessGame::~HeadlessGame() {
    // The host was built on a reference to the engine, so it has to go first. The driver and the
    // touches are plain members and outlive both.
    _host.reset();
    _engine.reset();
    _driver.RemoveInputHook(_input);
}

bool HeadlessGame::RunUntilStarted(double maxSeconds) {
    const double end = _driver.Now() + maxSeconds;
    while (_driver.Now() < end) {
        RunFrames(1);
        const auto& scenes = _engine->Scenes();
        // A missing loader is not enough, since it is also missing before the first scene has
        // loaded. The UI scene has to stand as well, and the scene manager must have no work left.
        if (scenes.GetScene("Loader") == nullptr && scenes.GetScene("UI") != nullptr && !scenes.IsBusy()) {
            return true;
        }
    }
    return false;
}

bool HeadlessGame::RunUntilSwitched(double maxSeconds) {
    auto& stageSwitch = _host->Project().Resolve<StageSwitch>();
    const double end = _driver.Now() + maxSeconds;
    while (_driver.Now() < end) {
        // A frame runs before the first check, so the call returns true after one frame when no
        // switch was under way. It says that the switching ended, not which stage is open.
        RunFrames(1);
        if (!stageSwitch.IsSwitching()) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> HeadlessGame::LoadedScenes() const {
    std::vector<std::string> names;
    const auto& scenes = _engine->Scenes();
    for (std::size_t i = 0; i < scenes.SceneCount(); ++i) {
        names.push_back(scenes.GetSceneAt(i).Name());
    }
    return names;
}

// Asked of the host at every call, because a switch puts another stage's container in place. A
// pointer kept from before the switch is out of date.
engine::di::Container* HeadlessGame::StageContext() {
    return _host->Contexts().StageContext();
}

engine::di::Container* HeadlessGame::ContextOfScene(const std::string& name) {
    const engine::core::Scene* scene = _engine->Scenes().GetScene(name);
    // A scene that is not loaded gives null instead of failing.
    return scene != nullptr ? _host->Contexts().ContextOf(*scene) : nullptr;
}

Save::SaveSystem& HeadlessGame::Saver() {
    // Needs a stage that is up, because the context is used without a check; CurrentStage has the
    // same need. Call them after Start, not right after Boot.
    return StageContext()->Resolve<Save::SaveSystem>();
}

const std::string& HeadlessGame::CurrentStage() {
    return StageContext()->Resolve<StageState>().CurrentStage.Name;
}

std::unique_ptr<engine::io::FakeHttpTransport> ServerAnswering(const char* date) {
    auto transport = std::make_unique<engine::io::FakeHttpTransport>();
    // A single answer is queued, so any further request of that game fails. That is enough for a
    // game that fetches the time once.
    transport->EnqueueSuccess({{"date", date}});
    return transport;
}

ScenarioTest::~ScenarioTest() {
    // The game goes before its data folder.
    _game.reset();
}

HeadlessGame& ScenarioTest::Boot(std::unique_ptr<engine::io::FakeHttpTransport> transport) {
    // The old game is destroyed before the new one is built. The assignment below would do it the
    // other way round, with two games on the same data folder for a while.
    _game.reset();
    _game = std::make_unique<HeadlessGame>(_dataDir, std::move(transport), _content, _tutorials);
    return *_game;
}

HeadlessGame& ScenarioTest::Start(std::unique_ptr<engine::io::FakeHttpTransport> transport) {
    HeadlessGame& game = Boot(std::move(transport));
    // A start-up that takes too long marks the test as failed and lists the scenes that did load,
    // but the game is still returned and the test goes on.
    EXPECT_TRUE(game.RunUntilStarted()) << ::testing::PrintToString(game.LoadedScenes());
    return game;
}

// The request is what makes the stage save; resetting the game alone does not ask for a quit.
// Every reference to the game or its services is invalid afterwards, and a new Boot or Start is
// needed to go on.
void ScenarioTest::Quit() {
    _game->Engine().Events().RequestQuit();
    _game.reset();
}

nlohmann::json ScenarioTest::ReadSave() const {
    std::ifstream in(SaveFile());
    EXPECT_TRUE(in.good()) << "no save file at " << SaveFile();
    // With exceptions turned off, broken JSON gives a discarded value, which is reported below as
    // a test failure instead of an exception.
    const nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
    EXPECT_FALSE(file.is_discarded()) << "the save file is not JSON";
    if (file.is_discarded() || !file.contains("SaveVersion_1.0.0")) {
        ADD_FAILURE() << "the save file has no save-version key";
        // The failure has been recorded, so an empty object lets the caller's remaining checks
        // run.
        return nlohmann::json::object();
    }
    return file["SaveVersion_1.0.0"];
}

void ScenarioTest::WriteSave(const std::string& text) const {
    ::tests::support::WriteAll(SaveFile(), text);
}

// Puts the tree under the same key that ReadSave looks for, so a test gives only the inner part.
// Damaged text goes through the string overload, which adds nothing.
void ScenarioTest::WriteSave(const nlohmann::json& tree) const {
    WriteSave(nlohmann::json{{"SaveVersion_1.0.0", tree}}.dump(2));
}

std::vector<std::filesystem::path> ScenarioTest::CorruptFiles() const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(_dataDir)) {
        // The mark may stand anywhere in the file name. Only the data folder itself is searched,
        // not folders below it.
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
            found.push_back(entry.path());
        }
    }
    return found;
}

} // namespace App::scenario
