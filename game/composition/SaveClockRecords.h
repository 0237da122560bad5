#pragma once

#include "game/frame/time/IGameClockRecords.h"

#include "engine/di/Inject.h"

namespace App::Save {
class SaveState;
}

namespace App {

// The game clock's view of the save tree: the general record's dates and hours and the perks
// record's reward dates.
class SaveClockRecords final : public IGameClockRecords {
public:
    using Inject = engine::di::Inject<Save::SaveState&>;
    explicit SaveClockRecords(Save::SaveState& saveState)
        : _saveState(saveState) {}

    engine::time::DateTime InstallDate() const override;
    void SetInstallDate(engine::time::DateTime date) override;
    engine::time::DateTime LastLaunchedDate() const override;
    void SetLastLaunchedDate(engine::time::DateTime date) override;
    engine::time::DateTime LastDailyRewardDate() const override;
    void SetLastDailyRewardDate(engine::time::DateTime date) override;
    engine::time::DateTime LastOfflineRewardDate() const override;
    void SetLastOfflineRewardDate(engine::time::DateTime date) override;
    double HoursPlayed() const override;
    bool FirstInstall() const override;

private:
    Save::SaveState& _saveState;
};

} // namespace App
