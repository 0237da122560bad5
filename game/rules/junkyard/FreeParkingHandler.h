/*
 * Carries a parking spot to the handler that lists it as free again, in the list chosen by the
 * spot's type.
 */
#pragma once

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

#include <memory>
#include <utility>

namespace AppData::Entities {
class ParkingSpot;
}
namespace App::Junkyard {
class JunkyardState;
}
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App::Junkyard::Commands {

struct FreeParkingCommand {
    using Reply = bool;
    explicit FreeParkingCommand(std::shared_ptr<AppData::Entities::ParkingSpot> parkingSpot)
        : ParkingSpot(std::move(parkingSpot)) {}
    // Shared ownership, as the free list keeps this same object after the command is gone.
    const std::shared_ptr<AppData::Entities::ParkingSpot> ParkingSpot;
};

// A customer's car has left its spot; false when the spot was free already.
class FreeParkingHandler final : public engine::mediator::IRequestHandler<Commands::FreeParkingCommand> {
public:
    using FreeParkingCommand = Commands::FreeParkingCommand;
    using Inject = engine::di::Inject<Quillaret::Common::IFeatureLogger&, JunkyardState&>;
    FreeParkingHandler(Quillaret::Common::IFeatureLogger& logger, JunkyardState& junkyardState);

    // True only when the spot was added. A null spot also gives false, but without a warning.
    bool Handle(const FreeParkingCommand& command) override;

private:
    // Both references are borrowed, so the logger and the state must outlive the handler.
    Quillaret::Common::IFeatureLogger& _logger;
    JunkyardState& _junkyardState;
};

} // namespace App::Junkyard::Commands
