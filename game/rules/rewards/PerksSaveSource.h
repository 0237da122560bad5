#pragma once

#include "game/save/IPerksSaveSource.h"

#include "engine/di/Inject.h"

namespace engine::di {
class Container;
}
namespace App::Save {
class SaveState;
}

namespace App::Rewards {

// What the saver stores of the gems, the cards and the daily rewards; the saved dates are the game
// clock's (its own save source). The long-term income comes from the statistics; a stage without
// them keeps the income the save was read with.
//
// The saver is made with the scene's layout, before the stage's states, so the states are looked
// up when a save runs rather than when this source is made.
class PerksSaveSource final : public Save::IPerksSaveSource {
public:
    using Inject = engine::di::Inject<engine::di::Container&, Save::SaveState&>;
    PerksSaveSource(engine::di::Container& stage, Save::SaveState& saveState)
        : _stage(stage)
        , _saveState(saveState) {}

    std::int32_t Gems() const override;
    std::int32_t ClaimedDailyRewards() const override;
    std::int32_t OfflineIncomePerHour() const override;
    // This stage's purchased cards in order, then the saved cards of other stages.
    std::vector<Save::CardSD> PurchasedCards() const override;

private:
    engine::di::Container& _stage;
    Save::SaveState& _saveState;
};

} // namespace App::Rewards
