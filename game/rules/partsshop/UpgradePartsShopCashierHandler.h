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

namespace App::PartsShop::Commands {

struct UpgradePartsShopCashierCommandFields {
    // The upgrade levelled: the one bought, or the one whose desk was hired in its place; null when the
    // purchase was refused.
    using Reply = AppData::Upgrades::EntityUpgrade*;
    explicit UpgradePartsShopCashierCommandFields(AppData::Upgrades::EntityUpgrade& upgrade)
        : Upgrade(upgrade) {}
    AppData::Upgrades::EntityUpgrade& Upgrade;
};

// Buys a level of a parts-department desk; the first level hires the desk.
class UpgradePartsShopCashierHandler final
    : public engine::mediator::IRequestHandler<UpgradePartsShopCashierCommandFields> {
public:
    using UpgradePartsShopCashierCommand = UpgradePartsShopCashierCommandFields;
    using Inject =
        engine::di::Inject<engine::mediator::Mediator&, App::StageState&, Quillaret::Common::IFeatureLogger&>;
    UpgradePartsShopCashierHandler(engine::mediator::Mediator& mediator, App::StageState& stageState,
                                   Quillaret::Common::IFeatureLogger& logger)
        : _mediator(mediator)
        , _stageState(stageState)
        , _logger(logger) {}

    Reply Handle(const UpgradePartsShopCashierCommand& command) override;

private:
    engine::mediator::Mediator& _mediator;
    App::StageState& _stageState;
    Quillaret::Common::IFeatureLogger& _logger;
};

} // namespace App::PartsShop::Commands
