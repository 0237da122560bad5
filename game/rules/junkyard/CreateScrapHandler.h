/*
 * Carries a crushed vehicle through to a scrap cube on view. Handle makes the cube from the
 * vehicle, notes the crusher on it, has the pool spawn a view, adds that view to ScrapInCrusher
 * and only then asks for a forklift job, which it posts through the mediator. The crusher must be
 * set before the job is made, because the job collects the cube there.
 */
#pragma once

#include "game/model/jobs/ForkLiftJobs.h"
#include "game/model/jobs/IJobSources.h"

#include "engine/di/Factory.h"
#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

#include <memory>
#include <utility>

namespace AppData::Entities {
class Crusher;
class JunkVehicle;
class ScrapCube;
} // namespace AppData::Entities
namespace App {
class GameState;
}
namespace engine::mediator {
class Mediator;
}

namespace App::Junkyard::Commands {

struct AddScrapCommand {
    using Reply = AppData::Entities::IScrapCubeView*;
    // `crusher` is the one that crushed the vehicle; the cube is collected there.
    explicit AddScrapCommand(std::shared_ptr<AppData::Entities::JunkVehicle> junkVehicle,
                             const AppData::Entities::Crusher* crusher = nullptr)
        : JunkVehicle(std::move(junkVehicle))
        , Crusher(crusher) {}
    // Shared ownership keeps the vehicle alive while the cube is made from it. Null is accepted
    // and ends the request at once.
    const std::shared_ptr<AppData::Entities::JunkVehicle> JunkVehicle;
    // Not owned, so the crusher must stay alive while it is in use. It is null when the sender
    // names none.
    const AppData::Entities::Crusher* const Crusher;
};

// Turns a crushed vehicle into a scrap cube at its crusher and posts the forklift job that carries it
// to the pile. Never refuses.
class CreateScrapHandler final : public engine::mediator::IRequestHandler<Commands::AddScrapCommand> {
public:
    using AddScrapCommand = Commands::AddScrapCommand;
    using ScrapCubeFactory =
        engine::di::Factory<AppData::Entities::ScrapCube, const AppData::Entities::JunkVehicle&>;
    using Inject = engine::di::Inject<engine::mediator::Mediator&, GameState&,
                                      AppData::Entities::ForkLiftScrapJob::Factory&, ScrapCubeFactory&,
                                      AppData::Entities::IScrapCubeViews&>;
    CreateScrapHandler(engine::mediator::Mediator& mediator, GameState& gameState,
                       AppData::Entities::ForkLiftScrapJob::Factory& scrapJobFactory,
                       ScrapCubeFactory& scrapCubeFactory, AppData::Entities::IScrapCubeViews& scrapCubePool);

    // Null comes back only for a null vehicle. When no job can be made, the view is still listed
    // and returned.
    AppData::Entities::IScrapCubeView* Handle(const AddScrapCommand& command) override;

private:
    engine::mediator::Mediator& _mediator;
    GameState& _gameState;
    // Create gets no arguments and may return null, in which case nothing is posted.
    AppData::Entities::ForkLiftScrapJob::Factory& _scrapJobFactory;
    ScrapCubeFactory& _scrapCubeFactory;
    // Takes over the cube and returns the view by reference; ScrapInCrusher and the caller get
    // just its address.
    AppData::Entities::IScrapCubeViews& _scrapCubePool;
};

} // namespace App::Junkyard::Commands
