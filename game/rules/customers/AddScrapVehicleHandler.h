/*
 * Declares the request that calls a scrap truck and the handler that serves it through
 * ScrapVehicleState.
 */
#pragma once

#include "game/model/places/ScrapVehicle.h"

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

namespace AppData::Entities {
class IScrapVehicleView;
}
namespace App::Customers {
class ScrapVehicleState;
}

namespace App::Customers::Commands {

// The reply is borrowed: the view goes back to its pool when the truck is deleted or the stage is
// left, so the pointer must not be used after that.
struct AddScrapVehicleCommand {
    using Reply = AppData::Entities::IScrapVehicleView*;
    explicit AddScrapVehicleCommand(AppData::Entities::ScrapVehicle offer)
        : Offer(offer) {}
    // The command's own copy of the load record, fixed once the request is made.
    const AppData::Entities::ScrapVehicle Offer;
};

// Calls a scrap truck for the pile: its view joins the scene and drives to the pickup.
class AddScrapVehicleHandler final
    : public engine::mediator::IRequestHandler<Commands::AddScrapVehicleCommand> {
public:
    using AddScrapVehicleCommand = Commands::AddScrapVehicleCommand;
    using Inject = engine::di::Inject<ScrapVehicleState&>;
    explicit AddScrapVehicleHandler(ScrapVehicleState& scrapVehicleState);

    AppData::Entities::IScrapVehicleView* Handle(const AddScrapVehicleCommand& command) override;

private:
    ScrapVehicleState& _scrapVehicleState;
};

} // namespace App::Customers::Commands
