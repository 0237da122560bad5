/*
 * Pairs the request to take a scrap truck out of the scene with its handler, which leaves the work
 * to ScrapVehicleState.
 */
#pragma once

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

namespace AppData::Entities {
class IScrapVehicleView;
}
namespace App::Customers {
class ScrapVehicleState;
}

namespace App::Customers::Commands {

struct DeleteScrapVehicleCommand {
    using Reply = bool;
    explicit DeleteScrapVehicleCommand(AppData::Entities::IScrapVehicleView* scrapVehicle)
        : ScrapVehicle(scrapVehicle) {}
    // Not owned; the const fixes the pointer, not the view. A listed truck is back in its pool
    // once the request is handled, so the sender must let go of its pointer too.
    AppData::Entities::IScrapVehicleView* const ScrapVehicle;
};

// A scrap truck that is home again leaves the scene; one that is not listed changes nothing.
class DeleteScrapVehicleHandler final
    : public engine::mediator::IRequestHandler<Commands::DeleteScrapVehicleCommand> {
public:
    using DeleteScrapVehicleCommand = Commands::DeleteScrapVehicleCommand;
    using Inject = engine::di::Inject<ScrapVehicleState&>;
    explicit DeleteScrapVehicleHandler(ScrapVehicleState& scrapVehicleState);

    bool Handle(const DeleteScrapVehicleCommand& command) override;

private:
    ScrapVehicleState& _scrapVehicleState;
};

} // namespace App::Customers::Commands
