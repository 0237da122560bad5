/*
 * Declares the request to throw a stored part away and the handler that carries it out. The
 * command carries the part, the mediator brings it to Handle, and the bool reply tells the sender
 * whether the storage gave the part up.
 */
#pragma once

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

#include <memory>
#include <utility>

namespace AppData::Entities {
class VehiclePart;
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

struct ScrapPartCommandFields {
    // True when the part was in storage and has been thrown away.
    using Reply = bool;
    explicit ScrapPartCommandFields(std::shared_ptr<AppData::Entities::VehiclePart> part)
        : Part(std::move(part)) {}
    // Shared ownership keeps the part alive for as long as the command exists, even after the
    // storage has let go of it.
    const std::shared_ptr<AppData::Entities::VehiclePart> Part;
};

// The player throws a stored part away to make room; nothing is paid.
class ScrapPartHandler final : public engine::mediator::IRequestHandler<ScrapPartCommandFields> {
public:
    using ScrapPartCommand = ScrapPartCommandFields;
    using Inject =
        engine::di::Inject<engine::mediator::Mediator&, PartsShopState&, Quillaret::Common::IFeatureLogger&>;
    ScrapPartHandler(engine::mediator::Mediator& mediator, PartsShopState& partsShopState,
                     Quillaret::Common::IFeatureLogger& logger)
        : _mediator(mediator)
        , _partsShopState(partsShopState)
        , _logger(logger) {}

    bool Handle(const ScrapPartCommand& command) override;

private:
    // The handler owns none of these three; they must outlive it.
    engine::mediator::Mediator& _mediator;
    PartsShopState& _partsShopState;
    Quillaret::Common::IFeatureLogger& _logger;
};

} // namespace App::PartsShop::Commands
