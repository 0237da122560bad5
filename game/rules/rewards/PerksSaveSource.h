#pragma once

#include "game/records/IPerksSaveSource.h"

#include "engine/di/Inject.h"

namespace App::Save {
class PerksSaveSourceSlot;
class SaveState;
} // namespace App::Save
namespace App::Missions {
class StatisticsState;
}

namespace App::Rewards {

class CardState;
class RewardsState;

// What the saver stores of the gems, the cards and the daily rewards; the saved dates are the game
// clock's (its own save source). The long-term income comes from the statistics. It hands itself to
// the saver's perks slot when it is made, once the states it reads stand, and withdraws when it goes.
class PerksSaveSource final : public Save::IPerksSaveSource {
public:
    using Inject = engine::di::Inject<RewardsState&, CardState&, Missions::StatisticsState&, Save::SaveState&,
                                      Save::PerksSaveSourceSlot&>;
    PerksSaveSource(RewardsState& rewards, CardState& cards, Missions::StatisticsState& statistics,
                    Save::SaveState& saveState, Save::PerksSaveSourceSlot& saverSlot);
    ~PerksSaveSource() override;
    PerksSaveSource(const PerksSaveSource&) = delete;
    PerksSaveSource& operator=(const PerksSaveSource&) = delete;

    std::int32_t Gems() const override;
    std::int32_t ClaimedDailyRewards() const override;
    std::int32_t OfflineIncomePerHour() const override;
    // This stage's purchased cards in order, then the saved cards of other stages.
    std::vector<Save::CardSD> PurchasedCards() const override;

private:
    RewardsState& _rewards;
    CardState& _cards;
    Missions::StatisticsState& _statistics;
    Save::SaveState& _saveState;
    Save::PerksSaveSourceSlot& _saverSlot;
};

} // namespace App::Rewards
