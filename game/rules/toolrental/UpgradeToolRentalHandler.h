#pragma once

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

namespace AppData::Upgrades {
class EntityUpgrade;
}
namespace App {
class StageState;
}
namespace engine::mediator {
class Mediator;
}
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App::ToolRental::Commands {

struct UpgradeToolRentalCommandFields {
    // The upgrade bought; null when the purchase was refused.
    using Reply = AppData::Upgrades::EntityUpgrade*;
    explicit UpgradeToolRentalCommandFields(AppData::Upgrades::EntityUpgrade& upgrade)
        : Upgrade(upgrade) {}
    AppData::Upgrades::EntityUpgrade& Upgrade;
};

// Buys a level of the tool rental; the first level opens it with its first desk, whose upgrade gets
// level 1 free.
class UpgradeToolRentalHandler final
    : public engine::mediator::IRequestHandler<UpgradeToolRentalCommandFields> {
public:
    using UpgradeToolRentalCommand = UpgradeToolRentalCommandFields;
    using Inject =
        engine::di::Inject<engine::mediator::Mediator&, App::StageState&, Quillaret::Common::IFeatureLogger&>;
    UpgradeToolRentalHandler(engine::mediator::Mediator& mediator, App::StageState& stageState,
                             Quillaret::Common::IFeatureLogger& logger)
        : _mediator(mediator)
        , _stageState(stageState)
        , _logger(logger) {}

    Reply Handle(const UpgradeToolRentalCommand& command) override;

private:
    engine::mediator::Mediator& _mediator;
    App::StageState& _stageState;
    Quillaret::Common::IFeatureLogger& _logger;
};

} // namespace App::ToolRental::Commands
