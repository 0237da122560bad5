/*
 * Measures the frame rate and adjusts the graphics quality to it. Two loops start in the
 * constructor and meet only in FramesPerSecond: the one-second loop publishes an average there,
 * and the one-minute loop compares it with the two limits. Both wait on the same stage token, so a
 * single Dispose stops them.
 */
#include "game/frame/time/GameQualityManager.h"

#include "game/frame/time/IQualitySettings.h"
#include "game/shared/SceneLoadMessage.h"

#include "engine/app/FrameClock.h"
#include "engine/async/Scheduler.h"
#include "engine/rx/MessageBus.h"

#include <algorithm>
#include <limits>

namespace App {

GameQualityManager::GameQualityManager(IQualitySettings& quality, engine::app::FrameClock& frameClock,
                                       engine::async::Scheduler& scheduler, engine::rx::MessageBus& bus)
    : _quality(quality)
    , _frameClock(frameClock)
    , _scheduler(scheduler)
    , _lastRenderFrameCount(frameClock.FrameCount()) {
    const auto names = quality.Names();
    const int level = quality.QualityLevel();
    // A level without a matching name leaves the published name as it was.
    if (level >= 0 && static_cast<std::size_t>(level) < names.size()) {
        QualityLevel.Set(names[static_cast<std::size_t>(level)]);
    }
    _sceneLoadSubscription = bus.Receive<Quillaret::Common::SceneLoadMessage>().Subscribe(
        [this](const Quillaret::Common::SceneLoadMessage&) { Dispose(); });
    _sampleLoop = SampleLoop(_stageLifetime.Token());
    _qualityLoop = QualityLoop(_stageLifetime.Token());
}

GameQualityManager::~GameQualityManager() {
    Dispose();
}

// Can run more than once, since the scene-load message and the destructor both call it.
void GameQualityManager::Dispose() {
    _stageLifetime.Cancel();
    _sceneLoadSubscription.Dispose();
}

engine::async::Task<void> GameQualityManager::SampleLoop(engine::async::CancellationToken token) {
    for (;;) {
        co_await _scheduler.DelaySeconds(1.0, engine::async::TimeKind::Scaled, token);
        UpdateFPS();
    }
}

engine::async::Task<void> GameQualityManager::QualityLoop(engine::async::CancellationToken token) {
    for (;;) {
        co_await _scheduler.DelaySeconds(60.0, engine::async::TimeKind::Scaled, token);
        UpdateQuality();
    }
}

void GameQualityManager::UpdateFPS() {
    const std::uint64_t count = _frameClock.FrameCount();
    // The counters are unsigned, so a count that did not grow is taken as zero frames instead of
    // wrapping to a huge number.
    const std::uint64_t rendered = count > _lastRenderFrameCount ? count - _lastRenderFrameCount : 0;
    _lastRenderFrameCount = count;
    if (rendered > 0) {
        // Shifts the samples one place towards the end, which drops the oldest. The ranges
        // overlap, so the copy has to run from the back.
        std::copy_backward(_frameHistory.begin(), _frameHistory.end() - 1, _frameHistory.end());
        _frameHistory[0] = static_cast<std::int32_t>(
            std::min<std::uint64_t>(rendered, std::numeric_limits<std::int32_t>::max()));
    }

    std::int64_t sum = 0;
    std::int64_t samples = 0;
    for (std::size_t i = 0; i + 1 < HistoryLength; ++i) {
        // Slots not filled yet hold zero and are left out, so early averages are not dragged down:
        // samples of 60, 50 and 40 give 150 / 3 = 50.
        if (_frameHistory[i] > 0) {
            sum += _frameHistory[i];
            ++samples;
        }
    }
    if (sum >= 1 && samples >= 1) {
        FramesPerSecond.Set(static_cast<std::int32_t>(sum / samples));
    }
}

// Rates from 30 to 55 inclusive change nothing, which keeps the level from swinging back and forth
// around a single limit.
void GameQualityManager::UpdateQuality() {
    if (FramesPerSecond.Value() < LowFramesPerSecond) {
        StepLevel(-1);
    }
    if (FramesPerSecond.Value() > HighFramesPerSecond) {
        StepLevel(+1);
    }
}

void GameQualityManager::StepLevel(int delta) {
    // At the ends of the range a step has no effect: level 0 stays 0 going down, and level 2 stays
    // 2 going up.
    const int level = std::clamp(_quality.QualityLevel() + delta, 0, _maxLevel);
    _quality.SetQualityLevel(level);
    // Read back: the engine may know fewer levels than the governor uses.
    const int applied = _quality.QualityLevel();
    const auto names = _quality.Names();
    if (applied >= 0 && static_cast<std::size_t>(applied) < names.size()) {
        QualityLevel.Set(names[static_cast<std::size_t>(applied)]);
    }
}

} // namespace App
