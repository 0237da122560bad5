#include "game/rules/junkyard/CreateScrapHandler.h"

#include "game/model/jobs/ScrapCube.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/rules/GameState.h"
#include "game/rules/jobs/AddForkliftJobHandler.h"
#include "game/rules/junkyard/JunkyardState.h"

#include "engine/mediator/Mediator.h"

namespace App::Junkyard::Commands {

CreateScrapHandler::CreateScrapHandler(engine::mediator::Mediator& mediator, GameState& gameState,
                                       AppData::Entities::ForkLiftScrapJob::Factory& scrapJobFactory,
                                       ScrapCubeFactory& scrapCubeFactory,
                                       AppData::Entities::IScrapCubeViews& scrapCubePool)
    : _mediator(mediator)
    , _gameState(gameState)
    , _scrapJobFactory(scrapJobFactory)
    , _scrapCubeFactory(scrapCubeFactory)
    , _scrapCubePool(scrapCubePool) {}

AppData::Entities::IScrapCubeView* CreateScrapHandler::Handle(const AddScrapCommand& command) {
    if (command.JunkVehicle == nullptr)
        return nullptr;
    std::shared_ptr<AppData::Entities::ScrapCube> cube = _scrapCubeFactory.Create(*command.JunkVehicle);
    // Known before the scrap job is made, so the forklift collects the cube where it lies.
    cube->SourceCrusher = command.Crusher;
    AppData::Entities::IScrapCubeView& view = _scrapCubePool.SpawnView(std::move(cube));
    _gameState.JunkyardState.ScrapInCrusher.Add(&view);
    // The factory logs why when it cannot make the job (no crusher); the cube then waits at the crusher.
    if (std::shared_ptr<AppData::Entities::IJob> job = _scrapJobFactory.Create())
        _mediator.Send(Jobs::Commands::AddForkliftJobCommand(std::move(job)));
    return &view;
}

} // namespace App::Junkyard::Commands
