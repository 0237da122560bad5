/*
 * Ties the use command to a counter on the rental state, which the handler borrows and must not
 * outlive.
 */
#pragma once

#include "game/model/places/ToolCommands.h"

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

namespace App::ToolRental {
class ToolRentalState;
}

namespace App::ToolRental::Commands {

// Counts a customer's use of a tool.
class UseToolHandler final : public engine::mediator::IRequestHandler<Commands::UseToolCommand> {
public:
    using UseToolCommand = Commands::UseToolCommand;
    using Inject = engine::di::Inject<ToolRentalState&>;
    // Takes the rental state directly, where the return and scrap handlers reach it through
    // GameState.
    explicit UseToolHandler(ToolRentalState& toolRentalState)
        : _toolRentalState(toolRentalState) {}

    bool Handle(const UseToolCommand& command) override;

private:
    ToolRentalState& _toolRentalState;
};

} // namespace App::ToolRental::Commands
