/*
 * Answers each perks query from the live source while one is handed over, and from the save data
 * otherwise. The choice is made anew on each call, so a handover or withdrawal shows at the next
 * query.
 */
#include "game/records/PerksSaveSourceSlot.h"

#include "game/records/SaveState.h"

namespace App::Save {

void PerksSaveSourceSlot::Withdraw(const IPerksSaveSource& source) {
    // Comparing addresses keeps a late withdrawal by a replaced source from removing its
    // successor.
    if (_source == &source) {
        _source = nullptr;
    }
}

std::int32_t PerksSaveSourceSlot::Gems() const {
    return _source != nullptr ? _source->Gems() : _saveState.SaveGameData().Perks.Gems;
}

std::int32_t PerksSaveSourceSlot::ClaimedDailyRewards() const {
    return _source != nullptr ? _source->ClaimedDailyRewards()
                              : _saveState.SaveGameData().Perks.ClaimedDailyRewards;
}

std::int32_t PerksSaveSourceSlot::OfflineIncomePerHour() const {
    return _source != nullptr ? _source->OfflineIncomePerHour()
                              : _saveState.SaveGameData().Perks.OfflineIncomePerHour;
}

std::vector<CardSD> PerksSaveSourceSlot::PurchasedCards() const {
    return _source != nullptr ? _source->PurchasedCards() : _saveState.SaveGameData().Perks.Cards;
}

} // namespace App::Save
