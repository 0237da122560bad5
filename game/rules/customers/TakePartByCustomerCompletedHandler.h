#pragma once

#include "game/model/jobs/ForkLiftJobs.h"

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

#include <memory>
#include <utility>

namespace AppData::Entities {
class VehiclePart;
}
namespace App::Junkyard {
class JunkyardState;
}
namespace engine::mediator {
class Mediator;
}
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App::Customers::Commands {

struct TakePartByCustomerCompletedCommand {
    using Reply = std::shared_ptr<AppData::Entities::VehiclePart>;
    explicit TakePartByCustomerCompletedCommand(std::shared_ptr<AppData::Entities::VehiclePart> part)
        : Part(std::move(part)) {}
    const std::shared_ptr<AppData::Entities::VehiclePart> Part;
};

// A customer has taken a part off a yard vehicle. The part is paid for later at a checkout; the
// vehicle's last part sends it to the crusher. Null (logged) when the vehicle is not in the yard.
class TakePartByCustomerCompletedHandler final
    : public engine::mediator::IRequestHandler<Commands::TakePartByCustomerCompletedCommand> {
public:
    using TakePartByCustomerCompletedCommand = Commands::TakePartByCustomerCompletedCommand;
    using Inject =
        engine::di::Inject<Quillaret::Common::IFeatureLogger&, engine::mediator::Mediator&,
                           Junkyard::JunkyardState&, AppData::Entities::ForkLiftScrapVehicleJob::Factory&>;
    TakePartByCustomerCompletedHandler(
        Quillaret::Common::IFeatureLogger& logger, engine::mediator::Mediator& mediator,
        Junkyard::JunkyardState& junkyardState,
        AppData::Entities::ForkLiftScrapVehicleJob::Factory& scrapVehicleJobFactory);

    std::shared_ptr<AppData::Entities::VehiclePart>
    Handle(const TakePartByCustomerCompletedCommand& command) override;

private:
    Quillaret::Common::IFeatureLogger& _logger;
    engine::mediator::Mediator& _mediator;
    Junkyard::JunkyardState& _junkyardState;
    AppData::Entities::ForkLiftScrapVehicleJob::Factory& _scrapVehicleJobFactory;
};

} // namespace App::Customers::Commands
