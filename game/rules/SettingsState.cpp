#include "game/rules/SettingsState.h"

#include "engine/app/FixedStepClock.h"

namespace App {

SettingsState::SettingsState(engine::app::FixedStepClock& fixedSteps, bool musicEnabled, bool soundEnabled)
    : MusicEnabled(musicEnabled)
    , SoundEnabled(soundEnabled)
    , _stepLength(GameSpeed.Subscribe([&fixedSteps](float seconds) { fixedSteps.SetStepLength(seconds); })) {}

} // namespace App
