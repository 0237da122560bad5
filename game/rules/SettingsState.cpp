/*
 * Seeds the sound switches from the save tree's settings record and makes the fixed-step clock
 * take its step length from GameSpeed.
 */
#include "game/rules/SettingsState.h"

#include "engine/app/FixedStepClock.h"
#include "game/save/SaveState.h"

namespace App {

SettingsState::SettingsState(Save::SaveState& saveState, engine::app::FixedStepClock& fixedSteps)
    : SettingsState(fixedSteps, saveState.SaveGameData().Settings.Music, saveState.SaveGameData().Settings.Sound) {}

// GameSpeed is declared before _stepLength, so it exists when subscribed to. The lambda keeps a
// reference to the clock.
SettingsState::SettingsState(engine::app::FixedStepClock& fixedSteps, bool musicEnabled, bool soundEnabled)
    : MusicEnabled(musicEnabled)
    , SoundEnabled(soundEnabled)
    , _stepLength(GameSpeed.Subscribe([&fixedSteps](float seconds) { fixedSteps.SetStepLength(seconds); })) {}

} // namespace App
