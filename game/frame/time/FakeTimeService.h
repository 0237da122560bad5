#pragma once

#include "game/frame/time/ITimeService.h"

#include "engine/app/FrameClock.h"
#include "engine/di/Inject.h"
#include "engine/time/IClock.h"

namespace App {

// A stand-in that trusts the device: the internet time is the device's UTC time, given at once.
class FakeTimeService final : public ITimeService {
public:
    using Inject = engine::di::Inject<engine::time::IClock&, engine::app::FrameClock&>;
    FakeTimeService(engine::time::IClock& deviceClock, engine::app::FrameClock& frameClock);

    engine::async::Task<engine::time::DateTime>
    GetInternetTime(engine::async::CancellationToken token = {}) override;
    double MinutesSinceGameLaunch() const override;
    double HoursSinceGameLaunch() const override;

private:
    engine::time::IClock& _deviceClock;
    engine::app::FrameClock& _frameClock;
};

} // namespace App
