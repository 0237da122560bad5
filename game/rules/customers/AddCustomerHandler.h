#pragma once

#include "game/model/places/Customer.h"

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

namespace App {
class GameState;
}

namespace App::Customers::Commands {

struct AddCustomerCommand {
    using Reply = bool;
};

// A new customer arrives: the customer's own making decides car, department visit and parts wanted.
class AddCustomerHandler final : public engine::mediator::IRequestHandler<Commands::AddCustomerCommand> {
public:
    using AddCustomerCommand = Commands::AddCustomerCommand;
    using Inject = engine::di::Inject<GameState&, AppData::Entities::Customer::Factory&>;
    AddCustomerHandler(GameState& gameState, AppData::Entities::Customer::Factory& customerFactory);

    bool Handle(const AddCustomerCommand& command) override;

private:
    GameState& _gameState;
    AppData::Entities::Customer::Factory& _customerFactory;
};

} // namespace App::Customers::Commands
