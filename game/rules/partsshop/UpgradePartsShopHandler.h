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

struct UpgradePartsShopCommandFields {
    // The department upgrade when its level was bought; null when the purchase was refused.
    using Reply = AppData::Upgrades::EntityUpgrade*;
    explicit UpgradePartsShopCommandFields(AppData::Upgrades::EntityUpgrade& upgrade)
        : Upgrade(upgrade) {}
    AppData::Upgrades::EntityUpgrade& Upgrade;
};

// Buys a level of the parts department. Opening it (the first level) also hires its first desk, whose
// upgrade gets its first level free.
class UpgradePartsShopHandler final
    : public engine::mediator::IRequestHandler<UpgradePartsShopCommandFields> {
public:
    using UpgradePartsShopCommand = UpgradePartsShopCommandFields;
    using Inject =
        engine::di::Inject<engine::mediator::Mediator&, App::StageState&, Quillaret::Common::IFeatureLogger&>;
    UpgradePartsShopHandler(engine::mediator::Mediator& mediator, App::StageState& stageState,
                            Quillaret::Common::IFeatureLogger& logger)
        : _mediator(mediator)
        , _stageState(stageState)
        , _logger(logger) {}

    Reply Handle(const UpgradePartsShopCommand& command) override;

private:
    engine::mediator::Mediator& _mediator;
    App::StageState& _stageState;
    Quillaret::Common::IFeatureLogger& _logger;
};

} // namespace App::PartsShop::Commands
