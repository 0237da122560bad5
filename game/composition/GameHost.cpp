/*
 * Builds the project container from the engine's services, the settings asset and the service
 * installers, then runs scenes against it. RegisterContentTypes must come first, because Start
 * fetches the settings asset from the database by name. Start binds everything, starts the
 * container, creates the scene contexts with their named installers, joins the frame loop and only
 * then asks for the main scene. The destructor walks the same chain backwards: tick, leaving
 * message, scenes, contexts and, as a member, the project container last.
 */
#include "game/composition/GameHost.h"

#include "game/composition/BrixInstaller.h"
#include "game/composition/CommandHandlers.h"
#include "game/composition/DevToolsBinding.h"
#include "game/composition/FeatureLoggerBinding.h"
#include "game/composition/FrameAssets.h"
#include "game/composition/GameConfigInstaller.h"
#include "game/composition/SaveClockRecords.h"
#include "game/composition/SaveSources.h"
#include "game/composition/ServiceInstallers.h"
#include "game/frame/CollectUISceneObjectsSystem.h"
#include "game/frame/ManageUI.h"
#include "game/frame/ManagementClickAreaBehavior.h"
#include "game/frame/SettingsState.h"
#include "game/frame/UIState.h"
#include "game/frame/time/GameBP.h"
#include "game/frame/time/GameClockAnchor.h"
#include "game/frame/time/GameQualityManager.h"
#include "game/frame/time/GameTimeManager.h"
#include "game/frame/time/QualitySettings.h"
#include "game/frame/time/TimeService.h"
#include "game/model/assets/TutorialSO.h"
#include "game/model/assets/StageSO.h"
#include "game/model/blueprints/CardsBP.h"
#include "game/model/blueprints/JunkyardBP.h"
#include "game/model/blueprints/StageBP.h"
#include "game/records/SaveGameConfig.h"
#include "game/records/SaveState.h"
#include "game/rules/GameState.h"
#include "game/rules/StageState.h"
#include "game/save/SaveSystem.h"
#include "game/save/StageSwitch.h"
#include "game/shared/Consts.h"
#include "game/shared/IdGenerator.h"
#include "game/shared/SceneLoadMessage.h"
#include "game/world/audio/GameAssetsBP.h"
#include "game/world/input/GameLayers.h"

#include "engine/app/AppEvents.h"
#include "engine/app/DataFolder.h"
#include "engine/app/FixedStepClock.h"
#include "engine/app/FrameClock.h"
#include "engine/async/Scheduler.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/input/TouchScreen.h"
#include "engine/io/CurlHttpTransport.h"
#include "engine/io/Log.h"
#include "engine/mediator/Mediator.h"
#include "engine/random/IRandom.h"
#include "engine/runtime/Engine.h"
#include "engine/text/Localization.h"
#include "engine/time/SystemClock.h"
#include "engine/tween/TweenManager.h"

#include <stdexcept>

namespace App {

namespace {

using Quillaret::Common::FeatureLogger;
using Quillaret::Common::FeatureLoggingLevel;
using Quillaret::Common::IFeatureLogger;
using Levels = Consts::LoggingLevels;

// The world's view of a windowed run's touches: the fingers and wheel turns the UI has left over.
class WorldTouchInput final : public engine::input::ITouchInput {
public:
    // The wrapped input is only referenced and each call is forwarded, so the world sees its
    // current state and no snapshot.
    explicit WorldTouchInput(const engine::input::ITouchInput& touches)
        : _touches(touches) {}
    std::size_t TouchCount() const override { return _touches.TouchCount(); }
    const engine::input::Touch& GetTouch(std::size_t index) const override {
        return _touches.GetTouch(index);
    }
    float WheelDelta() const override { return _touches.WheelDelta(); }

private:
    // Not owned: the driver's input has to outlive the project container, which takes ownership of
    // this wrapper.
    const engine::input::ITouchInput& _touches;
};

// The engine's quality levels, lowest first.
const std::vector<std::string> QualityLevelNames = {"Low", "Medium", "High"};

} // namespace

// The options carry unique_ptrs, so they are moved in, and InstallProject later moves the
// transport and the clock out of them. The engine is kept by reference and is still used in the
// destructor, so it must outlive the host.
GameHost::GameHost(engine::runtime::Engine& engine, GameHostOptions options)
    : _engine(engine)
    , _options(std::move(options)) {}

GameHost::~GameHost() {
    // The scenes' components use the contexts, and the contexts the project: tear down in that order.
    if (_tick.Valid()) {
        // The callback captures this, so it has to leave the loop before the host is gone. The
        // handle is valid only if Start got as far as adding it.
        _engine.Loop().Remove(_tick);
    }
    // Start loads no scene before the contexts exist, so without them there is no stage to leave
    // and nothing to announce.
    if (_contexts) {
        // Leaving the game leaves the stage: its objects give their views back while the scene stands.
        _engine.Bus().Publish(Quillaret::Common::SceneLoadMessage{});
    }
    _engine.Scenes().UnloadAll();
    // The project container is a member and is destroyed after this body, so it is still there
    // while scenes and contexts go down.
    _contexts.reset();
}

void GameHost::RegisterContentTypes() {
    // The scenes name the game's layers, so the table knows them before any scene loads.
    GameLayers::Register(_engine.Layers());
    // Also fills _injectors, which Start passes to the scene contexts and InstallProject binds for
    // the pools; Start therefore relies on this having run.
    RegisterGameContentTypes(_engine.Components(), _engine.Assets(), _injectors);
}

void GameHost::Start() {
    // The shared pointer keeps the asset alive as long as the host, which matters because its
    // records are bound into the project container. A missing asset stops the start here, before
    // anything is bound.
    _config = _engine.Assets().Get<GameConfigInstaller>(_options.ProjectSettings);
    if (!_config) {
        throw std::runtime_error("content: no project settings asset \"" + _options.ProjectSettings + "\"");
    }
    InstallProject();
    // The container starts only after InstallProject has put the whole set of project bindings in
    // place.
    _project.Start();

    _contexts = std::make_unique<engine::compose::SceneContexts>(_engine.Scenes(), _project, _injectors);
    RegisterSceneInstallers();
    // The project ticks before the scene contexts, so scene code sees the project services already
    // advanced for this frame.
    _tick = _engine.Loop().Add(engine::app::FramePhase::Tickables, [this] {
        _project.Tick();
        _contexts->Tick();
    });
    // Asked for last: a scene gets its context as it loads, so the contexts, their installers and
    // the tick must be ready by then.
    _engine.Scenes().LoadScene(_config->MainScene, engine::core::LoadSceneMode::Single);
}

void GameHost::InstallProject() {
    auto& project = _project;

    // The engine's own services.
    project.Bind<engine::app::FrameClock>().FromInstance(_engine.Clock());
    project.Bind<engine::app::FixedStepClock>().FromInstance(_engine.FixedSteps());
    project.Bind<engine::app::AppEvents>().FromInstance(_engine.Events());
    project.Bind<engine::core::SceneManager>().FromInstance(_engine.Scenes());
    project.Bind<engine::async::Scheduler>().FromInstance(_engine.Tasks());
    project.Bind<engine::tween::TweenManager>().FromInstance(_engine.Tweens());
    // The destructor publishes its SceneLoadMessage on the engine's bus, so project and stage code
    // that listens there hears the host leave.
    project.Bind<engine::rx::MessageBus>().FromInstance(_engine.Bus());
    project.Bind<engine::random::IRandom>().FromInstance(_engine.Random());
    project.Bind<engine::core::Layers>().FromInstance(_engine.Layers());
    project.Bind<engine::audio::AudioSystem>().FromInstance(_engine.Audio());
    project.Bind<engine::audio::AudioClipLibrary>().FromInstance(_engine.Clips());
    // One touch screen for the whole game, fed by the windowed driver; the world reads what the UI
    // leaves of it.
    if (_options.Touches != nullptr && _options.WorldTouches != nullptr) {
        // This branch needs both pointers; with only one of them set the game falls back to its
        // own screen below. The driver's screen is bound as TouchScreen and ITouchSource but not
        // as ITouchInput, so that a request for input gets the filtered view instead.
        project.Bind<engine::input::TouchScreen, engine::input::ITouchSource>().FromInstance(
            *_options.Touches);
        // WorldTouches points to a const input, so the container is given a small object of its
        // own that forwards to it.
        project.Bind<engine::input::ITouchInput>().FromInstance(std::unique_ptr<engine::input::ITouchInput>(
            std::make_unique<WorldTouchInput>(*_options.WorldTouches)));
    } else {
        // Without a driver, one screen answers to the three types, so touches fed through one of
        // them are read through the others.
        project.Bind<engine::input::TouchScreen, engine::input::ITouchInput, engine::input::ITouchSource>()
            .To<engine::input::TouchScreen>()
            .AsSingle();
    }
    project.Bind<engine::app::DataFolder>().FromInstance(
        std::make_unique<engine::app::DataFolder>(_engine.DataFolder()));
    // The clock is moved out of _options and leaves it empty there. InstallProject is thus a
    // one-time step: a second call would find no replacement and bind the system clock. The
    // transport below works the same way.
    project.Bind<engine::time::IClock>().FromInstance(
        _options.DeviceClock
            ? std::move(_options.DeviceClock)
            : std::unique_ptr<engine::time::IClock>(std::make_unique<engine::time::SystemClock>()));
    project.Bind<engine::io::IHttpTransport>().FromInstance(
        _options.Transport
            ? std::move(_options.Transport)
            : std::unique_ptr<engine::io::IHttpTransport>(std::make_unique<engine::io::CurlHttpTransport>()));

    // CoreInstaller. Number and date texts are en-US throughout, whatever the machine's locale.
    auto timeSettings = std::make_unique<TimeServiceSettings>();
    // An override that holds a value wins over the asset; only an unset optional falls back to the
    // configured server.
    timeSettings->TimeServerUrl = _options.TimeServerUrl.value_or(_config->TimeServerUrl);
    project.Bind<TimeServiceSettings>().FromInstance(std::move(timeSettings));
    auto tutorials = std::make_unique<AppData::TutorialSettings>();
    tutorials->Enabled = _options.Tutorials;
    project.Bind<AppData::TutorialSettings>().FromInstance(std::move(tutorials));
    project.Bind<ITimeService>().To<TimeService>().AsSingle();
    project.Bind<IIdGenerator<std::int64_t>>().To<IdGenerator>().AsSingle();
    auto saveConfig = std::make_unique<Save::SaveGameConfig>();
    // The names keep the asset's order, and they are the same names that the loader compares with
    // the save's LastStage.
    for (const auto& stage : _config->Stages) {
        saveConfig->StageNames.push_back(stage->Name);
    }
    project.Bind<Save::SaveGameConfig>().FromInstance(std::move(saveConfig));
    BindFeatureLogger<Save::SaveState>(project, "SaveState", Levels::SAVE_FILE);
    project.Bind<Save::SaveState>().AsSingle();
    project.Bind<FeatureLogger::Factory>().AsSingle();
    project.Bind<IFeatureLogger>().FromInstance(
        std::unique_ptr<IFeatureLogger>(std::make_unique<FeatureLogger>("DefaultLogger", Levels::DEFAULT)));
    project.Bind<GameClockAnchor>().AsSingle();
    project.Bind<IGameAssetsBP>().To<GameAssetsBP>().AsEager();
    project.Bind<IQualitySettings>().FromInstance(
        std::unique_ptr<IQualitySettings>(std::make_unique<QualitySettings>(QualityLevelNames, 2)));

    // GameConfigInstaller: the project settings asset binds its records and itself, and the texts
    // come from the en-US table.
    _config->InstallBindings(project);
    auto localization = std::make_unique<engine::text::Localization>(_engine.ContentRoot());
    // Path and locale are set before the table is bound, so nobody can resolve it without a
    // language.
    localization->SetPath("Locales/");
    localization->SetLocale("en-US");
    project.Bind<engine::text::Localization>().FromInstance(std::move(localization));
    InstallAds(project);
    InstallReviews(project);
    InstallAnalytics(project);
    // TemplateInstaller: the pools' object templates, and the injection their components need.
    _config->ObjectTemplates.InstallBindings(project);
    project.Bind<engine::compose::ComponentInjectors>().FromInstance(_injectors);
    project.Bind<StageSwitch>().AsSingle();
}

// Installers are registered under a name. The callbacks capture nothing and work only on the
// container and scene they are handed, so they hold no tie to the host.
void GameHost::RegisterSceneInstallers() {
    _contexts->RegisterInstaller(
        "BrixInstaller", [](engine::di::Container& stage, engine::core::Scene&) { InstallBrix(stage); });
    _contexts->RegisterInstaller("UIComponentInstaller", [](engine::di::Container& ui, engine::core::Scene& scene) {
        // The dev tools are bound after the UI components, into the same container, and they also
        // need the scene itself.
        InstallUIComponents(ui);
        BindDevTools(ui, scene);
    });
}

} // namespace App
