#pragma once

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

#include <memory>
#include <utility>

namespace AppData::Entities {
class VehiclePart;
}
namespace App {
class GameState;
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

struct BuyPartCommandFields {
    // True when the part was in storage and has been sold.
    using Reply = bool;
    explicit BuyPartCommandFields(std::shared_ptr<AppData::Entities::VehiclePart> part)
        : Part(std::move(part)) {}
    const std::shared_ptr<AppData::Entities::VehiclePart> Part;
};

// A department customer buys a stored part: its value goes to the stage's money and the department's
// income. A part that is not in storage is not sold and nothing is paid.
class BuyPartHandler final : public engine::mediator::IRequestHandler<BuyPartCommandFields> {
public:
    using BuyPartCommand = BuyPartCommandFields;
    using Inject = engine::di::Inject<engine::mediator::Mediator&, App::GameState&, PartsShopState&,
                                      Quillaret::Common::IFeatureLogger&>;
    BuyPartHandler(engine::mediator::Mediator& mediator, App::GameState& gameState,
                   PartsShopState& partsShopState, Quillaret::Common::IFeatureLogger& logger)
        : _mediator(mediator)
        , _gameState(gameState)
        , _partsShopState(partsShopState)
        , _logger(logger) {}

    bool Handle(const BuyPartCommand& command) override;

private:
    engine::mediator::Mediator& _mediator;
    App::GameState& _gameState;
    PartsShopState& _partsShopState;
    Quillaret::Common::IFeatureLogger& _logger;
};

} // namespace App::PartsShop::Commands
