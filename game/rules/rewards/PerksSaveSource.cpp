/*
 * Answers the saver's questions about gems, claimed rewards, hourly income and cards by reading
 * the live states at the moment of each call, so no copy here can go stale. The card list alone
 * also reads the earlier save, to carry over cards this stage does not know.
 */
#include "game/rules/rewards/PerksSaveSource.h"

#include "game/records/PerksSaveSourceSlot.h"
#include "game/records/SaveState.h"
#include "game/rules/missions/StatisticsState.h"
#include "game/rules/rewards/CardState.h"
#include "game/rules/rewards/RewardsState.h"

namespace App::Rewards {

PerksSaveSource::PerksSaveSource(RewardsState& rewards, CardState& cards,
                                 Missions::StatisticsState& statistics, Save::SaveState& saveState,
                                 Save::PerksSaveSourceSlot& saverSlot)
    : _rewards(rewards)
    , _cards(cards)
    , _statistics(statistics)
    , _saveState(saveState)
    , _saverSlot(saverSlot) {
    // Done in the body, after the initialiser list has bound the references the slot's readers go
    // through.
    _saverSlot.HandOver(*this);
}

PerksSaveSource::~PerksSaveSource() {
    _saverSlot.Withdraw(*this);
}

std::int32_t PerksSaveSource::Gems() const {
    return _rewards.Gems.Value();
}

std::int32_t PerksSaveSource::ClaimedDailyRewards() const {
    return _rewards.ClaimedRewardCount();
}

std::int32_t PerksSaveSource::OfflineIncomePerHour() const {
    return _statistics.LongTermAverageIncome();
}

std::vector<Save::CardSD> PerksSaveSource::PurchasedCards() const {
    std::vector<Save::CardSD> records = _cards.PurchasedCards();
    // Cards bought on another stage that this one does not have stay in the save.
    for (const auto& saved : _saveState.SaveGameData().Perks.Cards) {
        // A saved card this stage knows is skipped, because its live record decides. A record
        // without a name is dropped.
        if (saved.Name && _cards.FindCard(*saved.Name) == nullptr) {
            records.push_back(saved);
        }
    }
    return records;
}

} // namespace App::Rewards
