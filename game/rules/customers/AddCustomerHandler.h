#pragma once

#include "game/model/places/Customer.h"

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

namespace App::Customers {
class CustomerState;
}

namespace App::Customers::Commands {

struct AddCustomerCommand {
    using Reply = bool;
};

// A new customer arrives: the customer's own making decides car, department visit and parts wanted.
class AddCustomerHandler final : public engine::mediator::IRequestHandler<Commands::AddCustomerCommand> {
public:
    using AddCustomerCommand = Commands::AddCustomerCommand;
    using Inject = engine::di::Inject<AppData::Entities::Customer::Factory&, CustomerState&>;
    AddCustomerHandler(AppData::Entities::Customer::Factory& customerFactory, CustomerState& customerState);

    bool Handle(const AddCustomerCommand& command) override;

private:
    AppData::Entities::Customer::Factory& _customerFactory;
    CustomerState& _customerState;
};

} // namespace App::Customers::Commands
