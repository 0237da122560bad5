/*
 * Declares the request to occupy one given parking spot and the handler that answers it through
 * the yard's free lists.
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

// The sender chooses the spot; the handler does not search for another one if it is taken.
struct TakeParkingSpotCommand {
    using Reply = bool;
    explicit TakeParkingSpotCommand(std::shared_ptr<AppData::Entities::ParkingSpot> parkingSpot)
        : ParkingSpot(std::move(parkingSpot)) {}
    // Shared ownership keeps the spot alive for as long as the command exists.
    const std::shared_ptr<AppData::Entities::ParkingSpot> ParkingSpot;
};

// A customer's car takes a free spot of its lot; false when the spot is not free.
class TakeParkingSpotHandler final
    : public engine::mediator::IRequestHandler<Commands::TakeParkingSpotCommand> {
public:
    using TakeParkingSpotCommand = Commands::TakeParkingSpotCommand;
    using Inject = engine::di::Inject<Quillaret::Common::IFeatureLogger&, JunkyardState&>;
    TakeParkingSpotHandler(Quillaret::Common::IFeatureLogger& logger, JunkyardState& junkyardState);

    // Throws std::out_of_range when the spot's type belongs to no lot.
    bool Handle(const TakeParkingSpotCommand& command) override;

private:
    // Both references are borrowed and must outlive the handler.
    Quillaret::Common::IFeatureLogger& _logger;
    JunkyardState& _junkyardState;
};

} // namespace App::Junkyard::Commands
