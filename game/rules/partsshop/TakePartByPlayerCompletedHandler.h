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
namespace App::PartsShop {
class PartsShopState;
}
namespace engine::mediator {
class Mediator;
}
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App::PartsShop::Commands {

struct TakePartByPlayerCompletedCommandFields {
    // The part, now in storage; null when its vehicle is not in the yard or no longer has it.
    using Reply = std::shared_ptr<AppData::Entities::VehiclePart>;
    explicit TakePartByPlayerCompletedCommandFields(std::shared_ptr<AppData::Entities::VehiclePart> part)
        : Part(std::move(part)) {}
    const std::shared_ptr<AppData::Entities::VehiclePart> Part;
};

// A part has been taken off its yard vehicle: it leaves the vehicle and the picking queue for the
// storage, and a vehicle left without parts goes to the forklifts for the crusher.
class TakePartByPlayerCompletedHandler final
    : public engine::mediator::IRequestHandler<TakePartByPlayerCompletedCommandFields> {
public:
    using TakePartByPlayerCompletedCommand = TakePartByPlayerCompletedCommandFields;
    using ScrapVehicleJobFactory = AppData::Entities::ForkLiftScrapVehicleJob::Factory;
    using Inject = engine::di::Inject<Quillaret::Common::IFeatureLogger&, engine::mediator::Mediator&,
                                      Junkyard::JunkyardState&, PartsShopState&, ScrapVehicleJobFactory&>;
    TakePartByPlayerCompletedHandler(Quillaret::Common::IFeatureLogger& logger,
                                     engine::mediator::Mediator& mediator,
                                     Junkyard::JunkyardState& junkyardState, PartsShopState& partsShopState,
                                     ScrapVehicleJobFactory& scrapJobFactory)
        : _logger(logger)
        , _mediator(mediator)
        , _junkyardState(junkyardState)
        , _partsShopState(partsShopState)
        , _scrapJobFactory(scrapJobFactory) {}

    Reply Handle(const TakePartByPlayerCompletedCommand& command) override;

private:
    Quillaret::Common::IFeatureLogger& _logger;
    engine::mediator::Mediator& _mediator;
    Junkyard::JunkyardState& _junkyardState;
    PartsShopState& _partsShopState;
    ScrapVehicleJobFactory& _scrapJobFactory;
};

} // namespace App::PartsShop::Commands
