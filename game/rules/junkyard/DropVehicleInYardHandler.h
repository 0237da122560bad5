#pragma once

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

#include <memory>
#include <utility>

namespace AppData::Entities {
class IYardSpotView;
class JunkVehicle;
} // namespace AppData::Entities
namespace App {
class YardSpotComponent;
}
namespace App::BarnFind {
class BarnFindState;
}
namespace App::Junkyard {
class JunkyardState;
}
namespace App::Marketplace {
class MarketplaceState;
}
namespace engine::rx {
class MessageBus;
}
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App::Junkyard::Commands {

struct DropVehicleInYardCommand {
    using Reply = bool;
    // `reservedBy` is the spot a forklift job reserved for this drop, if any: a reserved spot takes
    // only the vehicle of the job that reserved it.
    DropVehicleInYardCommand(YardSpotComponent& yardSpot,
                             std::shared_ptr<AppData::Entities::JunkVehicle> junkVehicle,
                             const AppData::Entities::IYardSpotView* reservedBy = nullptr)
        : JunkVehicle(std::move(junkVehicle))
        , YardSpot(yardSpot)
        , ReservedSpot(reservedBy) {}
    const std::shared_ptr<AppData::Entities::JunkVehicle> JunkVehicle;
    YardSpotComponent& YardSpot;
    const AppData::Entities::IYardSpotView* const ReservedSpot;
};

// Parks a vehicle in a yard spot: the spot holds it, the yard lists it, a delivered vehicle stops
// waiting and a barn find counts as accepted. Only an empty spot that is free, or reserved for this
// drop, takes a vehicle, so two vehicles never share a spot.
class DropVehicleInYardHandler final
    : public engine::mediator::IRequestHandler<Commands::DropVehicleInYardCommand> {
public:
    using DropVehicleInYardCommand = Commands::DropVehicleInYardCommand;
    using Inject =
        engine::di::Inject<Quillaret::Common::IFeatureLogger&, JunkyardState&, Marketplace::MarketplaceState&,
                           BarnFind::BarnFindState&, engine::rx::MessageBus&>;
    DropVehicleInYardHandler(Quillaret::Common::IFeatureLogger& logger, JunkyardState& junkyardState,
                             Marketplace::MarketplaceState& marketplaceState,
                             BarnFind::BarnFindState& barnFindState, engine::rx::MessageBus& messageBus);

    bool Handle(const DropVehicleInYardCommand& command) override;

private:
    Quillaret::Common::IFeatureLogger& _logger;
    JunkyardState& _junkyardState;
    Marketplace::MarketplaceState& _marketplaceState;
    BarnFind::BarnFindState& _barnFindState;
    engine::rx::MessageBus& _messageBus;
};

} // namespace App::Junkyard::Commands
