/*
 * Builds the engine's services, hooks them into the frame loop and loads the content folder. The
 * constructor prepares the data folder and registers the per-frame callbacks; LoadContent is a
 * separate later step, so the game can set up its layers and types in between. LoadContent and the
 * static CheckContent share one loading routine, which gathers problems as messages instead of
 * stopping at the first bad file. Startup failures found here are thrown as StartupError, while
 * CheckContent returns its list.
 */
#include "engine/runtime/Engine.h"

#include "engine/content/SceneFiles.h"
#include "engine/content/Template.h"

#include <system_error>

namespace engine::runtime {

namespace {

// Folders of the content root whose files are not assets.
const std::vector<std::string> NonAssetFolders = {"scenes", "Locales", "Sound", "Music", "sprites"};

std::string Join(const std::vector<std::string>& problems) {
    std::string text;
    for (const auto& problem : problems) {
        if (!text.empty()) {
            text += '\n';
        }
        text += problem;
    }
    return text;
}

// With `scenes` null this only checks. Otherwise `sceneNames` must be non-null too, as it is
// written through when the scenes are registered.
std::vector<std::string> LoadContentFolder(const std::filesystem::path& root, const std::string& displayName,
                                           content::AssetDatabase& assets, core::SceneManager* scenes,
                                           const content::ObjectTreeEnvironment& environment,
                                           std::vector<std::string>* sceneNames) {
    std::error_code error;
    if (!std::filesystem::is_directory(root, error)) {
        return {displayName + ": the content folder does not exist"};
    }
    // Assets load before the scene files are checked, because the environment passed to that check
    // points at this same database.
    assets.LoadFolder(root, {displayName, NonAssetFolders});
    std::vector<std::string> problems = assets.Problems();
    const auto scenesFolder = root / "scenes";
    // A content folder without a scenes folder is accepted and adds no problem.
    if (std::filesystem::is_directory(scenesFolder, error)) {
        const std::string display = displayName + "/scenes";
        // Each file is read and parsed once: the check's parse is what the first load builds from.
        content::ParsedSceneFiles parsed;
        for (auto& problem : content::CheckSceneFiles(scenesFolder, display, environment,
                                                      scenes != nullptr ? &parsed : nullptr)) {
            problems.push_back(std::move(problem));
        }
        // Scenes are registered only when nothing at all went wrong, so a single broken asset also
        // keeps every scene out and leaves `sceneNames` unchanged.
        if (scenes != nullptr && problems.empty()) {
            *sceneNames =
                content::RegisterSceneFiles(*scenes, scenesFolder, display, environment, std::move(parsed));
        }
    }
    return problems;
}

} // namespace

// The base class is initialised before the member, so Join reads the list before it is moved away.
StartupError::StartupError(std::vector<std::string> problems)
    : std::runtime_error(Join(problems))
    , _problems(std::move(problems)) {}

// Members initialise in their declaration order: _options takes the moved argument first, and the
// seed and data folder are then read from _options, not from the emptied parameter. The frame
// callbacks capture `this`, so the engine must stay at one address.
Engine::Engine(app::IDriver& driver, EngineOptions options)
    : _options(std::move(options))
    , _loop(driver)
    , _environment{_components, _layers, &_assets}
    , _random(_options.Seed)
    , _dataFolder([this] {
        // Resolving runs inside the initialiser list, so the lambda gives it a place to turn any
        // standard exception into a StartupError; callers then have one type to catch.
        try {
            return app::DataFolder::Resolve(_options.DataDir, _options.Environment);
        } catch (const std::exception& error) {
            throw StartupError({error.what()});
        }
    }()) {
    _clips = std::make_unique<audio::AudioClipLibrary>(_options.ContentRoot);
    try {
        _dataFolder.Ensure();
    } catch (const std::exception& error) {
        throw StartupError({error.what()});
    }

    // The frame after input and clocks: scene components, then (added by the game) the contexts'
    // tickables, the fixed steps, async continuations and automatic tweens.
    _loop.Add(app::FramePhase::ComponentUpdate, [this] {
        // Scene components get a frame number one below the loop's count: a count of 5 is passed
        // as 4.
        const auto& clock = _loop.Clock();
        _scenes.Update(core::FrameTime{clock.DeltaTime(), clock.UnscaledDeltaTime(), clock.FrameCount() - 1});
    });
    _loop.Add(app::FramePhase::AsyncContinuations, [this] {
        const auto& clock = _loop.Clock();
        _tasks.Update(clock.DeltaTime(), clock.UnscaledDeltaTime());
    });
    _loop.Add(app::FramePhase::Tweens, [this] { _tweens.Update(_loop.Clock().DeltaTime()); });
    // Sound runs on real time: pausing the game's time scale does not stretch the music.
    _loop.Add(app::FramePhase::Tweens, [this] { _audio.Advance(_loop.Clock().UnscaledDeltaTime()); });
}

Engine::~Engine() = default;

// Types must be registered before the folder is read. When this throws, _sceneNames is still as it
// was, but assets loaded before the failure stay in the database.
void Engine::LoadContent(const ContentTypes& types) {
    content::RegisterTemplateAssets(_assets, _components, _layers);
    if (types) {
        types(_components, _assets);
    }
    auto problems = LoadContentFolder(_options.ContentRoot, _options.ContentDisplayName, _assets, &_scenes,
                                      _environment, &_sceneNames);
    if (!problems.empty()) {
        throw StartupError(std::move(problems));
    }
}

// Works on its own local layers, registry and database, so it needs no Engine or driver and
// changes no running one. Layer names and types are set up before loading, and the null scene
// manager keeps the scenes from being registered.
std::vector<std::string> Engine::CheckContent(const std::filesystem::path& root,
                                              const std::string& displayName, const ContentTypes& types,
                                              const std::function<void(core::Layers&)>& layerNames) {
    core::Layers layers;
    if (layerNames) {
        layerNames(layers);
    }
    content::ComponentRegistry components;
    content::AssetDatabase assets;
    const content::ObjectTreeEnvironment environment{components, layers, &assets};
    content::RegisterTemplateAssets(assets, components, layers);
    if (types) {
        types(components, assets);
    }
    return LoadContentFolder(root, displayName, assets, nullptr, environment, nullptr);
}

} // namespace engine::runtime
