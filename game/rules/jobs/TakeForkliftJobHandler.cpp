/*
 * Finds the first open forklift job whose type equals the asked string and moves it to the taken
 * list. A ForkLiftJunkVehicleJob first needs a yard spot, requested through the mediator, and gets
 * a drop task for it. Without a matching job or a spot, the result is null and the job lists stay
 * unchanged.
 */
#include "game/rules/jobs/TakeForkliftJobHandler.h"

#include "game/model/jobs/ForkLiftJobs.h"
#include "game/model/layout/SceneMarkers.h"
#include "game/rules/GameState.h"
#include "game/rules/jobs/JobsState.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/junkyard/TakeYardSpotHandler.h"
#include "game/shared/IFeatureLogger.h"

#include "engine/mediator/Mediator.h"

namespace App::Jobs::Commands {

TakeForkliftJobHandler::TakeForkliftJobHandler(Quillaret::Common::IFeatureLogger& logger,
                                               engine::mediator::Mediator& mediator, GameState& gameState)
    : _logger(logger)
    , _mediator(mediator)
    , _gameState(gameState) {}

std::shared_ptr<AppData::Entities::IJob>
TakeForkliftJobHandler::Handle(const TakeForkliftJobCommand& command) {
    auto& jobs = _gameState.JobsState;
    // A copy rather than a reference into the list, so the job outlives its removal below.
    std::shared_ptr<AppData::Entities::IJob> job;
    for (const auto& candidate : jobs.ForkliftJobs) {
        if (candidate != nullptr && candidate->JobType() == command.JobType) {
            job = candidate;
            break;
        }
    }
    if (job == nullptr) {
        _logger.Warning("No forklift job available to take");
        return nullptr;
    }
    if (auto* junkVehicleJob = dynamic_cast<AppData::Entities::ForkLiftJunkVehicleJob*>(job.get())) {
        // Asked for only once a job is found, so a request that matches nothing takes no spot.
        YardSpotComponent* spot = _mediator.Send(Junkyard::Commands::TakeYardSpotCommand{});
        if (spot == nullptr) {
            _logger.Warning("No yard spot available to take ForkLiftJunkVehicleJob");
            return nullptr;
        }
        // The task is added before the job is listed as taken, so whoever reacts to that list sees
        // the complete trip.
        junkVehicleJob->AddDropVehicleInYardTask(*spot);
    }
    jobs.TakenForkliftJobs.Add(job);
    jobs.ForkliftJobs.Remove(job);
    return job;
}

} // namespace App::Jobs::Commands
