#pragma once

#include "game/model/places/Tool.h"

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

namespace App {
class GameState;
}
namespace App::ToolRental {
class ToolRentalState;
}
namespace Blueprint::Stage1 {
class IStageBP;
}
namespace engine::random {
class IRandom;
}
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App::ToolRental::Commands {

struct RefreshToolShopCommandFields {
    // False when the stage has no tools to offer.
    using Reply = bool;
};

// Replaces the tool shop's offer with a fresh draw of the stage's tools; a tool may be drawn more
// than once, each draw a tool of its own.
class RefreshToolShopHandler final : public engine::mediator::IRequestHandler<RefreshToolShopCommandFields> {
public:
    using RefreshToolShopCommand = RefreshToolShopCommandFields;
    using Inject =
        engine::di::Inject<App::GameState&, AppData::Entities::Tool::Factory&, Blueprint::Stage1::IStageBP&,
                           engine::random::IRandom&, Quillaret::Common::IFeatureLogger&>;
    RefreshToolShopHandler(App::GameState& gameState, AppData::Entities::Tool::Factory& toolFactory,
                           Blueprint::Stage1::IStageBP& stageBP, engine::random::IRandom& random,
                           Quillaret::Common::IFeatureLogger& logger);

    bool Handle(const RefreshToolShopCommand& command) override;

private:
    ToolRentalState& _toolRentalState;
    AppData::Entities::Tool::Factory& _toolFactory;
    Blueprint::Stage1::IStageBP& _stageBP;
    engine::random::IRandom& _random;
    Quillaret::Common::IFeatureLogger& _logger;
};

} // namespace App::ToolRental::Commands
