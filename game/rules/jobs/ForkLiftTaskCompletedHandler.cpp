/*
 * Carries out the effects of a finished forklift task and then completes the task on its job.
 * Handle picks a helper by the job's type, and the helper picks the step by the task's type. The
 * three kinds of job form a chain: a vehicle goes from tow truck to yard spot, later from the spot
 * to the crusher, and its scrap cube from the crusher to the pickup pile. The helpers return
 * nothing, so a step that logs an error and stops is still completed by Handle.
 */
#include "game/rules/jobs/ForkLiftTaskCompletedHandler.h"

#include "game/model/jobs/BaseTask.h"
#include "game/model/jobs/Crusher.h"
#include "game/model/jobs/ForkLiftJobs.h"
#include "game/model/jobs/ScrapCube.h"
#include "game/model/jobs/TowTruckTasks.h"
#include "game/model/layout/SceneComponentSettings.h"
#include "game/model/layout/SceneMarkers.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/rules/GameState.h"
#include "game/rules/jobs/AddCrusherJobHandler.h"
#include "game/rules/jobs/IForkliftAgent.h"
#include "game/rules/jobs/JobsState.h"
#include "game/rules/junkyard/DropVehicleInYardHandler.h"
#include "game/rules/junkyard/FreeYardSpotHandler.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/servicearea/ServiceAreaState.h"
#include "game/shared/IFeatureLogger.h"

#include "engine/core/Transform.h"
#include "engine/mediator/Mediator.h"
#include "engine/text/Format.h"

namespace App::Jobs::Commands {

using AppData::Entities::ForkLiftTaskType;

ForkLiftTaskCompletedHandler::ForkLiftTaskCompletedHandler(Quillaret::Common::IFeatureLogger& logger,
                                                           engine::mediator::Mediator& mediator,
                                                           GameState& gameState,
                                                           CrushJobFactory& crushJobFactory,
                                                           SceneComponentSettings& sceneComponents)
    : _logger(logger)
    , _mediator(mediator)
    , _gameState(gameState)
    , _crushJobFactory(crushJobFactory)
    , _sceneComponents(sceneComponents) {}

std::shared_ptr<AppData::Entities::IJob>
ForkLiftTaskCompletedHandler::Handle(const ForkLiftTaskCompletedCommand& command) {
    // The cast gives null both for a missing task and for a task that is not a forklift task, so
    // one check covers the two.
    const auto* task = dynamic_cast<const AppData::Entities::ForkLiftTask*>(command.Task.get());
    if (task == nullptr || command.Job == nullptr) {
        _logger.Error("ForkLiftTaskCompletedHandler: forklift task is null when trying to complete task");
        // The forklift keeps its job, so the job neither stays taken by nobody nor keeps its spot for ever.
        return command.Job;
    }
    // A job of some other type matches no branch: it has no effect on the yard, but its task is
    // still completed.
    if (auto* junkVehicleJob = dynamic_cast<AppData::Entities::ForkLiftJunkVehicleJob*>(command.Job.get())) {
        JunkVehicleTask(*junkVehicleJob, *task, command.Forklift);
    } else if (auto* scrapVehicleJob =
                   dynamic_cast<AppData::Entities::ForkLiftScrapVehicleJob*>(command.Job.get())) {
        ScrapVehicleTask(*scrapVehicleJob, *task, command.Forklift);
    } else if (auto* scrapJob = dynamic_cast<AppData::Entities::ForkLiftScrapJob*>(command.Job.get())) {
        ScrapTask(*scrapJob, *task, command.Forklift);
    }
    // Comes last, because the helpers need the job and task as they were before completion.
    return _gameState.JobsState.CompleteTask(command.Job, task);
}

// Brings a delivered vehicle into the yard in two steps: the forklift takes it off the tow truck,
// then drops it into the spot kept in the job.
void ForkLiftTaskCompletedHandler::JunkVehicleTask(AppData::Entities::ForkLiftJunkVehicleJob& job,
                                                   const AppData::Entities::ForkLiftTask& task,
                                                   IForkliftAgent& forklift) {
    switch (task.TaskType) {
    case ForkLiftTaskType::PickupVehicleOffTowTruck:
        // The vehicle is attached to the forklift before the tow truck's task is completed, so it
        // is already off the truck when that truck is released.
        if (job.JunkVehicle != nullptr)
            forklift.ParentObjectById(job.JunkVehicle->Id());
        // Frees the unloading area and may close the whole pickup, all inside this call.
        if (job.TowTruckTask != nullptr)
            job.TowTruckTask->Complete();
        break;
    case ForkLiftTaskType::DropVehicleInYard: {
        // The job may have no spot at all, or one that the yard cannot find; both end up as null
        // here.
        YardSpotComponent* spot =
            job.YardSpot != nullptr ? _gameState.JunkyardState.FindYardSpot(*job.YardSpot) : nullptr;
        if (spot == nullptr) {
            _logger.Error(engine::text::Format(
                "ForkLiftTaskCompletedHandler: job {0} has no yard spot to drop its vehicle into", job.Id()));
            break;
        }
        // A vehicle counts as processed just when the drop is accepted: 4 becomes 5 on true and
        // stays 4 on false.
        if (_mediator.Send(
                Junkyard::Commands::DropVehicleInYardCommand(*spot, job.JunkVehicle, job.YardSpot))) {
            auto& serviceArea = _gameState.ServiceAreaState;
            serviceArea.SetVehiclesProcessed(serviceArea.VehiclesProcessed() + 1.0f);
        }
        break;
    }
    default:
        break;
    }
}

// Takes an emptied vehicle from its yard spot to the crusher. The pickup step frees the spot, and
// the drop step starts the crush job.
void ForkLiftTaskCompletedHandler::ScrapVehicleTask(AppData::Entities::ForkLiftScrapVehicleJob& job,
                                                    const AppData::Entities::ForkLiftTask& task,
                                                    IForkliftAgent& forklift) {
    switch (task.TaskType) {
    case ForkLiftTaskType::PickupScrapVehicleFromYard: {
        if (job.JunkVehicle != nullptr)
            forklift.ParentObjectById(job.JunkVehicle->Id());
        // Looked up after the vehicle is attached, so the forklift carries it even when the spot
        // is not found.
        YardSpotComponent* spot = _gameState.JunkyardState.FindYardSpot(job.YardSpot);
        if (spot == nullptr) {
            _logger.Error(engine::text::Format(
                "ForkLiftTaskCompletedHandler: job {0} lifted a vehicle out of a spot the yard does not have",
                job.Id()));
            break;
        }
        // The spot is emptied before it is reported free, so a handler that fills it again at once
        // does not find the old vehicle there.
        spot->RemoveVehicle();
        _mediator.Send(Junkyard::Commands::FreeYardSpotCommand(*spot));
        break;
    }
    case ForkLiftTaskType::DropVehicleInCrusher: {
        // Placed before the crush job is posted below, because a crusher may take that job inside
        // the Send call and needs the vehicle in its loading area by then.
        if (job.Crusher != nullptr && job.JunkVehicle != nullptr &&
            job.JunkVehicle->BehaviorTransform != nullptr)
            job.Crusher->PlaceInLoadingArea(*job.JunkVehicle->BehaviorTransform);
        // Built from the scrap job while that job still has its data; the handler completes its
        // task after this returns.
        std::shared_ptr<AppData::Entities::IJob> crushJob = _crushJobFactory.Create(job);
        _mediator.Send(AddCrusherJobCommand(std::move(crushJob)));
        break;
    }
    default:
        break;
    }
}

// Moves a scrap cube from the crusher to the pickup pile, both on screen and in the yard's lists.
void ForkLiftTaskCompletedHandler::ScrapTask(AppData::Entities::ForkLiftScrapJob& job,
                                             const AppData::Entities::ForkLiftTask& task,
                                             IForkliftAgent& forklift) {
    switch (task.TaskType) {
    case ForkLiftTaskType::PickupScrap:
        // Uses the id of the cube itself, where the vehicle jobs use the id of their vehicle.
        forklift.ParentObjectById(job.ScrapCube.Cube().Id);
        break;
    case ForkLiftTaskType::DropScrapInPile: {
        auto& yard = _gameState.JunkyardState;
        // Looks the cube up among those at the crushers, so one that has already been moved to the
        // pile is not added twice.
        AppData::Entities::IScrapCubeView* cube = yard.FindScrapInCrusher(job.ScrapCube);
        if (cube == nullptr) {
            _logger.Error(engine::text::Format(
                "ForkLiftTaskCompletedHandler: job {0} dropped a scrap cube that is at no crusher",
                job.Id()));
            break;
        }
        // The pile component is optional; without it the cube keeps its position but the lists
        // below are still updated.
        if (_sceneComponents.ScrapPileComponent != nullptr)
            _sceneComponents.ScrapPileComponent->DropScrapInPile(cube->ViewTransform());
        yard.ScrapInCrusher.Remove(cube);
        // From now on the cube is part of what TapScrapVehicleHandler pays out and despawns.
        yard.ScrapCubesInPickupPile.Add(cube);
        break;
    }
    default:
        break;
    }
}

} // namespace App::Jobs::Commands
