/*
 * Takes the command's offer off the shared list. The reply is true in every case, so it does not
 * tell whether the offer was listed.
 */
#include "game/rules/barnfind/DeleteBarnFindHandler.h"

#include "game/model/places/BarnFindAD.h"
#include "game/rules/barnfind/BarnFindState.h"

namespace App::BarnFind::Commands {

DeleteBarnFindHandler::DeleteBarnFindHandler(BarnFindState& barnFindState)
    : _barnFindState(barnFindState) {}

bool DeleteBarnFindHandler::Handle(const DeleteBarnFindCommand& command) {
    _barnFindState.BarnFinds.Remove(command.BarnFind);
    return true;
}

} // namespace App::BarnFind::Commands
