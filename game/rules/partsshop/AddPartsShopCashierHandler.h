#pragma once

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

namespace AppData::Configs {
class PartsShopConfig;
}
namespace AppData::Upgrades {
class EntityUpgrade;
}
namespace App::PartsShop {
class PartsShopState;
}
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App::PartsShop::Commands {

struct AddPartsShopCashierCommandFields {
    // The upgrade whose desk was hired: the one given, or the first desk upgrade not yet bought when
    // the given one has no free desk or none is given; null when no desk could be hired.
    using Reply = AppData::Upgrades::EntityUpgrade*;
    explicit AddPartsShopCashierCommandFields(AppData::Upgrades::EntityUpgrade* upgrade)
        : Upgrade(upgrade) {}
    AppData::Upgrades::EntityUpgrade* const Upgrade;
};

// Puts a free parts-department desk into service; the department's manager seats its cashier.
class AddPartsShopCashierHandler final
    : public engine::mediator::IRequestHandler<AddPartsShopCashierCommandFields> {
public:
    using AddPartsShopCashierCommand = AddPartsShopCashierCommandFields;
    using Inject = engine::di::Inject<PartsShopState&, AppData::Configs::PartsShopConfig&,
                                      Quillaret::Common::IFeatureLogger&>;
    AddPartsShopCashierHandler(PartsShopState& partsShopState, AppData::Configs::PartsShopConfig& config,
                               Quillaret::Common::IFeatureLogger& logger)
        : _partsShopState(partsShopState)
        , _config(config)
        , _logger(logger) {}

    Reply Handle(const AddPartsShopCashierCommand& command) override;

private:
    PartsShopState& _partsShopState;
    AppData::Configs::PartsShopConfig& _config;
    Quillaret::Common::IFeatureLogger& _logger;
};

} // namespace App::PartsShop::Commands
