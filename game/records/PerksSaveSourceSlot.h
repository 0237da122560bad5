#pragma once

#include "game/records/IPerksSaveSource.h"

#include "engine/di/Inject.h"

namespace App::Save {

class SaveState;

// The saver is made with the scene's layout, before the stage's states can stand, so it is given this
// slot for the perks. The rewards hand their source over once the states stand; until then (and after
// the source is withdrawn) a save leaves the perks as they were read.
class PerksSaveSourceSlot final : public IPerksSaveSource {
public:
    using Inject = engine::di::Inject<SaveState&>;
    explicit PerksSaveSourceSlot(SaveState& saveState)
        : _saveState(saveState) {}

    // `source` must stay handed over no longer than it lives.
    void HandOver(IPerksSaveSource& source) { _source = &source; }
    // Only the source that is handed over can withdraw itself.
    void Withdraw(const IPerksSaveSource& source);
    bool HasSource() const { return _source != nullptr; }

    std::int32_t Gems() const override;
    std::int32_t ClaimedDailyRewards() const override;
    std::int32_t OfflineIncomePerHour() const override;
    std::vector<CardSD> PurchasedCards() const override;

private:
    SaveState& _saveState;
    IPerksSaveSource* _source = nullptr;
};

} // namespace App::Save
