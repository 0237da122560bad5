/*
 * Declares the command that buys a forklift level and the handler that carries it out. The command
 * brings the upgrade by reference, and the handler answers with a pointer to that same upgrade or
 * with null. The game types are only forward declared, because they appear here just as
 * references, pointers and template arguments.
 */
#pragma once

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

namespace AppData::Entities {
class ForkLift;
}
namespace AppData::Upgrades {
class EntityUpgrade;
}
namespace App::ServiceArea {
class ServiceAreaState;
}
namespace engine::di {
// The template parameters have to agree with the real definition, or the two declarations
// conflict.
template <class TOut, class... Args>
class Factory;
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

struct UpgradeForkliftCommandFields {
    // The upgrade bought; null when the purchase was refused.
    using Reply = AppData::Upgrades::EntityUpgrade*;
    explicit UpgradeForkliftCommandFields(AppData::Upgrades::EntityUpgrade& upgrade)
        : Upgrade(upgrade) {}
    // Not const, so the handler can pass the upgrade on for changing although the command itself
    // is const; the upgrade must outlive the command.
    AppData::Upgrades::EntityUpgrade& Upgrade;
};

// Buys a level of a forklift's upgrade; the first level puts the forklift into service, later ones
// only make it faster.
class UpgradeForkliftHandler final : public engine::mediator::IRequestHandler<UpgradeForkliftCommandFields> {
public:
    using UpgradeForkliftCommand = UpgradeForkliftCommandFields;
    using ForkLiftFactory =
        engine::di::Factory<AppData::Entities::ForkLift, AppData::Upgrades::EntityUpgrade&>;
    using Inject = engine::di::Inject<engine::mediator::Mediator&, ServiceAreaState&, ForkLiftFactory&,
                                      App::StageState&, Quillaret::Common::IFeatureLogger&>;
    // Takes its dependencies in the same order as the Inject list.
    UpgradeForkliftHandler(engine::mediator::Mediator& mediator, ServiceAreaState& serviceAreaState,
                           ForkLiftFactory& forkliftFactory, App::StageState& stageState,
                           Quillaret::Common::IFeatureLogger& logger)
        : _mediator(mediator)
        , _serviceAreaState(serviceAreaState)
        , _forkliftFactory(forkliftFactory)
        , _stageState(stageState)
        , _logger(logger) {}

    Reply Handle(const UpgradeForkliftCommand& command) override;

private:
    // These five references own nothing, so the objects behind them must outlive the handler.
    engine::mediator::Mediator& _mediator;
    ServiceAreaState& _serviceAreaState;
    ForkLiftFactory& _forkliftFactory;
    App::StageState& _stageState;
    Quillaret::Common::IFeatureLogger& _logger;
};

} // namespace App::ServiceArea::Commands
