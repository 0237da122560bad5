#pragma once

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

namespace AppData::Configs {
class CheckoutConfig;
}
namespace AppData::Upgrades {
class EntityUpgrade;
}
namespace App::Junkyard {
class JunkyardState;
}
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App::ServiceArea::Commands {

struct AddCheckoutCashierCommandFields {
    // The upgrade whose desk was hired (the one given, or the first desk upgrade not yet bought when
    // the given one has no free desk); null when no desk could be hired.
    using Reply = AppData::Upgrades::EntityUpgrade*;
    explicit AddCheckoutCashierCommandFields(AppData::Upgrades::EntityUpgrade& upgrade)
        : Upgrade(upgrade) {}
    AppData::Upgrades::EntityUpgrade& Upgrade;
};

// Puts a free checkout desk into service; the junkyard manager spawns its cashier when it joins.
class AddCheckoutCashierHandler final
    : public engine::mediator::IRequestHandler<AddCheckoutCashierCommandFields> {
public:
    using AddCheckoutCashierCommand = AddCheckoutCashierCommandFields;
    using Inject = engine::di::Inject<Junkyard::JunkyardState&, AppData::Configs::CheckoutConfig&,
                                      Quillaret::Common::IFeatureLogger&>;
    AddCheckoutCashierHandler(Junkyard::JunkyardState& junkyardState,
                              AppData::Configs::CheckoutConfig& checkoutConfig,
                              Quillaret::Common::IFeatureLogger& logger)
        : _junkyardState(junkyardState)
        , _checkoutConfig(checkoutConfig)
        , _logger(logger) {}

    Reply Handle(const AddCheckoutCashierCommand& command) override;

private:
    Junkyard::JunkyardState& _junkyardState;
    AppData::Configs::CheckoutConfig& _checkoutConfig;
    Quillaret::Common::IFeatureLogger& _logger;
};

} // namespace App::ServiceArea::Commands
