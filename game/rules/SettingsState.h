#pragma once

#include "engine/di/Inject.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subscription.h"

namespace engine::app {
class FixedStepClock;
}
namespace App::Save {
class SaveState;
}

namespace App {

// The simulation step and the sound switches of a stage. The engine's fixed-step clock follows
// GameSpeed, so the main loop, the loops and the timers all run the same steps.
class SettingsState {
public:
    using Inject = engine::di::Inject<Save::SaveState&, engine::app::FixedStepClock&>;
    // The switches come from the save tree's settings record.
    SettingsState(Save::SaveState& saveState, engine::app::FixedStepClock& fixedSteps);
    SettingsState(engine::app::FixedStepClock& fixedSteps, bool musicEnabled, bool soundEnabled);
    SettingsState(const SettingsState&) = delete;
    SettingsState& operator=(const SettingsState&) = delete;

    // Real seconds of frame time per simulation step.
    engine::rx::ReactiveProperty<float> GameSpeed{1.0f / 90.0f};
    // Simulated seconds that one step stands for.
    engine::rx::ReactiveProperty<float> TimeStep{1.0f / 90.0f};
    engine::rx::ReactiveProperty<bool> MusicEnabled;
    engine::rx::ReactiveProperty<bool> SoundEnabled;
    // The options screen is open.
    engine::rx::ReactiveProperty<bool> Settings{false};

private:
    engine::rx::Subscription _stepLength;
};

} // namespace App
