/*
 * Declares the report a forklift sends when it has finished a task, and the handler that applies
 * the result. The command carries job, task and forklift together, because the effects depend on
 * both types and the forklift has to pick things up. Handle sorts by job type into three private
 * helpers, which share the injected state, mediator and crush job factory.
 */
#pragma once

#include "engine/di/Factory.h"
#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

#include <memory>
#include <utility>

namespace AppData::Entities {
class BaseTask;
class CrusherCrushVehicleJob;
class ForkLiftJunkVehicleJob;
class ForkLiftScrapJob;
class ForkLiftScrapVehicleJob;
class ForkLiftTask;
class IJob;
} // namespace AppData::Entities
namespace App {
class GameState;
struct SceneComponentSettings;
} // namespace App
namespace App::Jobs {
class IForkliftAgent;
}
namespace engine::mediator {
class Mediator;
}
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App::Jobs::Commands {

struct ForkLiftTaskCompletedCommand {
    using Reply = std::shared_ptr<AppData::Entities::IJob>;
    // The two pointers are taken by value and moved in, so a caller can hand over its own copies
    // without further reference counting.
    ForkLiftTaskCompletedCommand(std::shared_ptr<AppData::Entities::IJob> job,
                                 std::shared_ptr<AppData::Entities::BaseTask> task, IForkliftAgent& forklift)
        : Forklift(forklift)
        , Job(std::move(job))
        , Task(std::move(task)) {}
    // A plain reference that owns nothing: the forklift must outlive the command.
    IForkliftAgent& Forklift;
    // Job and Task are shared, so both stay valid through Handle even if completing the task drops
    // them from the job.
    const std::shared_ptr<AppData::Entities::IJob> Job;
    const std::shared_ptr<AppData::Entities::BaseTask> Task;
};

// Applies what a forklift's finished task does to the yard, then takes the task off the job. The reply
// is the forklift's job from now on: null once the job is done.
class ForkLiftTaskCompletedHandler final
    : public engine::mediator::IRequestHandler<Commands::ForkLiftTaskCompletedCommand> {
public:
    using ForkLiftTaskCompletedCommand = Commands::ForkLiftTaskCompletedCommand;
    using CrushJobFactory = engine::di::Factory<AppData::Entities::CrusherCrushVehicleJob,
                                                const AppData::Entities::ForkLiftScrapVehicleJob&>;
    using Inject = engine::di::Inject<Quillaret::Common::IFeatureLogger&, engine::mediator::Mediator&,
                                      GameState&, CrushJobFactory&, SceneComponentSettings&>;
    ForkLiftTaskCompletedHandler(Quillaret::Common::IFeatureLogger& logger,
                                 engine::mediator::Mediator& mediator, GameState& gameState,
                                 CrushJobFactory& crushJobFactory, SceneComponentSettings& sceneComponents);

    // Replies with the unchanged job when the task is missing or of the wrong type, so the
    // forklift does not lose it.
    std::shared_ptr<AppData::Entities::IJob> Handle(const ForkLiftTaskCompletedCommand& command) override;

private:
    // Each helper expects a job already cast to its own type and ignores task types it does not
    // know.
    void JunkVehicleTask(AppData::Entities::ForkLiftJunkVehicleJob& job,
                         const AppData::Entities::ForkLiftTask& task, IForkliftAgent& forklift);
    void ScrapVehicleTask(AppData::Entities::ForkLiftScrapVehicleJob& job,
                          const AppData::Entities::ForkLiftTask& task, IForkliftAgent& forklift);
    void ScrapTask(AppData::Entities::ForkLiftScrapJob& job, const AppData::Entities::ForkLiftTask& task,
                   IForkliftAgent& forklift);

    Quillaret::Common::IFeatureLogger& _logger;
    engine::mediator::Mediator& _mediator;
    GameState& _gameState;
    // Used for the drop at the crusher, where a finished scrap vehicle job gives rise to a crush
    // job.
    CrushJobFactory& _crushJobFactory;
    // Supplies the scrap pile component, which may be null and is checked at each use.
    SceneComponentSettings& _sceneComponents;
};

} // namespace App::Jobs::Commands
