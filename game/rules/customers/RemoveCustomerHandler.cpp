/*
 * Drops a customer from the stage's list; the object itself lives on while another shared pointer,
 * such as the command's own, still holds it.
 */
#include "game/rules/customers/RemoveCustomerHandler.h"

#include "game/rules/GameState.h"
#include "game/rules/customers/CustomerState.h"

namespace App::Customers::Commands {

RemoveCustomerHandler::RemoveCustomerHandler(GameState& gameState)
    : _gameState(gameState) {}

bool RemoveCustomerHandler::Handle(const RemoveCustomerCommand& command) {
    if (command.Customer != nullptr) {
        _gameState.CustomerState.Customers.Remove(command.Customer);
    }
    return true;
}

} // namespace App::Customers::Commands
