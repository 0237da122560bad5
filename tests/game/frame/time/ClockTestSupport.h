#pragma once

#include "game/frame/time/IGameClockRecords.h"

#include "engine/app/FrameClock.h"
#include "engine/async/Scheduler.h"
#include "engine/time/FakeClock.h"

namespace App::testing {

// The saved clock fields, as a save tree would hold them.
struct MemoryClockRecords final : IGameClockRecords {
    engine::time::DateTime Install;
    engine::time::DateTime LastLaunched;
    engine::time::DateTime LastDailyReward;
    engine::time::DateTime LastOfflineReward;
    double Hours = 0.0;
    bool IsFirstInstall = false;

    engine::time::DateTime InstallDate() const override { return Install; }
    void SetInstallDate(engine::time::DateTime date) override { Install = date; }
    engine::time::DateTime LastLaunchedDate() const override { return LastLaunched; }
    void SetLastLaunchedDate(engine::time::DateTime date) override { LastLaunched = date; }
    engine::time::DateTime LastDailyRewardDate() const override { return LastDailyReward; }
    void SetLastDailyRewardDate(engine::time::DateTime date) override { LastDailyReward = date; }
    engine::time::DateTime LastOfflineRewardDate() const override { return LastOfflineReward; }
    void SetLastOfflineRewardDate(engine::time::DateTime date) override { LastOfflineReward = date; }
    double HoursPlayed() const override { return Hours; }
    bool FirstInstall() const override { return IsFirstInstall; }
};

// The frame loop's clocks, advanced together: real time, the device clock and the scheduler.
class FrameDriver {
public:
    explicit FrameDriver(engine::time::DateTime deviceNow)
        : Device(deviceNow) {}

    void RunFrames(int frames, double frameSeconds) {
        for (int i = 0; i < frames; ++i) {
            _realNow += frameSeconds;
            Frames.Advance(_realNow);
            Device.Advance(engine::time::TimeSpan::FromSeconds(frameSeconds));
            Scheduler.Update(Frames.DeltaTime(), Frames.UnscaledDeltaTime());
        }
    }
    // Whole seconds in frames of a quarter second, so scheduled seconds fall on frame ends.
    void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds * 4.0 + 0.5), 0.25); }

    engine::app::FrameClock Frames;
    engine::time::FakeClock Device;
    engine::async::Scheduler Scheduler;

private:
    double _realNow = 0.0;
};

} // namespace App::testing
