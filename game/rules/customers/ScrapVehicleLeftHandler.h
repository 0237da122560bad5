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

struct ScrapVehicleLeftCommand {
    using Reply = bool;
    explicit ScrapVehicleLeftCommand(App::ScrapVehicleBehavior* scrapVehicleBehavior)
        : ScrapVehicleBehavior(scrapVehicleBehavior) {}
    App::ScrapVehicleBehavior* const ScrapVehicleBehavior;
};

// A scrap truck drives off from the pickup; one that was not waiting changes nothing.
class ScrapVehicleLeftHandler final
    : public engine::mediator::IRequestHandler<Commands::ScrapVehicleLeftCommand> {
public:
    using ScrapVehicleLeftCommand = Commands::ScrapVehicleLeftCommand;
    using Inject = engine::di::Inject<ScrapVehicleState&>;
    explicit ScrapVehicleLeftHandler(ScrapVehicleState& scrapVehicleState);

    bool Handle(const ScrapVehicleLeftCommand& command) override;

private:
    ScrapVehicleState& _scrapVehicleState;
};

} // namespace App::Customers::Commands
