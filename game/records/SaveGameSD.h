#pragma once

#include "game/records/GeneralSD.h"
#include "game/records/PerksSD.h"
#include "game/records/SaveGameConfig.h"
#include "game/records/SettingsSD.h"
#include "game/records/StageSDMap.h"
#include "game/records/StageSettingsSD.h"

namespace engine::time {
class IClock;
}

namespace App::Save {

// The root of the save tree: the whole progress of the player.
struct SaveGameSD {
    SettingsSD Settings{true, true};
    GeneralSD General;
    PerksSD Perks;
    StageSettingsSD StageSettings;
    StageSDMap Stages;

    // Dates from the system clock.
    SaveGameSD() = default;
    // Dates from the given clock.
    explicit SaveGameSD(const engine::time::IClock& clock);
    // A new game: music and sound on, the first configured stage unlocked and last played, and a new
    // stage record for every configured stage, in configured order.
    SaveGameSD(const SaveGameConfig& config, const engine::time::IClock& clock);

    bool operator==(const SaveGameSD&) const = default;
};

} // namespace App::Save
