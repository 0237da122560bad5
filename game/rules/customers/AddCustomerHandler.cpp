/*
 * Serves the arrival command by holding what the factory creates in a shared pointer and adding it
 * to the customer list in the game state. The command itself carries no data.
 */
#include "game/rules/customers/AddCustomerHandler.h"

#include "game/rules/GameState.h"
#include "game/rules/customers/CustomerState.h"

#include <memory>

namespace App::Customers::Commands {

AddCustomerHandler::AddCustomerHandler(GameState& gameState,
                                       AppData::Entities::Customer::Factory& customerFactory)
    : _gameState(gameState)
    , _customerFactory(customerFactory) {}

bool AddCustomerHandler::Handle(const AddCustomerCommand&) {
    _gameState.CustomerState.Customers.Add(
        std::shared_ptr<AppData::Entities::Customer>(_customerFactory.Create()));
    return true;
}

} // namespace App::Customers::Commands
