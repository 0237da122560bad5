#pragma once

// The real stage with tow trucks made from the shipped tow-truck template and tree, a small road
// graph, and frames that run the scene's updates and the fixed steps as the game's loop does.

#include "game/frame/composition/TemplateInstaller.h"
#include "game/model/configs/MarketplaceConfig.h"
#include "game/model/configs/ServiceAreaConfig.h"
#include "game/model/jobs/TowTruck.h"
#include "game/model/jobs/TowTruckJob.h"
#include "game/rules/StageState.h"
#include "game/rules/jobs/JobsState.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/managers/JunkyardManager.h"
#include "game/rules/marketplace/BuyJunkVehicleHandler.h"
#include "game/rules/marketplace/MarketplaceState.h"
#include "game/rules/marketplace/RefreshVehicleAdsHandler.h"
#include "game/rules/servicearea/ServiceAreaState.h"
#include "game/world/agents/AgentTasks.h"
#include "game/world/audio/GameAssetsBP.h"
#include "game/world/audio/GameSoundType.h"
#include "game/world/towtruck/TowTruckBehavior.h"
#include "game/world/towtruck/TowTruckContent.h"
#include "game/world/towtruck/TowTruckTasks.h"
#include "tests/engine/audio/WavBytes.h"
#include "tests/game/rules/RulesTestStage.h"
#include "tests/game/rules/marketplace/MarketplaceTestStage.h"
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
#include "engine/nav/WaypointGraphs.h"
#include "engine/pools/SceneViewMakers.h"
#include "engine/render/RenderComponentTypes.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

namespace App::Tests {

// The shipped template and tree, loaded on their own.
class TowTruckContentSet {
public:
    TowTruckContentSet() {
        RegisterAgentTasks(Tasks);
        RegisterTowTruckTasks(Tasks);
        engine::render::RegisterRenderComponents(Components);
        engine::bt::RegisterBehaviorTreeComponent(Components);
        RegisterTowTruckContent(Components, Injectors);
        engine::bt::RegisterBehaviorTreeAssets(Assets, Tasks);
        engine::content::RegisterTemplateAssets(Assets, Components, Layers);
        const std::filesystem::path content = SourceRoot() / "content";
        for (const char* file : {"trees/TowTruck.json", "templates/TowTruck.json"}) {
            std::filesystem::create_directories((_folder.Path() / file).parent_path());
            std::filesystem::copy_file(content / file, _folder.Path() / file);
        }
        if (!Assets.LoadFolder(_folder.Path(), {"content", {}})) {
            throw std::runtime_error("the tow-truck content does not load");
        }
        Template = Assets.Get<engine::content::Template>("templates/TowTruck");
    }

    static std::filesystem::path SourceRoot() {
        const char* sourceDir = std::getenv("JUNKYARD_SOURCE_DIR");
        return sourceDir != nullptr ? std::filesystem::path(sourceDir)
                                    : std::filesystem::path(__FILE__).parent_path() / "../../../..";
    }

    engine::bt::TaskRegistry Tasks;
    engine::content::ComponentRegistry Components;
    engine::compose::ComponentInjectors Injectors;
    engine::core::Layers Layers;
    engine::content::AssetDatabase Assets;
    std::shared_ptr<engine::content::Template> Template;

    const std::filesystem::path& Folder() const { return _folder.Path(); }

private:
    tests::support::TempFolder _folder;
};

class TowTruckTestStage {
public:
    static constexpr float FrameTime = 1.0f / 90.0f;

    explicit TowTruckTestStage(RulesSceneLayout layout = {})
        : Stage(layout) {
        Audio.SetRecording(true);
        Stage.Extra = [this](engine::di::Container& stage) {
            // Written now: every temporary folder of one test is the same folder, emptied when made.
            WriteClips(_clipsRoot);
            stage.Bind<engine::audio::AudioSystem>().FromInstance(Audio);
            stage.Bind<engine::audio::AudioClipLibrary>().FromInstance(_clips);
            stage.Bind<IGameAssetsBP>().To<GameAssetsBP>().AsSingle();
            auto templates = std::make_unique<TemplateSettings>();
            templates->TowTruck = Content.Template;
            stage.Bind<TemplateSettings>().FromInstance(std::move(templates));
            if (!stage.HasBinding<engine::compose::ComponentInjectors>()) {
                stage.Bind<engine::compose::ComponentInjectors>().FromInstance(Content.Injectors);
            }
            // Until the stage binds the vehicle views' pool itself.
            if (!stage.HasBinding<JunkVehicleBehavior::Pool>()) {
                stage
                    .BindMemoryPool<JunkVehicleBehavior::Pool>(
                        engine::pools::MakeOnNewObject<JunkVehicleBehavior>(Stage.Scene(), "JunkVehicles",
                                                                            "JunkVehicle"))
                    .AsSingle();
            }
            if (!stage.HasBinding<engine::nav::IWaypointGraphs>()) {
                stage.Bind<engine::nav::IWaypointGraphs>().FromInstance(
                    std::make_unique<engine::nav::SceneWaypointGraphs>(Stage.Scene()));
            }
        };
        LayRoad();
    }

    // One frame of the game's loop: the scene's updates (the trucks' job check), then the steps.
    void Frame() {
        Stage.Scene().RunPendingStarts();
        Stage.Scene().RunUpdates({FrameTime, FrameTime, _frames++});
        Stage.FixedSteps.Advance(FrameTime);
    }
    // Frames until `done` holds; false when it never did within `limit`.
    template <class F>
    bool FramesUntil(F done, int limit = 90 * 120) {
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return true;
            }
            Frame();
        }
        return done();
    }

    const std::vector<TowTruckBehavior*>& Trucks() {
        return Stage.Get<Managers::JunkyardManager>().TowTrucks();
    }
    Jobs::JobsState& JobBoard() { return Stage.Get<Jobs::JobsState>(); }
    Junkyard::JunkyardState& Yard() { return Stage.Get<Junkyard::JunkyardState>(); }

    // Trucks of the first tow-truck upgrade join the fleet (and get their agents) until there are `count`.
    const std::vector<TowTruckBehavior*>& TrucksAtLeast(std::size_t count) {
        while (Trucks().size() < count) {
            AddTruck();
        }
        return Trucks();
    }
    void AddTruck() {
        auto& upgrade = *Stage.Get<AppData::Configs::ServiceAreaConfig>().AllTowTruckUpgrades.at(0);
        Stage.Get<ServiceArea::ServiceAreaState>().TowTrucks.Add(
            Stage.Get<AppData::Entities::TowTruck::Factory>().Create(upgrade));
    }

    // Buys `count` fresh marketplace offers; each opens a pickup job.
    std::vector<std::shared_ptr<AppData::Entities::JunkVehicle>> Buy(int count) {
        SetUpgradeValue(Stage.Get<AppData::Configs::MarketplaceConfig>().MonitorProperty,
                        static_cast<float>(count));
        Stage.Send(Marketplace::Commands::RefreshVehicleAdsHandler::RefreshVehicleAdsCommand{});
        Stage.Get<StageState>().Money.Set(1.0e7f);
        std::vector<std::shared_ptr<AppData::Entities::JunkVehicle>> offers;
        for (const auto& offer : Stage.Get<Marketplace::MarketplaceState>().JunkBuyList) {
            offers.push_back(offer);
        }
        for (const auto& offer : offers) {
            Stage.Send(Marketplace::Commands::BuyJunkVehicleHandler::BuyJunkVehicleCommand(offer));
        }
        return offers;
    }

    // How often the truck's start sound was played.
    int StartSounds() const {
        int count = 0;
        for (const auto& played : Audio.Played()) {
            count += played.Clip == ClipNameOf(GameSoundType::TowTruckStart) ? 1 : 0;
        }
        return count;
    }

    TowTruckContentSet Content;
    engine::audio::AudioSystem Audio;

private:
    // Only the truck's own clip: the other sounds stay silent.
    static void WriteClips(const std::filesystem::path& root) {
        engine::audio::testing::WriteWav(root / "Sound" /
                                             (std::string(ClipNameOf(GameSoundType::TowTruckStart)) + ".wav"),
                                         {22050, 1, 16, 1, 11025});
    }

    std::filesystem::path _clipsRoot = Content.Folder() / "clips";
    engine::audio::AudioClipLibrary _clips{_clipsRoot};

public:
    RulesTestStage Stage;

private:
    // One road past the service parking, the unloading areas and the two road ends the offered
    // vehicles stand at.
    void LayRoad() {
        engine::nav::WaypointGraph graph;
        const std::int32_t west = graph.AddNode({-60.0f, 0.0f, 40.0f});
        const std::int32_t east = graph.AddNode({60.0f, 0.0f, 40.0f});
        const std::int32_t unloading = graph.AddNode({0.0f, 0.0f, 70.0f});
        const std::int32_t parking = graph.AddNode({0.0f, 0.0f, 80.0f});
        graph.AddEdge(west, unloading);
        graph.AddEdge(east, unloading);
        graph.AddEdge(unloading, parking);
        auto& road = Stage.Scene().CreateObject("Road");
        road.SetTag(TowTruckBehavior::RoadGraphTag);
        road.AddComponent<engine::nav::WaypointGraphComponent>().SetGraph(std::move(graph));
    }

    std::uint64_t _frames = 0;
};

} // namespace App::Tests
