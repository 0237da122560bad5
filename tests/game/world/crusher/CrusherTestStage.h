#pragma once

// The rules test stage with what the crusher's world needs on top: short sound clips of known
// lengths on the silent audio backend, the shipped crusher and scrap-cube templates, and a frame
// that runs the way the game's does (audio clock, scene updates, the fixed steps that step the
// tweens). Vehicles reach the crusher the way a forklift delivers them: through the task reports.

#include "game/frame/composition/TemplateInstaller.h"
#include "game/model/jobs/BaseTask.h"
#include "game/model/jobs/Crusher.h"
#include "game/model/jobs/ForkLiftJobs.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/rules/customers/TakePartByCustomerCompletedHandler.h"
#include "game/rules/jobs/ForkLiftTaskCompletedHandler.h"
#include "game/rules/jobs/TakeForkliftJobHandler.h"
#include "game/rules/junkyard/DropVehicleInYardHandler.h"
#include "game/rules/managers/CrusherManager.h"
#include "game/rules/servicearea/ServiceAreaState.h"
#include "game/world/audio/GameAssetsBP.h"
#include "game/world/crusher/CrusherComponent.h"
#include "game/world/crusher/CrusherContent.h"
#include "game/world/yard/JunkVehicleBehavior.h"
#include "tests/engine/audio/WavBytes.h"
#include "tests/game/rules/jobs/YardTestStage.h"
#include "tests/support/TempFolder.h"

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSystem.h"
#include "engine/compose/SceneContexts.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentNode.h"
#include "engine/content/Template.h"
#include "engine/core/Layers.h"
#include "engine/render/RenderComponentTypes.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace App::Tests {

inline constexpr const char* INTO_CRUSHER = "Forklift Move Junk Vehicle Into Crusher Job";
inline constexpr const char* INTO_PILE = "Forklift Scrap From Crusher Into Scrap Pile Job";

class CrusherTestStage {
public:
    static constexpr int SAMPLE_RATE = 22050;
    // The press rhythm's two sound lengths: CrusherStart and CrusherEnd.
    static constexpr float START_SECONDS = 1.0f;
    static constexpr float END_SECONDS = 1.0f;

    CrusherTestStage() {
        for (std::string_view name : GameSoundClipNames) {
            float seconds = 0.1f;
            if (name == ClipNameOf(GameSoundType::CrusherStart)) {
                seconds = START_SECONDS;
            } else if (name == ClipNameOf(GameSoundType::CrusherEnd)) {
                seconds = END_SECONDS;
            }
            engine::audio::testing::WriteWav(
                _content.Path() / "Sound" / (std::string(name) + ".wav"),
                {SAMPLE_RATE, 1, 16, 1, static_cast<std::int64_t>(std::lround(seconds * SAMPLE_RATE))});
        }
        engine::render::RegisterRenderComponents(_components);
        RegisterCrusherContent(_components, _injectors);
        const auto root = SourceRoot() / "content/templates";
        const engine::content::ObjectTreeEnvironment environment{_components, _layers, nullptr};
        _templates.Crusher = engine::content::Template::FromContent(
            engine::content::ContentNode::Load(root / "Crusher.json").Get("root"), environment);
        _templates.ScrapCube = engine::content::Template::FromContent(
            engine::content::ContentNode::Load(root / "ScrapCube.json").Get("root"), environment);
        Yard.Stage.Extra = [this](engine::di::Container& c) {
            c.Bind<engine::audio::AudioSystem>().FromInstance(Audio);
            c.Bind<engine::audio::AudioClipLibrary>().FromInstance(_clips);
            c.Bind<IGameAssetsBP>().To<GameAssetsBP>().AsSingle();
            c.Bind<TemplateSettings>().FromInstance(_templates);
            c.Bind<engine::compose::ComponentInjectors>().FromInstance(_injectors);
        };
        Audio.SetRecording(true);
    }

    template <class T>
    T& Get() {
        return Yard.Get<T>();
    }
    template <class TCommand>
    auto Send(const TCommand& command) {
        return Yard.Send(command);
    }
    Junkyard::JunkyardState& YardState() { return Yard.Yard(); }
    Jobs::JobsState& Jobs() { return Yard.Jobs(); }

    CrusherComponent& Crusher(std::size_t index = 0) {
        return *Get<Managers::CrusherManager>().CrusherComponents().at(index);
    }
    AppData::Entities::Crusher& CrusherData(std::size_t index = 0) { return *Crusher(index).Data(); }

    // One simulation step of a frame: the audio clock, the scene's updates, then the fixed step
    // (main loop with its tween step, per-step loops, timers).
    void Step() {
        const float step = Yard.Stage.FixedSteps.StepLength();
        _now += step;
        Audio.Advance(step);
        Yard.Stage.Frames.Advance(_now);
        Yard.Stage.Scene().RunPendingStarts();
        Yard.Stage.Scene().RunUpdates({step, step, 0});
        Yard.Stage.FixedSteps.Advance(step);
        Yard.Stage.Tasks.Update(step, step);
    }
    // Steps until `seconds` of simulated time have passed since `Mark()`.
    void RunUntil(double seconds) {
        while (_now - _mark < seconds - 1e-6) {
            Step();
        }
    }
    void Mark() { _mark = _now; }
    double SinceMark() const { return _now - _mark; }

    // A yard vehicle of that cost whose last part a customer has just taken: its view stands in a
    // yard spot and a forklift job to carry it into a crusher is on the board.
    std::shared_ptr<AppData::Entities::JunkVehicle> StrippedVehicle(std::int64_t id, float cost) {
        auto vehicle = Yard.Vehicle(id, cost, 1);
        Get<JunkVehicleBehavior::Pool>().Spawn(vehicle);
        YardSpotComponent& spot = *YardState().YardAvailableSpots[0];
        Send(Junkyard::Commands::DropVehicleInYardCommand(spot, vehicle));
        Send(Customers::Commands::TakePartByCustomerCompletedCommand(vehicle->AvailableParts().front()));
        return vehicle;
    }

    // A forklift carries the stripped vehicle from its spot into a crusher; the drop posts the
    // crush job. The carried job, done.
    std::shared_ptr<AppData::Entities::IJob> CarryIntoCrusher() {
        std::shared_ptr<AppData::Entities::IJob> job =
            Send(Jobs::Commands::TakeForkliftJobCommand(INTO_CRUSHER));
        CarryOut(job);
        return job;
    }

    // Reports every task of the job, as the forklift agent does once it stands at each destination.
    void CarryOut(std::shared_ptr<AppData::Entities::IJob> job) {
        while (job != nullptr && !job->Tasks().empty()) {
            job = Send(Jobs::Commands::ForkLiftTaskCompletedCommand(job, job->Tasks().front(), Forklift));
        }
    }

    bool Logged(engine::io::LogChannel channel, std::string_view text) const {
        return Yard.Stage.Logs().Contains(channel, text);
    }

    RecordingForklift Forklift;
    engine::audio::AudioSystem Audio;

private:
    static std::filesystem::path SourceRoot() {
        const char* sourceDir = std::getenv("JUNKYARD_SOURCE_DIR");
        return sourceDir != nullptr ? std::filesystem::path(sourceDir)
                                    : std::filesystem::path(__FILE__).parent_path() / "../../../..";
    }

    tests::support::TempFolder _content;
    engine::audio::AudioClipLibrary _clips{_content.Path()};
    engine::content::ComponentRegistry _components;
    engine::compose::ComponentInjectors _injectors;
    engine::core::Layers _layers;
    TemplateSettings _templates;
    double _now = 0.0;
    double _mark = 0.0;

public:
    // Last, so the stage goes before what its bindings point at.
    YardTestStage Yard;
};

} // namespace App::Tests
