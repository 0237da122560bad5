#include "game/rules/customers/RemoveCustomerHandler.h"

#include "game/rules/customers/CustomerState.h"

namespace App::Customers::Commands {

RemoveCustomerHandler::RemoveCustomerHandler(CustomerState& customerState)
    : _customerState(customerState) {}

bool RemoveCustomerHandler::Handle(const RemoveCustomerCommand& command) {
    if (command.Customer != nullptr) {
        _customerState.Customers.Remove(command.Customer);
    }
    return true;
}

} // namespace App::Customers::Commands
