/*
 * Declares the command that buys a tow truck level and the handler behind it. The upgrade travels
 * in by reference and comes back as a pointer to the same object, or as null. Forward declarations
 * are enough here, because the game types are used just as references, pointers and template
 * arguments; the source file includes the definitions it needs.
 */
#pragma once

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

namespace AppData::Entities {
class TowTruck;
}
namespace AppData::Upgrades {
class EntityUpgrade;
}
namespace App::ServiceArea {
class ServiceAreaState;
}
namespace engine::di {
// Has to agree with the template parameters of the real definition, or the two declarations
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

struct UpgradeTowTruckCommandFields {
    // The upgrade bought; null when the purchase was refused.
    using Reply = AppData::Upgrades::EntityUpgrade*;
    explicit UpgradeTowTruckCommandFields(AppData::Upgrades::EntityUpgrade& upgrade)
        : Upgrade(upgrade) {}
    // The command only borrows the upgrade, which must outlive it; a const command still gives
    // non-const access to it.
    AppData::Upgrades::EntityUpgrade& Upgrade;
};

// Buys a level of a tow truck's upgrade; the first level puts the truck into service, later ones
// only make it faster.
class UpgradeTowTruckHandler final : public engine::mediator::IRequestHandler<UpgradeTowTruckCommandFields> {
public:
    using UpgradeTowTruckCommand = UpgradeTowTruckCommandFields;
    using TowTruckFactory =
        engine::di::Factory<AppData::Entities::TowTruck, AppData::Upgrades::EntityUpgrade&>;
    using Inject = engine::di::Inject<engine::mediator::Mediator&, ServiceAreaState&, TowTruckFactory&,
                                      App::StageState&, Quillaret::Common::IFeatureLogger&>;
    // Takes its dependencies in the same order as the Inject list.
    UpgradeTowTruckHandler(engine::mediator::Mediator& mediator, ServiceAreaState& serviceAreaState,
                           TowTruckFactory& towTruckFactory, App::StageState& stageState,
                           Quillaret::Common::IFeatureLogger& logger)
        : _mediator(mediator)
        , _serviceAreaState(serviceAreaState)
        , _towTruckFactory(towTruckFactory)
        , _stageState(stageState)
        , _logger(logger) {}

    Reply Handle(const UpgradeTowTruckCommand& command) override;

private:
    // Borrowed, as are the four members below, so the objects must outlive the handler.
    engine::mediator::Mediator& _mediator;
    ServiceAreaState& _serviceAreaState;
    TowTruckFactory& _towTruckFactory;
    App::StageState& _stageState;
    Quillaret::Common::IFeatureLogger& _logger;
};

} // namespace App::ServiceArea::Commands
