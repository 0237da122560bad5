/*
 * Has the factory make an offer and lists it in the shared state, where FindById can then reach
 * it.
 */
#include "game/rules/barnfind/AddBarnFindHandler.h"

#include "game/rules/barnfind/BarnFindState.h"

namespace App::BarnFind::Commands {

AddBarnFindHandler::AddBarnFindHandler(BarnFindState& barnFindState,
                                       AppData::Entities::BarnFindAD::Factory& barnFindFactory)
    : _barnFindState(barnFindState)
    , _barnFindFactory(barnFindFactory) {}

std::shared_ptr<AppData::Entities::BarnFindAD> AddBarnFindHandler::Handle(const AddBarnFindCommand&) {
    std::shared_ptr<AppData::Entities::BarnFindAD> barnFind = _barnFindFactory.Create();
    _barnFindState.BarnFinds.Add(barnFind);
    // The caller shares ownership with the list, so its pointer outlasts the offer's removal from
    // there.
    return barnFind;
}

} // namespace App::BarnFind::Commands
