#include "game/rules/rewards/PerksSaveSource.h"

#include "game/rules/missions/StatisticsState.h"
#include "game/rules/rewards/CardState.h"
#include "game/rules/rewards/RewardsState.h"
#include "game/save/SaveState.h"

#include "engine/di/Container.h"

namespace App::Rewards {

std::int32_t PerksSaveSource::Gems() const {
    return _stage.Resolve<RewardsState>().Gems.Value();
}

std::int32_t PerksSaveSource::ClaimedDailyRewards() const {
    return _stage.Resolve<RewardsState>().ClaimedRewardCount();
}

std::int32_t PerksSaveSource::OfflineIncomePerHour() const {
    if (const auto* statistics = _stage.TryResolve<Missions::StatisticsState>()) {
        return statistics->LongTermAverageIncome();
    }
    return _saveState.SaveGameData().Perks.OfflineIncomePerHour;
}

std::vector<Save::CardSD> PerksSaveSource::PurchasedCards() const {
    const auto& cards = _stage.Resolve<CardState>();
    std::vector<Save::CardSD> records = cards.PurchasedCards();
    // Cards bought on another stage that this one does not have stay in the save.
    for (const auto& saved : _saveState.SaveGameData().Perks.Cards) {
        if (saved.Name && cards.FindCard(*saved.Name) == nullptr) {
            records.push_back(saved);
        }
    }
    return records;
}

} // namespace App::Rewards
