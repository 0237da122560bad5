#pragma once

// A stage context built the way the stage scene builds its own: the real stage installers, the real
// feature states and the real mediator with the game's handler list, on the fixture stage of the
// model tests and a small scene of markers (yard spots, parking, desks, crushers). Tests send
// commands through the mediator and read the states.
//
//     App::Tests::RulesTestStage stage;
//     stage.Send(Junkyard::Commands::TakeYardSpotHandler::TakeYardSpotCommand{});
//     EXPECT_EQ(stage.Get<Junkyard::JunkyardState>().YardAvailableSpots.Count(), 5);

#include "game/composition/BrixInstaller.h"
#include "game/composition/GameConfigInstaller.h"
#include "game/composition/MemoryPoolsInstaller.h"
#include "game/composition/StageInstaller.h"
#include "game/frame/UIState.h"
#include "game/model/assets/ModelAssets.h"
#include "game/model/assets/StageAssets.h"
#include "game/model/assets/StageSO.h"
#include "game/model/jobs/IPathFinder.h"
#include "game/model/layout/TrafficSpawnBehavior.h"
#include "game/records/SaveGameConfig.h"
#include "game/records/SaveState.h"
#include "game/rules/GameState.h"
#include "game/save/SaveSystem.h"
#include "game/shared/FeatureLogger.h"
#include "game/shared/IdGenerator.h"
#include "game/world/CameraControlComponent.h"
#include "game/world/audio/GameAssetsBP.h"
#include "game/world/layout/SceneComponentInstaller.h"
#include "tests/support/TempFolder.h"

#include "engine/app/AppEvents.h"
#include "engine/app/DataFolder.h"
#include "engine/app/FixedStepClock.h"
#include "engine/app/FrameClock.h"
#include "engine/async/Scheduler.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "engine/io/Log.h"
#include "engine/io/SaveFile.h"
#include "engine/mediator/Mediator.h"
#include "engine/random/Random.h"
#include "engine/rx/MessageBus.h"
#include "engine/text/Localization.h"
#include "engine/time/FakeClock.h"
#include "engine/tween/TweenManager.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace App::Tests {

// Routes made of the two end points: enough for rules that only need a route to exist.
class StraightPathFinder final : public AppData::Entities::IPathFinder {
public:
    std::vector<glm::vec3> FindRoute(const glm::vec3& from, const glm::vec3& to) override {
        return {from, to};
    }
};

// How many places of each kind the test scene lays out. Desks and crushers may not outnumber the
// fixture stage's configured upgrades (one of each).
struct RulesSceneLayout {
    int YardSpots = 6;
    int UnloadingAreas = 2;
    int ServiceParkingSpots = 4;
    int CoreParkingSpots = 4;
    int PartsShopParkingSpots = 2;
    int CheckoutDesks = 1;
    int PartsDesks = 1;
    int ToolDesks = 1;
    int Crushers = 1;
};

class RulesTestStage {
public:
    // `saveFile`, when given, is written as the save file before the stage is built (a second run).
    explicit RulesTestStage(RulesSceneLayout layout = {}, std::string saveFile = {})
        : _layout(layout)
        , _saveFile(std::move(saveFile)) {}
    ~RulesTestStage() {
        // The context's objects use the scene's components and the project's objects.
        _container.reset();
        _project.reset();
    }
    RulesTestStage(const RulesTestStage&) = delete;
    RulesTestStage& operator=(const RulesTestStage&) = delete;

    // Builds the stage on first use: set Extra or Random before.
    engine::di::Container& Container() {
        if (_container == nullptr) {
            Build();
        }
        return *_container;
    }
    template <class T>
    T& Get() {
        return Container().Resolve<T>();
    }
    template <class TCommand>
    auto Send(const TCommand& command) {
        return Get<engine::mediator::Mediator>().Send(command);
    }
    // Runs `steps` fixed steps of simulated time (timers and loops); the audio clock keeps pace, so
    // delayed sounds start and end as they would in a frame of the game.
    void RunSteps(int steps) {
        Container();
        for (int i = 0; i < steps; ++i) {
            Audio.Advance(FixedSteps.StepLength());
            FixedSteps.Advance(FixedSteps.StepLength());
        }
    }
    void RunSeconds(float seconds) { RunSteps(static_cast<int>(seconds / FixedSteps.StepLength() + 0.5f)); }

    const engine::io::ScopedLogCapture& Logs() const { return _log; }
    bool Logged(std::string_view text) const {
        for (const auto& line : _log.Lines()) {
            if (line.Text.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    const std::filesystem::path& DataPath() const { return _dataPath; }
    // The save file as the stage's saver writes it, for the next run of the stage.
    std::string SaveAndRead() {
        Get<Save::SaveSystem>().SaveAll();
        std::ifstream file(_dataPath / engine::io::SaveFile::DefaultFileName);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
    // The main camera's state, which the selection rules move.
    CameraControlComponent& Camera() {
        if (_camera == nullptr) {
            _camera = &_scene.CreateObject("Main Camera").AddComponent<CameraControlComponent>();
        }
        return *_camera;
    }
    engine::core::Scene& Scene() { return _scene; }
    AppData::StageAssets& Assets() { return *_stageAssets; }

    // Extra bindings of a test (a seam of its own), added before the stage context starts.
    std::function<void(engine::di::Container&)> Extra;
    // Seeded, so every run draws the same; a test that needs chosen draws binds its own in place.
    engine::random::Random SeededRandom{7};
    engine::random::IRandom* Random = &SeededRandom;
    engine::app::FixedStepClock FixedSteps;
    engine::app::FrameClock Frames;
    engine::rx::MessageBus Bus;
    engine::tween::TweenManager Tweens;
    engine::async::Scheduler Tasks;
    engine::app::AppEvents Events;
    engine::time::FakeClock DeviceClock{engine::time::DateTime::FromParts(2026, 3, 14, 9, 0, 0)};
    StraightPathFinder PathFinder;
    // Silent, with an exact clock; a test that plays sounds may record them.
    engine::audio::AudioSystem Audio;

private:
    static std::filesystem::path SourceRoot() {
        const char* sourceDir = std::getenv("JUNKYARD_SOURCE_DIR");
        return sourceDir != nullptr ? std::filesystem::path(sourceDir)
                                    : std::filesystem::path(__FILE__).parent_path() / "../../..";
    }

    void Build() {
        _assets = std::make_unique<engine::content::AssetDatabase>();
        AppData::RegisterModelAssets(*_assets);
        _assets->LoadFolder(SourceRoot() / "tests/fixtures/model/assets", {"model", {}});
        _stageAssets = _assets->Get<AppData::StageAssets>("stages/Stage1/StageAssets");

        std::filesystem::create_directories(_temp.Path() / "Locales");
        std::ofstream(_temp.Path() / "Locales" / "en-US.json") << "{}";
        _localization = std::make_unique<engine::text::Localization>(_temp.Path());
        _localization->SetPath("Locales");
        _localization->SetLocale("en-US");
        std::filesystem::create_directories(_dataPath);
        if (!_saveFile.empty()) {
            std::ofstream(_dataPath / engine::io::SaveFile::DefaultFileName) << _saveFile;
        }

        // What the project context gives every stage.
        _project = std::make_unique<engine::di::Container>();
        auto& project = *_project;
        project.Bind<engine::app::FixedStepClock>().FromInstance(FixedSteps);
        project.Bind<engine::app::FrameClock>().FromInstance(Frames);
        project.Bind<engine::rx::MessageBus>().FromInstance(Bus);
        project.Bind<engine::random::IRandom>().FromInstance(*Random);
        project.Bind<engine::tween::TweenManager>().FromInstance(Tweens);
        project.Bind<engine::async::Scheduler>().FromInstance(Tasks);
        project.Bind<engine::app::AppEvents>().FromInstance(Events);
        project.Bind<engine::text::Localization>().FromInstance(*_localization);
        project.Bind<engine::time::IClock>().FromInstance(DeviceClock);
        project.Bind<engine::app::DataFolder>().FromInstance(
            std::make_unique<engine::app::DataFolder>(_dataPath));
        project.Bind<IIdGenerator<std::int64_t>>().To<IdGenerator>().AsSingle();
        auto saveConfig = std::make_unique<Save::SaveGameConfig>();
        saveConfig->StageNames = {_stageAssets->Stage->Name};
        project.Bind<Save::SaveGameConfig>().FromInstance(std::move(saveConfig));
        project.Bind<Save::SaveState>().AsSingle();
        project.Bind<Quillaret::Common::FeatureLogger::Factory>().AsSingle();
        project.Bind<Quillaret::Common::IFeatureLogger>().FromInstance(
            std::unique_ptr<Quillaret::Common::IFeatureLogger>(
                std::make_unique<Quillaret::Common::FeatureLogger>(
                    "DefaultLogger", Quillaret::Common::FeatureLoggingLevel::Trace)));
        _config.Stages = {_stageAssets->Stage};
        project.Bind<GameConfigInstaller>().FromInstance(_config);
        project.Bind<ProjectSettings>().FromInstance(_config);
        project.Start();

        _container = std::make_unique<engine::di::Container>(project);
        auto& stage = *_container;
        auto& stageInstaller = _scene.CreateObject("StageInstaller").AddComponent<StageInstaller>();
        stageInstaller.Assets = _stageAssets;
        stageInstaller.InstallBindings(stage);
        InstallStageRules(stage);
        InstallStageSaver(stage);
        stage.Bind<UIState::ClickAreas>().FromInstance(std::make_unique<UIState::ClickAreas>());
        stage.Bind<std::vector<TrafficSpawnBehavior*>>().FromInstance(TrafficSpawns());
        stage.Bind<AppData::Entities::IPathFinder>().FromInstance(PathFinder);
        stage.Bind<CameraControlComponent>().FromInstance(Camera()).As<CameraTarget>();
        _scene.CreateObject("MemoryPoolsInstaller")
            .AddComponent<MemoryPoolsInstaller>()
            .InstallBindings(stage);
        auto& layout = LayOut();
        stage.InjectInto(layout);
        layout.InstallBindings(stage);
        if (Extra) {
            Extra(stage);
        }
        // The stage's machines play sounds (the crusher as soon as it takes a job): the shipped clips.
        if (!stage.HasBinding<engine::audio::AudioSystem>()) {
            _clips = std::make_unique<engine::audio::AudioClipLibrary>(SourceRoot() / "content");
            stage.Bind<engine::audio::AudioSystem>().FromInstance(Audio);
            stage.Bind<engine::audio::AudioClipLibrary>().FromInstance(*_clips);
            stage.Bind<IGameAssetsBP>().To<GameAssetsBP>().AsSingle();
        }
        stage.Start();
    }

    // Two road ends the offered vehicles and customer cars come from.
    std::unique_ptr<std::vector<TrafficSpawnBehavior*>> TrafficSpawns() {
        auto spawns = std::make_unique<std::vector<TrafficSpawnBehavior*>>();
        for (float x : {-60.0f, 60.0f}) {
            auto& road = _scene.CreateObject("TrafficSpawn");
            road.GetTransform().SetPosition({x, 0.0f, 40.0f});
            spawns->push_back(&road.AddComponent<TrafficSpawnBehavior>());
        }
        return spawns;
    }

    SceneComponentInstaller& LayOut() {
        auto& installer =
            _scene.CreateObject("SceneComponentInstaller").AddComponent<SceneComponentInstaller>();
        float row = 0.0f;
        auto marker = [&](engine::core::SceneObject*& field, const std::string& name, int children,
                          bool withLine = false) {
            row += 10.0f;
            field = &_scene.CreateObject(name);
            field->GetTransform().SetPosition({0.0f, 0.0f, row});
            for (int i = 0; i < children; ++i) {
                auto& child = _scene.CreateObject(name + std::to_string(i), &field->GetTransform());
                child.GetTransform().SetPosition({static_cast<float>(i) * 3.0f, 0.0f, row});
                if (withLine) {
                    auto& line =
                        _scene.CreateObject(name + std::to_string(i) + "Line", &child.GetTransform());
                    line.GetTransform().SetPosition({static_cast<float>(i) * 3.0f, 0.0f, row + 2.0f});
                }
            }
        };
        auto& i = installer;
        marker(i.CheckoutCashiersContainer, "CheckoutDesks", _layout.CheckoutDesks, true);
        marker(i.PartsShopCashiersContainer, "PartsDesks", _layout.PartsDesks, true);
        marker(i.ToolRentalCashiersContainer, "ToolDesks", _layout.ToolDesks, true);
        marker(i.CrusherContainer, "Crushers", _layout.Crushers);
        marker(i.RecycleLoadingPickUp, "RecycleLoadingPickUp", 0);
        marker(i.RecycleLoadingScrapPile, "RecycleLoadingScrapPile", 0);
        marker(i.ServiceUnloadingAreasContainer, "UnloadingAreas", _layout.UnloadingAreas, true);
        marker(i.ServiceParkingSpotContainer, "ServiceParking", _layout.ServiceParkingSpots);
        marker(i.BarnFindUnloading, "BarnFindUnloading", 0);
        marker(i.BarnFindStagingPosition, "BarnFindStaging", 0);
        marker(i.CoreParkingSpots, "CoreParking", _layout.CoreParkingSpots);
        marker(i.PartsShopParkingSpots, "PartsShopParking", _layout.PartsShopParkingSpots);
        marker(i.YardSpotContainer, "YardSpots", _layout.YardSpots);
        marker(i.AirDancer, "AirDancer", 0);
        marker(i.BuyServiceArea, "BuyServiceArea", 0);
        marker(i.BuyPartsShop, "BuyPartsShop", 0);
        marker(i.BuyToolRental, "BuyToolRental", 0);
        marker(i.BuyAdvertising, "BuyAdvertising", 0);
        marker(i.CoreParkingLevels, "CoreParkingLevels", 3);
        marker(i.PartsShopParkingLevels, "PartsShopParkingLevels", 2);
        marker(i.PartsShopLevels, "PartsShopLevels", 2);
        marker(i.ToolRentalLevels, "ToolRentalLevels", 2);
        marker(i.AdvertisingLevels, "AdvertisingLevels", 1);
        marker(i.ServiceAreaLevels, "ServiceAreaLevels", 2);
        marker(i.YardLevels, "YardLevels", 3);
        return installer;
    }

    RulesSceneLayout _layout;
    std::string _saveFile;
    engine::io::ScopedLogCapture _log;
    tests::support::TempFolder _temp;
    std::filesystem::path _dataPath = _temp.Path() / "data";
    std::unique_ptr<engine::content::AssetDatabase> _assets;
    std::unique_ptr<engine::audio::AudioClipLibrary> _clips;
    std::shared_ptr<AppData::StageAssets> _stageAssets;
    std::unique_ptr<engine::text::Localization> _localization;
    GameConfigInstaller _config;
    // The scene outlives the contexts whose pools and layout hold its objects.
    engine::core::Scene _scene{"Stage1"};
    CameraControlComponent* _camera = nullptr;
    std::unique_ptr<engine::di::Container> _project;
    std::unique_ptr<engine::di::Container> _container;
};

} // namespace App::Tests
