#pragma once

// The composition root of the process: registers the game's content types, builds the project
// context (its installers in order), gives every loaded scene its context and opens the loader.

#include "engine/app/CallbackList.h"
#include "engine/compose/SceneContexts.h"
#include "engine/di/Container.h"
#include "engine/io/IHttpTransport.h"
#include "engine/time/IClock.h"

#include <memory>
#include <optional>
#include <string>

namespace engine::input {
class ITouchInput;
class TouchScreen;
} // namespace engine::input
namespace engine::runtime {
class Engine;
}

namespace App {

class GameConfigInstaller;

struct GameHostOptions {
    // The project settings asset.
    std::string ProjectSettings = "ProjectSettings";
    // The outside world, replaced in tests: the internet clock's transport and the device clock.
    std::unique_ptr<engine::io::IHttpTransport> Transport;
    std::unique_ptr<engine::time::IClock> DeviceClock;
    // Replaces the configured time server (tests point it at a local server).
    std::optional<std::string> TimeServerUrl;
    // A windowed run's touch screen, which its driver feeds, and what the world reads of it: the
    // touches the UI did not take. Null: the game keeps a touch screen of its own for the world.
    engine::input::TouchScreen* Touches = nullptr;
    const engine::input::ITouchInput* WorldTouches = nullptr;
    // False: a stage's tutorial never runs (test runs that play a new game without it).
    bool Tutorials = true;
};

class GameHost {
public:
    GameHost(engine::runtime::Engine& engine, GameHostOptions options);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // Every component and asset type content may name; call before the content loads.
    void RegisterContentTypes();

    // Builds the project context and starts loading the loader scene.
    void Start();

    engine::di::Container& Project() { return _project; }
    engine::compose::SceneContexts& Contexts() { return *_contexts; }
    const GameConfigInstaller& Config() const { return *_config; }

private:
    void InstallProject();
    void RegisterSceneInstallers();

    engine::runtime::Engine& _engine;
    GameHostOptions _options;
    engine::compose::ComponentInjectors _injectors;
    engine::di::Container _project;
    std::shared_ptr<GameConfigInstaller> _config;
    std::unique_ptr<engine::compose::SceneContexts> _contexts;
    engine::app::CallbackHandle _tick;
};

} // namespace App
