#pragma once

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

namespace AppData::Configs {
class ServiceAreaConfig;
}
namespace AppData::Upgrades {
class EntityUpgrade;
}
namespace App::ServiceArea {
class ServiceAreaState;
}
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App::ServiceArea::Commands {

struct AddCrusherCommandFields {
    // The crusher upgrade put at its first level; null when no crusher could be added.
    using Reply = AppData::Upgrades::EntityUpgrade*;
};

// Puts the next scene crusher into service at its first level, without a purchase.
class AddCrusherHandler final : public engine::mediator::IRequestHandler<AddCrusherCommandFields> {
public:
    using AddCrusherCommand = AddCrusherCommandFields;
    using Inject = engine::di::Inject<Quillaret::Common::IFeatureLogger&, ServiceAreaState&,
                                      AppData::Configs::ServiceAreaConfig&>;
    AddCrusherHandler(Quillaret::Common::IFeatureLogger& logger, ServiceAreaState& serviceAreaState,
                      AppData::Configs::ServiceAreaConfig& serviceAreaConfig)
        : _logger(logger)
        , _serviceAreaState(serviceAreaState)
        , _serviceAreaConfig(serviceAreaConfig) {}

    Reply Handle(const AddCrusherCommand& command) override;

private:
    Quillaret::Common::IFeatureLogger& _logger;
    ServiceAreaState& _serviceAreaState;
    AppData::Configs::ServiceAreaConfig& _serviceAreaConfig;
};

} // namespace App::ServiceArea::Commands
