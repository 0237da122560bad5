#pragma once

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSystem.h"

// The engine as one object: the frame loop with its clocks, the scenes, the content, async
// continuations, tweens, the message bus, the random source and the data folder, wired into the
// frame in the documented order. The game composes itself on top of it.

#include "engine/app/DataFolder.h"
#include "engine/app/FrameLoop.h"
#include "engine/async/Scheduler.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneManager.h"
#include "engine/random/Random.h"
#include "engine/rx/MessageBus.h"
#include "engine/tween/TweenManager.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::runtime {

struct EngineOptions {
    std::filesystem::path ContentRoot = "content";
    // How the content folder is named in messages.
    std::string ContentDisplayName = "content";
    std::optional<std::filesystem::path> DataDir;
    std::uint64_t Seed = 0;
    app::EnvironmentLookup Environment = app::ProcessEnvironment();
};

// Broken content or an unusable data folder: the start cannot go on. Carries every problem found.
class StartupError : public std::runtime_error {
public:
    explicit StartupError(std::vector<std::string> problems);
    const std::vector<std::string>& Problems() const { return _problems; }

private:
    std::vector<std::string> _problems;
};

class Engine {
public:
    // The game registers its components and asset types with this before the content loads.
    using ContentTypes = std::function<void(content::ComponentRegistry&, content::AssetDatabase&)>;

    // Prepares the data folder and wires the frame; throws StartupError when the folder is unusable.
    Engine(app::IDriver& driver, EngineOptions options);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    // Loads every asset and registers every scene of the content folder, after `types` has
    // registered the game's own; throws StartupError with one message per problem.
    void LoadContent(const ContentTypes& types = {});

    // Everything wrong with a content folder, one message per problem; empty when it is sound.
    // `layers` names the game's layers first, as the game does before it loads its content.
    static std::vector<std::string> CheckContent(const std::filesystem::path& root,
                                                 const std::string& displayName,
                                                 const ContentTypes& types = {},
                                                 const std::function<void(core::Layers&)>& layers = {});

    app::FrameLoop& Loop() { return _loop; }
    app::FrameClock& Clock() { return _loop.Clock(); }
    app::FixedStepClock& FixedSteps() { return _loop.FixedSteps(); }
    app::AppEvents& Events() { return _loop.Events(); }
    core::SceneManager& Scenes() { return _scenes; }
    core::Layers& Layers() { return _layers; }
    content::ComponentRegistry& Components() { return _components; }
    content::AssetDatabase& Assets() { return _assets; }
    async::Scheduler& Tasks() { return _tasks; }
    tween::TweenManager& Tweens() { return _tweens; }
    rx::MessageBus& Bus() { return _bus; }
    random::Random& Random() { return _random; }
    audio::AudioSystem& Audio() { return _audio; }
    audio::AudioClipLibrary& Clips() { return *_clips; }
    const app::DataFolder& DataFolder() const { return _dataFolder; }
    const std::filesystem::path& ContentRoot() const { return _options.ContentRoot; }
    const std::vector<std::string>& SceneNames() const { return _sceneNames; }

private:
    EngineOptions _options;
    app::FrameLoop _loop;
    core::Layers _layers;
    content::ComponentRegistry _components;
    content::AssetDatabase _assets;
    content::ObjectTreeEnvironment _environment;
    async::Scheduler _tasks;
    tween::TweenManager _tweens;
    rx::MessageBus _bus;
    random::Random _random;
    audio::AudioSystem _audio;
    std::unique_ptr<audio::AudioClipLibrary> _clips;
    app::DataFolder _dataFolder;
    std::vector<std::string> _sceneNames;
    // Last, so the scenes go first: their components use everything above.
    core::SceneManager _scenes;
};

} // namespace engine::runtime
