#pragma once

#include "game/frame/time/IQualitySettings.h"

#include "engine/app/FrameClock.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Scheduler.h"
#include "engine/async/Task.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Inject.h"
#include "engine/rx/MessageBus.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subscription.h"

#include <array>
#include <cstdint>
#include <string>

namespace App {

// Samples the frame rate every second of game time and, every minute, steps the graphics quality
// down below 30 frames per second and up above 55. Its loops end with the stage.
class GameQualityManager final : public engine::di::IDisposable {
public:
    static constexpr std::size_t HistoryLength = 100;
    static constexpr int LowFramesPerSecond = 30;
    static constexpr int HighFramesPerSecond = 55;

    using Inject = engine::di::Inject<IQualitySettings&, engine::app::FrameClock&, engine::async::Scheduler&,
                                      engine::rx::MessageBus&>;
    GameQualityManager(IQualitySettings& quality, engine::app::FrameClock& frameClock,
                       engine::async::Scheduler& scheduler, engine::rx::MessageBus& bus);
    ~GameQualityManager() override;
    GameQualityManager(const GameQualityManager&) = delete;
    GameQualityManager& operator=(const GameQualityManager&) = delete;

    void Dispose() override;

    engine::rx::ReactiveProperty<std::int32_t> FramesPerSecond{0};
    // The name of the quality level in force.
    engine::rx::ReactiveProperty<std::string> QualityLevel;

private:
    engine::async::Task<void> SampleLoop(engine::async::CancellationToken token);
    engine::async::Task<void> QualityLoop(engine::async::CancellationToken token);
    void UpdateFPS();
    void UpdateQuality();
    void StepLevel(int delta);

    IQualitySettings& _quality;
    engine::app::FrameClock& _frameClock;
    engine::async::Scheduler& _scheduler;
    // Frames rendered per one-second sample, newest first.
    std::array<std::int32_t, HistoryLength> _frameHistory{};
    std::uint64_t _lastRenderFrameCount = 0;
    int _maxLevel = 2;

    engine::async::CancellationSource _stageLifetime;
    engine::rx::Subscription _sceneLoadSubscription;
    engine::async::Task<void> _sampleLoop;
    engine::async::Task<void> _qualityLoop;
};

} // namespace App
