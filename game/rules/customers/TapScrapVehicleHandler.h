#pragma once

#include "game/model/jobs/IJobSources.h"
#include "game/model/places/IScrapVehicleView.h"

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

namespace App {
class GameSubjects;
class IEntityNotifications;
class StageState;
} // namespace App
namespace App::Customers {
class ScrapVehicleState;
}
namespace App::Junkyard {
class JunkyardState;
}
namespace engine::mediator {
class Mediator;
}

namespace App::Customers::Commands {

struct TapScrapVehicleCommand {
    using Reply = bool;
    explicit TapScrapVehicleCommand(AppData::Entities::IScrapVehicleView* scrapVehicle = nullptr)
        : ScrapVehicle(scrapVehicle) {}
    // The camera's touch handling reuses one command and sets the tapped truck before each send.
    AppData::Entities::IScrapVehicleView* ScrapVehicle;
};

// The player taps a scrap truck: the pile is paid out and loaded, and the truck drives off. A truck
// collects once, and only while it waits at the pickup; any other tap is refused (false) and
// changes nothing.
class TapScrapVehicleHandler final
    : public engine::mediator::IRequestHandler<Commands::TapScrapVehicleCommand> {
public:
    using TapScrapVehicleCommand = Commands::TapScrapVehicleCommand;
    // Shown above the truck, in seconds.
    static constexpr float NotificationSeconds = 4.0f;

    using Inject =
        engine::di::Inject<engine::mediator::Mediator&, GameSubjects&, Junkyard::JunkyardState&, StageState&,
                           AppData::Entities::IScrapCubeViews&, IEntityNotifications&, ScrapVehicleState&>;
    TapScrapVehicleHandler(engine::mediator::Mediator& mediator, GameSubjects& gameSubjects,
                           Junkyard::JunkyardState& junkyardState, StageState& stageState,
                           AppData::Entities::IScrapCubeViews& scrapCubePool,
                           IEntityNotifications& notifications, ScrapVehicleState& scrapVehicleState);

    bool Handle(const TapScrapVehicleCommand& command) override;

private:
    engine::mediator::Mediator& _mediator;
    GameSubjects& _gameSubjects;
    Junkyard::JunkyardState& _junkyardState;
    StageState& _stageState;
    AppData::Entities::IScrapCubeViews& _scrapCubePool;
    IEntityNotifications& _notifications;
    ScrapVehicleState& _scrapVehicleState;
};

} // namespace App::Customers::Commands
