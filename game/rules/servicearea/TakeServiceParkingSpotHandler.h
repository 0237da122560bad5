#pragma once

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

namespace App {
class ServiceAreaParkingComponent;
}
namespace App::ServiceArea {
class ServiceAreaState;
}
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App::ServiceArea::Commands {

struct TakeServiceParkingSpotCommandFields {
    // The home spot taken, for the rest of the stage; null when every spot is taken.
    using Reply = App::ServiceAreaParkingComponent*;
};

// Gives a tow truck or forklift its home spot in the service area: the first one still empty.
class TakeServiceParkingSpotHandler final
    : public engine::mediator::IRequestHandler<TakeServiceParkingSpotCommandFields> {
public:
    using TakeServiceParkingSpotCommand = TakeServiceParkingSpotCommandFields;
    using Inject = engine::di::Inject<Quillaret::Common::IFeatureLogger&, ServiceAreaState&>;
    TakeServiceParkingSpotHandler(Quillaret::Common::IFeatureLogger& logger,
                                  ServiceAreaState& serviceAreaState)
        : _logger(logger)
        , _serviceAreaState(serviceAreaState) {}

    Reply Handle(const TakeServiceParkingSpotCommand& command) override;

private:
    Quillaret::Common::IFeatureLogger& _logger;
    ServiceAreaState& _serviceAreaState;
};

} // namespace App::ServiceArea::Commands
