#pragma once

// The rules test stage with what the world's machines need on top: the shipped trees and templates
// a test names, short written sound clips of known lengths recorded on the stage's silent audio
// backend, and steps that run the way the game's frames do (audio clock, scene updates, the fixed
// step that ticks the trees and steps the tweens, the scheduler). Each machine's test stage adds its
// own graphs and helpers on top.

#include "game/composition/TemplateInstaller.h"
#include "game/model/configs/MarketplaceConfig.h"
#include "game/model/configs/ServiceAreaConfig.h"
#include "game/model/jobs/ForkLift.h"
#include "game/model/jobs/TowTruck.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/rules/StageState.h"
#include "game/rules/customers/TakePartByCustomerCompletedHandler.h"
#include "game/rules/jobs/JobsState.h"
#include "game/rules/junkyard/DropVehicleInYardHandler.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/marketplace/BuyJunkVehicleHandler.h"
#include "game/rules/marketplace/MarketplaceState.h"
#include "game/rules/marketplace/RefreshVehicleAdsHandler.h"
#include "game/rules/servicearea/ServiceAreaState.h"
#include "game/world/WorldContent.h"
#include "game/world/agents/AgentTasks.h"
#include "game/world/audio/GameAssetsBP.h"
#include "game/frame/GameSoundType.h"
#include "game/world/crusher/CrusherComponent.h"
#include "game/world/crusher/CrusherContent.h"
#include "game/world/feedback/FeedbackContent.h"
#include "game/world/forklift/ForkliftBehavior.h"
#include "game/world/forklift/ForkliftContent.h"
#include "game/world/forklift/ForkliftTasks.h"
#include "game/world/input/GameLayers.h"
#include "game/world/managers/CrusherManager.h"
#include "game/world/managers/JunkyardManager.h"
#include "game/world/towtruck/TowTruckBehavior.h"
#include "game/world/towtruck/TowTruckContent.h"
#include "game/world/towtruck/TowTruckTasks.h"
#include "game/world/yard/JunkVehicleBehavior.h"
#include "tests/engine/audio/WavBytes.h"
#include "tests/game/rules/jobs/YardTestStage.h"
#include "tests/game/rules/marketplace/MarketplaceTestStage.h"
#include "tests/game/world/support/WorldSourceRoot.h"
#include "tests/support/TempFolder.h"

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSystem.h"
#include "engine/bt/BehaviorTreeAsset.h"
#include "engine/bt/BehaviorTreeComponent.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/compose/SceneContexts.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Template.h"
#include "engine/core/Layers.h"
#include "engine/nav/WaypointGraph.h"
#include "engine/nav/WaypointGraphComponent.h"
#include "engine/physics/PhysicsComponentTypes.h"
#include "engine/render/RenderComponentTypes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace App::Tests {

inline constexpr const char* INTO_YARD = "Forklift Move Junk Vehicle Into Yard Job";
inline constexpr const char* INTO_CRUSHER = "Forklift Move Junk Vehicle Into Crusher Job";
inline constexpr const char* INTO_PILE = "Forklift Scrap From Crusher Into Scrap Pile Job";

// The named shipped trees and templates ("trees/TowTruck.json", "templates/Crusher.json", ...),
// loaded on their own with every machine's tasks and content types; the machines' templates that
// were named are in Templates.
class WorldContentSet {
public:
    explicit WorldContentSet(std::initializer_list<const char*> files) {
        GameLayers::Register(Layers);
        engine::physics::RegisterPhysicsComponents(Components);
        RegisterWorldTasks(Tasks);
        RegisterWorldContent(Components, Injectors);
        engine::bt::RegisterBehaviorTreeAssets(Assets, Tasks);
        engine::content::RegisterTemplateAssets(Assets, Components, Layers);
        const std::filesystem::path content = WorldSourceRoot() / "content";
        for (const char* file : files) {
            std::filesystem::create_directories((_folder.Path() / file).parent_path());
            std::filesystem::copy_file(content / file, _folder.Path() / file);
        }
        if (!Assets.LoadFolder(_folder.Path(), {"content", {}})) {
            throw std::runtime_error("the machines' content does not load");
        }
        // Each named template of a machine fills the pool slot of its name.
        for (const char* file : files) {
            const std::filesystem::path path(file);
            if (path.parent_path() != "templates") {
                continue;
            }
            const std::string name = path.stem().string();
            if (auto slot = TemplateSettings::SlotNamed(name)) {
                Templates.*(*slot) = Assets.Get<engine::content::Template>("templates/" + name);
            }
        }
    }

    const std::filesystem::path& Folder() const { return _folder.Path(); }

private:
    tests::support::TempFolder _folder;

public:
    engine::bt::TaskRegistry Tasks;
    engine::content::ComponentRegistry Components;
    engine::compose::ComponentInjectors Injectors;
    engine::core::Layers Layers;
    engine::content::AssetDatabase Assets;
    TemplateSettings Templates;
};

class WorldTestStage {
public:
    static constexpr int SampleRate = 22050;
    // The length of a sound's written clip in seconds; 0 leaves the sound without one (silent).
    using ClipSeconds = std::function<double(std::string_view clip)>;
    static double ShortClips(std::string_view) { return 0.1; }

    WorldTestStage(RulesSceneLayout layout, std::initializer_list<const char*> contentFiles,
                   ClipSeconds clipSeconds = ShortClips)
        : Content(contentFiles)
        , _clipSeconds(std::move(clipSeconds))
        , Yard(layout) {
        Audio().SetRecording(true);
        Stage().Extra = [this](engine::di::Container& stage) {
            // Written now: every temporary folder of one test is the same folder, emptied when made.
            WriteClips();
            stage.Bind<engine::audio::AudioSystem>().FromInstance(Audio());
            stage.Bind<engine::audio::AudioClipLibrary>().FromInstance(_clips);
            stage.Bind<IGameAssetsBP>().To<GameAssetsBP>().AsSingle();
            stage.Bind<TemplateSettings>().FromInstance(Content.Templates);
            if (!stage.HasBinding<engine::compose::ComponentInjectors>()) {
                stage.Bind<engine::compose::ComponentInjectors>().FromInstance(Content.Injectors);
            }
        };
    }
    WorldTestStage(const WorldTestStage&) = delete;
    WorldTestStage& operator=(const WorldTestStage&) = delete;

    RulesTestStage& Stage() { return Yard.Stage; }
    template <class T>
    T& Get() {
        return Yard.Get<T>();
    }
    template <class TCommand>
    auto Send(const TCommand& command) {
        return Yard.Send(command);
    }
    Jobs::JobsState& JobBoard() { return Get<Jobs::JobsState>(); }
    Junkyard::JunkyardState& YardState() { return Get<Junkyard::JunkyardState>(); }
    // The stage's silent backend, recording every play.
    engine::audio::AudioSystem& Audio() { return Stage().Audio; }
    const engine::audio::AudioSystem& Audio() const { return Yard.Stage.Audio; }

    // One simulation step of a frame: the audio clock, the scene's updates, then the fixed step (main
    // loop with its tween step, per-step loops, timers) and the scheduler.
    void Step() {
        const float step = Stage().FixedSteps.StepLength();
        _now += step;
        Audio().Advance(step);
        Stage().Frames.Advance(_now);
        Stage().Scene().RunPendingStarts();
        Stage().Scene().RunUpdates({step, step, _frames++});
        Stage().FixedSteps.Advance(step);
        Stage().Tasks.Update(step, step);
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            Step();
        }
    }
    // Steps until `done` holds; false when it never did within `limit` steps.
    template <class F>
    bool StepsUntil(F done, int limit = 90 * 180) {
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return true;
            }
            Step();
        }
        return done();
    }
    // Simulated seconds stepped so far.
    double Now() const { return _now; }

    // How often the sound of that type was played.
    int Played(GameSoundType type) const {
        const auto& played = Audio().Played();
        return static_cast<int>(std::count_if(played.begin(), played.end(), [type](const auto& record) {
            return record.Clip == ClipNameOf(type);
        }));
    }

    const std::vector<TowTruckBehavior*>& Trucks() { return Get<Managers::JunkyardManager>().TowTrucks(); }
    const std::vector<ForkliftBehavior*>& Forklifts() { return Get<Managers::JunkyardManager>().Forklifts(); }
    CrusherComponent& Crusher(std::size_t index = 0) {
        return *Get<Managers::CrusherManager>().CrusherComponents().at(index);
    }

    // Trucks of the first tow-truck upgrade join the fleet (and get their agents) until there are `count`.
    const std::vector<TowTruckBehavior*>& TrucksAtLeast(std::size_t count) {
        auto& upgrade = *Get<AppData::Configs::ServiceAreaConfig>().AllTowTruckUpgrades.at(0);
        while (Trucks().size() < count) {
            Get<ServiceArea::ServiceAreaState>().TowTrucks.Add(
                Get<AppData::Entities::TowTruck::Factory>().Create(upgrade));
        }
        return Trucks();
    }
    // Forklifts of the first forklift upgrade join the fleet until there are `count`.
    const std::vector<ForkliftBehavior*>& ForkliftsAtLeast(std::size_t count) {
        auto& upgrade = *Get<AppData::Configs::ServiceAreaConfig>().AllForkliftUpgrades.at(0);
        while (Forklifts().size() < count) {
            Get<ServiceArea::ServiceAreaState>().ForkLifts.Add(
                Get<AppData::Entities::ForkLift::Factory>().Create(upgrade));
        }
        return Forklifts();
    }

    // Buys `count` fresh marketplace offers; each opens a pickup job for the tow trucks.
    std::vector<std::shared_ptr<AppData::Entities::JunkVehicle>> Buy(int count) {
        SetUpgradeValue(Get<AppData::Configs::MarketplaceConfig>().MonitorProperty,
                        static_cast<float>(count));
        Send(Marketplace::Commands::RefreshVehicleAdsHandler::RefreshVehicleAdsCommand{});
        Get<StageState>().Money.Set(1.0e7f);
        std::vector<std::shared_ptr<AppData::Entities::JunkVehicle>> offers;
        for (const auto& offer : Get<Marketplace::MarketplaceState>().JunkBuyList) {
            offers.push_back(offer);
        }
        for (const auto& offer : offers) {
            Send(Marketplace::Commands::BuyJunkVehicleHandler::BuyJunkVehicleCommand(offer));
        }
        return offers;
    }

    // A yard vehicle of that cost whose last part a customer has just taken: its view stands in the
    // first free yard spot and a forklift job to carry it into a crusher is on the board.
    std::shared_ptr<AppData::Entities::JunkVehicle> StrippedVehicle(std::int64_t id, float cost = 1000.0f) {
        auto vehicle = Yard.Vehicle(id, cost, 1);
        Get<JunkVehicleBehavior::Pool>().Spawn(vehicle);
        YardSpotComponent& spot = *YardState().YardAvailableSpots[0];
        Send(Junkyard::Commands::DropVehicleInYardCommand(spot, vehicle));
        Send(Customers::Commands::TakePartByCustomerCompletedCommand(vehicle->AvailableParts().front()));
        return vehicle;
    }

    // The tow trucks' road: past the service parking and the unloading areas to the two road ends the
    // offered vehicles stand at.
    void LayRoad() {
        engine::nav::WaypointGraph road;
        const std::int32_t west = road.AddNode({-60.0f, 0.0f, 40.0f});
        const std::int32_t east = road.AddNode({60.0f, 0.0f, 40.0f});
        const std::int32_t unloading = road.AddNode({0.0f, 0.0f, 70.0f});
        const std::int32_t parking = road.AddNode({0.0f, 0.0f, 80.0f});
        road.AddEdge(west, unloading);
        road.AddEdge(east, unloading);
        road.AddEdge(unloading, parking);
        auto& roads = Stage().Scene().CreateObject("Road");
        roads.SetTag(TowTruckBehavior::RoadGraphTag);
        roads.AddComponent<engine::nav::WaypointGraphComponent>().SetGraph(std::move(road));
    }

    WorldContentSet Content;

private:
    void WriteClips() {
        for (std::string_view name : GameSoundClipNames) {
            const double seconds = _clipSeconds(name);
            if (seconds > 0.0) {
                engine::audio::testing::WriteWav(
                    _clipsRoot / "Sound" / (std::string(name) + ".wav"),
                    {SampleRate, 1, 16, 1, static_cast<std::int64_t>(std::lround(seconds * SampleRate))});
            }
        }
    }

    ClipSeconds _clipSeconds;
    std::filesystem::path _clipsRoot = Content.Folder() / "clips";
    engine::audio::AudioClipLibrary _clips{_clipsRoot};
    double _now = 0.0;
    std::uint64_t _frames = 0;

public:
    // Last, so the stage goes before what its bindings point at.
    YardTestStage Yard;
};

} // namespace App::Tests
