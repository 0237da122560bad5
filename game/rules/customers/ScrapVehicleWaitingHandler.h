#pragma once

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

namespace App {
class ScrapVehicleBehavior;
}
namespace App::Customers {
class ScrapVehicleState;
}

namespace App::Customers::Commands {

struct ScrapVehicleWaitingCommand {
    using Reply = bool;
    explicit ScrapVehicleWaitingCommand(App::ScrapVehicleBehavior* scrapVehicleBehavior)
        : ScrapVehicleBehavior(scrapVehicleBehavior) {}
    App::ScrapVehicleBehavior* const ScrapVehicleBehavior;
};

// A scrap truck reports that its drive state changed. Only a listed truck that stands at the pickup
// with its load not yet collected joins the waiting trucks, and only once, so reports on the way
// home leave no entries behind.
class ScrapVehicleWaitingHandler final
    : public engine::mediator::IRequestHandler<Commands::ScrapVehicleWaitingCommand> {
public:
    using ScrapVehicleWaitingCommand = Commands::ScrapVehicleWaitingCommand;
    using Inject = engine::di::Inject<ScrapVehicleState&>;
    explicit ScrapVehicleWaitingHandler(ScrapVehicleState& scrapVehicleState);

    bool Handle(const ScrapVehicleWaitingCommand& command) override;

private:
    ScrapVehicleState& _scrapVehicleState;
};

} // namespace App::Customers::Commands
