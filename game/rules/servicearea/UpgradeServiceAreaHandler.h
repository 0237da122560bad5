/*
 * Declares the command that buys a service-area level and its handler. It needs neither the
 * service-area state nor a factory, since a purchase goes through the stage state's check and the
 * mediator alone.
 */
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

struct UpgradeServiceAreaCommandFields {
    // The upgrade bought; null when the purchase was refused.
    using Reply = AppData::Upgrades::EntityUpgrade*;
    explicit UpgradeServiceAreaCommandFields(AppData::Upgrades::EntityUpgrade& upgrade)
        : Upgrade(upgrade) {}
    // Held by reference, so the pointer in the reply is to the caller's own object, which must
    // outlive the command.
    AppData::Upgrades::EntityUpgrade& Upgrade;
};

// Buys a level of the service-area building; the scene dressing follows the level by itself.
class UpgradeServiceAreaHandler final
    : public engine::mediator::IRequestHandler<UpgradeServiceAreaCommandFields> {
public:
    using UpgradeServiceAreaCommand = UpgradeServiceAreaCommandFields;
    using Inject =
        engine::di::Inject<engine::mediator::Mediator&, App::StageState&, Quillaret::Common::IFeatureLogger&>;
    // Takes its dependencies in the same order as the Inject list.
    UpgradeServiceAreaHandler(engine::mediator::Mediator& mediator, App::StageState& stageState,
                              Quillaret::Common::IFeatureLogger& logger)
        : _mediator(mediator)
        , _stageState(stageState)
        , _logger(logger) {}

    Reply Handle(const UpgradeServiceAreaCommand& command) override;

private:
    // The handler owns none of these three, so they must outlive it.
    engine::mediator::Mediator& _mediator;
    App::StageState& _stageState;
    Quillaret::Common::IFeatureLogger& _logger;
};

} // namespace App::ServiceArea::Commands
