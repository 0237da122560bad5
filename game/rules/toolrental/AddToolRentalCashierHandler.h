#pragma once

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

namespace AppData::Configs {
class ToolRentalConfig;
}
namespace AppData::Upgrades {
class EntityUpgrade;
}
namespace App::ToolRental {
class ToolRentalState;
}
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App::ToolRental::Commands {

struct AddToolRentalCashierCommandFields {
    // The upgrade whose desk was put into service (the one given, or the first desk upgrade not yet
    // bought when the given one has no free desk); null when no desk could be hired.
    using Reply = AppData::Upgrades::EntityUpgrade*;
    // Null hires the desk of the first desk upgrade not yet bought.
    explicit AddToolRentalCashierCommandFields(AppData::Upgrades::EntityUpgrade* upgrade)
        : Upgrade(upgrade) {}
    AppData::Upgrades::EntityUpgrade* Upgrade;
};

// Puts a free tool rental desk into service; the rental's manager puts its cashier on the scene.
class AddToolRentalCashierHandler final
    : public engine::mediator::IRequestHandler<AddToolRentalCashierCommandFields> {
public:
    using AddToolRentalCashierCommand = AddToolRentalCashierCommandFields;
    using Inject = engine::di::Inject<ToolRentalState&, AppData::Configs::ToolRentalConfig&,
                                      Quillaret::Common::IFeatureLogger&>;
    AddToolRentalCashierHandler(ToolRentalState& toolRentalState, AppData::Configs::ToolRentalConfig& config,
                                Quillaret::Common::IFeatureLogger& logger)
        : _toolRentalState(toolRentalState)
        , _config(config)
        , _logger(logger) {}

    Reply Handle(const AddToolRentalCashierCommand& command) override;

private:
    ToolRentalState& _toolRentalState;
    AppData::Configs::ToolRentalConfig& _config;
    Quillaret::Common::IFeatureLogger& _logger;
};

} // namespace App::ToolRental::Commands
