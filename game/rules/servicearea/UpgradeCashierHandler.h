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

namespace App::ServiceArea::Commands {

struct UpgradeCashierCommandFields {
    // The upgrade levelled: the one bought, or the one whose desk was hired in its place; null when
    // the purchase was refused.
    using Reply = AppData::Upgrades::EntityUpgrade*;
    explicit UpgradeCashierCommandFields(AppData::Upgrades::EntityUpgrade& upgrade)
        : Upgrade(upgrade) {}
    AppData::Upgrades::EntityUpgrade& Upgrade;
};

// Buys a level of a checkout desk; the first level hires the desk.
class UpgradeCashierHandler final : public engine::mediator::IRequestHandler<UpgradeCashierCommandFields> {
public:
    using UpgradeCashierCommand = UpgradeCashierCommandFields;
    using Inject =
        engine::di::Inject<engine::mediator::Mediator&, App::StageState&, Quillaret::Common::IFeatureLogger&>;
    UpgradeCashierHandler(engine::mediator::Mediator& mediator, App::StageState& stageState,
                          Quillaret::Common::IFeatureLogger& logger)
        : _mediator(mediator)
        , _stageState(stageState)
        , _logger(logger) {}

    Reply Handle(const UpgradeCashierCommand& command) override;

private:
    engine::mediator::Mediator& _mediator;
    App::StageState& _stageState;
    Quillaret::Common::IFeatureLogger& _logger;
};

} // namespace App::ServiceArea::Commands
