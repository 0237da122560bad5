#include "game/rules/customers/AddCustomerHandler.h"

#include "game/rules/customers/CustomerState.h"

#include <memory>

namespace App::Customers::Commands {

AddCustomerHandler::AddCustomerHandler(AppData::Entities::Customer::Factory& customerFactory,
                                       CustomerState& customerState)
    : _customerFactory(customerFactory)
    , _customerState(customerState) {}

bool AddCustomerHandler::Handle(const AddCustomerCommand&) {
    _customerState.Customers.Add(std::shared_ptr<AppData::Entities::Customer>(_customerFactory.Create()));
    return true;
}

} // namespace App::Customers::Commands
