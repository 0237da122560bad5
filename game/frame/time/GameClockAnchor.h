#pragma once

#include "engine/time/DateTime.h"

#include <optional>

namespace App {

class IGameClockRecords;

// What the game clock works out once per process, not once per stage: every stage's clock reads it,
// so a stage switch neither counts the hours played twice nor moves "now" or the install dates.
class GameClockAnchor {
public:
    GameClockAnchor() = default;
    GameClockAnchor(const GameClockAnchor&) = delete;
    GameClockAnchor& operator=(const GameClockAnchor&) = delete;

    // The hours played before this process started. The first call reads them from the records;
    // later calls ignore the records, which by then already include this run's hours.
    double HoursPlayedAtStart(const IGameClockRecords& records);

    // The moment the process started on the internet clock (fetched time minus the running time at
    // the fetch); none until a fetch has succeeded.
    const std::optional<engine::time::DateTime>& InternetLaunchMoment() const { return _internetLaunch; }
    void SetInternetLaunchMoment(engine::time::DateTime moment) { _internetLaunch = moment; }

    // A new install stamps its install and reward dates once, with the first fetched time.
    bool FirstInstallApplied() const { return _firstInstallApplied; }
    void MarkFirstInstallApplied() { _firstInstallApplied = true; }

private:
    std::optional<double> _hoursPlayedAtStart;
    std::optional<engine::time::DateTime> _internetLaunch;
    bool _firstInstallApplied = false;
};

} // namespace App
