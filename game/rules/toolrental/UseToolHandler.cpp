/*
 * Adds one to the rental's count of tool uses and replies true, whatever the command holds.
 */
#include "game/rules/toolrental/UseToolHandler.h"

#include "game/rules/toolrental/ToolRentalState.h"

namespace App::ToolRental::Commands {

bool UseToolHandler::Handle(const UseToolCommand&) {
    _toolRentalState.ToolsUsedByCustomers.Set(_toolRentalState.ToolsUsedByCustomers.Value() + 1);
    return true;
}

} // namespace App::ToolRental::Commands
