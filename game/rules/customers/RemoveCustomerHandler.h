/*
 * Declares the request to take a customer off the stage and the handler that applies it to the
 * game state's customer list.
 */
#pragma once

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

#include <memory>
#include <utility>

namespace AppData::Entities {
class Customer;
}
namespace App {
class GameState;
}

namespace App::Customers::Commands {

struct RemoveCustomerCommand {
    using Reply = bool;
    explicit RemoveCustomerCommand(std::shared_ptr<AppData::Entities::Customer> customer)
        : Customer(std::move(customer)) {}
    // Shares ownership, so the customer stays alive while the request is handled, even if the list
    // held the last other reference.
    const std::shared_ptr<AppData::Entities::Customer> Customer;
};

// A customer has arrived home and leaves the stage; one that is not listed changes nothing.
class RemoveCustomerHandler final
    : public engine::mediator::IRequestHandler<Commands::RemoveCustomerCommand> {
public:
    using RemoveCustomerCommand = Commands::RemoveCustomerCommand;
    using Inject = engine::di::Inject<GameState&>;
    explicit RemoveCustomerHandler(GameState& gameState);

    bool Handle(const RemoveCustomerCommand& command) override;

private:
    GameState& _gameState;
};

} // namespace App::Customers::Commands
