#pragma once

#include "engine/di/Inject.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subscription.h"

namespace engine::app {
class FixedStepClock;
class FrameClock;
} // namespace engine::app
namespace engine::tween {
class TweenManager;
}
namespace App::Save {
class SaveState;
}

namespace App {

// The simulation step and the sound switches of a stage. The engine's fixed-step clock follows
// GameSpeed, so the main loop, the loops and the timers all run the same steps; the manual tween
// channel follows TimeStep, so a manual tween advances by exactly one step's simulated time.
class SettingsState {
public:
    static constexpr float DefaultStep = 1.0f / 90.0f;
    static constexpr int TargetFrameRate = 60;

    using Inject = engine::di::Inject<Save::SaveState&, engine::app::FixedStepClock&,
                                      engine::tween::TweenManager&, engine::app::FrameClock&>;
    // The switches come from the save tree's settings record.
    SettingsState(Save::SaveState& saveState, engine::app::FixedStepClock& fixedSteps,
                  engine::tween::TweenManager& tweens, engine::app::FrameClock& frames);
    // Without a tween manager or frame clock those are left alone (tests of the timers and the saver).
    SettingsState(engine::app::FixedStepClock& fixedSteps, bool musicEnabled, bool soundEnabled,
                  engine::tween::TweenManager* tweens = nullptr, engine::app::FrameClock* frames = nullptr);
    SettingsState(const SettingsState&) = delete;
    SettingsState& operator=(const SettingsState&) = delete;

    // Real seconds of frame time per simulation step.
    engine::rx::ReactiveProperty<float> GameSpeed{DefaultStep};
    // Simulated seconds that one step stands for.
    engine::rx::ReactiveProperty<float> TimeStep{DefaultStep};
    engine::rx::ReactiveProperty<bool> MusicEnabled;
    engine::rx::ReactiveProperty<bool> SoundEnabled;
    // The options screen is open.
    engine::rx::ReactiveProperty<bool> Settings{false};

private:
    engine::rx::Subscription _stepLength;
    engine::rx::Subscription _manualTweenStep;
};

} // namespace App
