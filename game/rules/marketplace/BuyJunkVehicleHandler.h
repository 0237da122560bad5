#pragma once

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

#include <memory>
#include <utility>

namespace App {
class GameState;
}
namespace AppData::Entities {
class JunkVehicle;
}
namespace engine::mediator {
class Mediator;
}
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App::Marketplace::Commands {

struct BuyJunkVehicleCommand {
    // The vehicle bought, or null when the purchase was refused.
    using Reply = std::shared_ptr<AppData::Entities::JunkVehicle>;
    explicit BuyJunkVehicleCommand(std::shared_ptr<AppData::Entities::JunkVehicle> junkVehicle)
        : JunkVehicle(std::move(junkVehicle)) {}
    const std::shared_ptr<AppData::Entities::JunkVehicle> JunkVehicle;
};

// Buys a listed offer: off the offers, onto the pickup queue, its cost off the money. An offer that is
// gone (a double tap, or the bot and the player at once) or that the money does not cover is refused,
// so no vehicle is ever fetched or paid for twice.
class BuyJunkVehicleHandler final
    : public engine::mediator::IRequestHandler<Commands::BuyJunkVehicleCommand> {
public:
    using BuyJunkVehicleCommand = Commands::BuyJunkVehicleCommand;
    using Inject =
        engine::di::Inject<Quillaret::Common::IFeatureLogger&, engine::mediator::Mediator&, GameState&>;
    BuyJunkVehicleHandler(Quillaret::Common::IFeatureLogger& logger, engine::mediator::Mediator& mediator,
                          GameState& gameState);

    std::shared_ptr<AppData::Entities::JunkVehicle> Handle(const BuyJunkVehicleCommand& command) override;

private:
    Quillaret::Common::IFeatureLogger& _logger;
    engine::mediator::Mediator& _mediator;
    GameState& _gameState;
};

} // namespace App::Marketplace::Commands
