/*
 * Walks the offer list in order, skipping empty entries, to find one offer or tell whether one is
 * still undecided.
 */
#include "game/rules/barnfind/BarnFindState.h"

#include "game/model/places/BarnFindAD.h"

namespace App::BarnFind {

std::shared_ptr<AppData::Entities::BarnFindAD> BarnFindState::FindById(std::int64_t id) const {
    for (const auto& barnFind : BarnFinds) {
        if (barnFind != nullptr && barnFind->Id == id) {
            return barnFind;
        }
    }
    return nullptr;
}

// Closed offers can still be listed but do not count: a list with a single Declined offer gives
// false, as does an empty one.
bool BarnFindState::HasOpenBarnFind() const {
    for (const auto& barnFind : BarnFinds) {
        if (barnFind == nullptr) {
            continue;
        }
        const auto state = barnFind->State.Value();
        if (state == AppData::Entities::BarnFindType::Enroute ||
            state == AppData::Entities::BarnFindType::Available) {
            return true;
        }
    }
    return false;
}

} // namespace App::BarnFind
