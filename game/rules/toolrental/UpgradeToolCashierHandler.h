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

struct UpgradeToolCashierCommandFields {
    // The upgrade levelled: the one bought, or the one whose desk was hired in its place; null when
    // the purchase was refused.
    using Reply = AppData::Upgrades::EntityUpgrade*;
    explicit UpgradeToolCashierCommandFields(AppData::Upgrades::EntityUpgrade& upgrade)
        : Upgrade(upgrade) {}
    AppData::Upgrades::EntityUpgrade& Upgrade;
};

// Buys a level of a tool rental desk; the first level puts the desk into service.
class UpgradeToolCashierHandler final
    : public engine::mediator::IRequestHandler<UpgradeToolCashierCommandFields> {
public:
    using UpgradeToolCashierCommand = UpgradeToolCashierCommandFields;
    using Inject =
        engine::di::Inject<engine::mediator::Mediator&, App::StageState&, Quillaret::Common::IFeatureLogger&>;
    UpgradeToolCashierHandler(engine::mediator::Mediator& mediator, App::StageState& stageState,
                              Quillaret::Common::IFeatureLogger& logger)
        : _mediator(mediator)
        , _stageState(stageState)
        , _logger(logger) {}

    Reply Handle(const UpgradeToolCashierCommand& command) override;

private:
    engine::mediator::Mediator& _mediator;
    App::StageState& _stageState;
    Quillaret::Common::IFeatureLogger& _logger;
};

} // namespace App::ToolRental::Commands
