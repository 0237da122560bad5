/*
 * Each getter and setter goes straight through to one field of the save data held by SaveState, so
 * the clock reads and writes the save tree itself and no copy of a date lives here. The setters
 * only assign the field; none of them asks for the save to be written out.
 */
#include "game/composition/SaveClockRecords.h"

#include "game/records/SaveState.h"

namespace App {

engine::time::DateTime SaveClockRecords::InstallDate() const {
    return _saveState.SaveGameData().General.InstallDate;
}
void SaveClockRecords::SetInstallDate(engine::time::DateTime date) {
    _saveState.SaveGameData().General.InstallDate = date;
}
engine::time::DateTime SaveClockRecords::LastLaunchedDate() const {
    return _saveState.SaveGameData().General.LastLaunchedDate;
}
void SaveClockRecords::SetLastLaunchedDate(engine::time::DateTime date) {
    _saveState.SaveGameData().General.LastLaunchedDate = date;
}
engine::time::DateTime SaveClockRecords::LastDailyRewardDate() const {
    return _saveState.SaveGameData().Perks.LastDailyRewardDate;
}
void SaveClockRecords::SetLastDailyRewardDate(engine::time::DateTime date) {
    _saveState.SaveGameData().Perks.LastDailyRewardDate = date;
}
engine::time::DateTime SaveClockRecords::LastOfflineRewardDate() const {
    return _saveState.SaveGameData().Perks.LastOfflineRewardDate;
}
void SaveClockRecords::SetLastOfflineRewardDate(engine::time::DateTime date) {
    _saveState.SaveGameData().Perks.LastOfflineRewardDate = date;
}
double SaveClockRecords::HoursPlayed() const {
    return _saveState.SaveGameData().General.HoursPlayed;
}
// Unlike the other values this comes from SaveState's own FirstInstall value, not from a record of
// the save data.
bool SaveClockRecords::FirstInstall() const {
    return _saveState.FirstInstall().Value();
}

} // namespace App
