/*
 * Declares the handler that answers a waiting tow truck with a forklift job. Its command type
 * comes from JobCommands.h, and the task in that command is what the injected factory builds the
 * job from.
 */
#pragma once

#include "game/model/jobs/JobCommands.h"

#include "engine/di/Factory.h"
#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

#include <memory>

namespace AppData::Entities {
// Declaring these two is enough here, because the factory alias does no more than name them.
class ForkLiftJunkVehicleJob;
class WaitAtUnloadingAreaTask;
} // namespace AppData::Entities
namespace App {
class GameState;
}

namespace App::Jobs::Commands {

// Posts the forklift job that lifts a waiting tow truck's vehicle into the yard. Never refuses.
class AddUnloadVehicleJobHandler final
    : public engine::mediator::IRequestHandler<Commands::AddUnloadVehicleJobCommand> {
public:
    using AddUnloadVehicleJobCommand = Commands::AddUnloadVehicleJobCommand;
    using JunkVehicleJobFactory =
        engine::di::Factory<AppData::Entities::ForkLiftJunkVehicleJob,
                            std::shared_ptr<AppData::Entities::WaitAtUnloadingAreaTask>>;
    using Inject = engine::di::Inject<GameState&, JunkVehicleJobFactory&>;
    AddUnloadVehicleJobHandler(GameState& gameState, JunkVehicleJobFactory& jobFactory);

    bool Handle(const AddUnloadVehicleJobCommand& command) override;

private:
    // Holds the whole game state, though Handle reaches no further than the forklift list in its
    // JobsState.
    GameState& _gameState;
    JunkVehicleJobFactory& _jobFactory;
};

} // namespace App::Jobs::Commands
