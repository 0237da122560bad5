/*
 * Turns each purchase call into one command sent through the mediator and the handler's reply into
 * a bool. No level, price or money is read here, so a refusal is known only from the reply. The
 * generic and card purchases pass the reply straight on; the other purchases compare a returned
 * upgrade pointer with null.
 */
#include "game/rules/upgrades/UpgradeCommandBP.h"

#include "game/model/upgrades/EntityUpgrade.h"
#include "game/rules/partsshop/UpgradePartsShopCashierHandler.h"
#include "game/rules/partsshop/UpgradePartsShopHandler.h"
#include "game/rules/rewards/AddCardHandler.h"
#include "game/rules/servicearea/UpgradeCashierHandler.h"
#include "game/rules/servicearea/UpgradeForkliftHandler.h"
#include "game/rules/servicearea/UpgradeServiceAreaHandler.h"
#include "game/rules/servicearea/UpgradeTowTruckHandler.h"
#include "game/rules/toolrental/UpgradeToolCashierHandler.h"
#include "game/rules/toolrental/UpgradeToolRentalHandler.h"
#include "game/rules/upgrades/UpgradeCompletedHandler.h"
#include "game/rules/upgrades/UpgradeParkingLotHandler.h"
#include "game/rules/upgrades/UpgradeYardHandler.h"
#include "game/shared/IFeatureLogger.h"

#include "engine/mediator/Mediator.h"

#include <string>

namespace Blueprint::Stage1 {

namespace Upgrades = App::Upgrades::Commands;
namespace ServiceArea = App::ServiceArea::Commands;
namespace ToolRental = App::ToolRental::Commands;
namespace PartsShop = App::PartsShop::Commands;

// Goes to the completion with no feature work before it, so the guard inside
// UpgradeCompletedHandler is what refuses a top level or a price the money does not cover.
bool UpgradeCommandBP::GenericUpgradeCommand(AppData::Upgrades::EntityUpgrade& upgrade) {
    return _mediator.Send(Upgrades::UpgradeCompletedCommand(upgrade));
}

// The reply is returned as it stands, without a comparison with null; what buying a card involves
// is left to the command's handler.
bool UpgradeCommandBP::CardUpgradeCommand(AppData::Upgrades::EntityUpgrade& upgrade) {
    return _mediator.Send(App::Rewards::Commands::AddCardHandler::AddCardCommand(upgrade));
}

// The comparison does not look at which upgrade came back, so a desk purchase that levelled
// another desk's upgrade still counts as true.
bool UpgradeCommandBP::UpgradeCashier(AppData::Upgrades::EntityUpgrade& upgrade) {
    return _mediator.Send(ServiceArea::UpgradeCashierHandler::UpgradeCashierCommand(upgrade)) != nullptr;
}

// False covers every refusal alike: no higher level, the guard, or the completion. A price of 300
// against money of 200 makes the handler reply null, and the caller learns the reason only from
// the log.
bool UpgradeCommandBP::UpgradeParkingLot(AppData::Upgrades::EntityUpgrade& upgrade) {
    return _mediator.Send(Upgrades::UpgradeParkingLotHandler::UpgradeParkingLotCommand(upgrade)) != nullptr;
}

// UpgradeYardHandler replies the very upgrade passed in, and only after the completion succeeded,
// so true means the level was paid for.
bool UpgradeCommandBP::UpgradeYardCommand(AppData::Upgrades::EntityUpgrade& upgrade) {
    return _mediator.Send(Upgrades::UpgradeYardHandler::UpgradeYardCommand(upgrade)) != nullptr;
}

bool UpgradeCommandBP::UpgradeToolRental(AppData::Upgrades::EntityUpgrade& upgrade) {
    return _mediator.Send(ToolRental::UpgradeToolRentalHandler::UpgradeToolRentalCommand(upgrade)) != nullptr;
}

// Takes and returns the same types as UpgradeToolRental, so the compiler would not notice the two
// commands being swapped; only the command type selects the handler.
bool UpgradeCommandBP::UpgradeToolRentalCashRegisterCommand(AppData::Upgrades::EntityUpgrade& upgrade) {
    return _mediator.Send(ToolRental::UpgradeToolCashierHandler::UpgradeToolCashierCommand(upgrade)) !=
           nullptr;
}

bool UpgradeCommandBP::UpgradeServiceArea(AppData::Upgrades::EntityUpgrade& upgrade) {
    return _mediator.Send(ServiceArea::UpgradeServiceAreaHandler::UpgradeServiceAreaCommand(upgrade)) !=
           nullptr;
}

bool UpgradeCommandBP::UpgradeTowTruck(AppData::Upgrades::EntityUpgrade& upgrade) {
    return _mediator.Send(ServiceArea::UpgradeTowTruckHandler::UpgradeTowTruckCommand(upgrade)) != nullptr;
}

bool UpgradeCommandBP::UpgradeForklift(AppData::Upgrades::EntityUpgrade& upgrade) {
    return _mediator.Send(ServiceArea::UpgradeForkliftHandler::UpgradeForkliftCommand(upgrade)) != nullptr;
}

bool UpgradeCommandBP::PartsDepartmentUpgrade(AppData::Upgrades::EntityUpgrade& upgrade) {
    return _mediator.Send(PartsShop::UpgradePartsShopHandler::UpgradePartsShopCommand(upgrade)) != nullptr;
}

// Like the tool rental pair, this differs from PartsDepartmentUpgrade only in the command type it
// sends.
bool UpgradeCommandBP::PartsDepartmentCashierUpgrade(AppData::Upgrades::EntityUpgrade& upgrade) {
    return _mediator.Send(
               PartsShop::UpgradePartsShopCashierHandler::UpgradePartsShopCashierCommand(upgrade)) != nullptr;
}

bool UpgradeCommandBP::NotAvailable(const AppData::Upgrades::EntityUpgrade& upgrade, const char* operation) {
    _logger.Warning("unable to purchase " + upgrade.Name + ": " + operation + " is not open on this stage");
    return false;
}

} // namespace Blueprint::Stage1
