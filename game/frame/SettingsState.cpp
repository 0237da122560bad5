/*
 * Ties a stage's two step settings to the engine: GameSpeed sets the fixed-step clock's step
 * length, and TimeStep sets the tween manager's manual step. Changes flow through subscriptions
 * held as members.
 */
#include "game/frame/SettingsState.h"

#include "game/records/SaveState.h"

#include "engine/app/FixedStepClock.h"
#include "engine/app/FrameClock.h"
#include "engine/tween/TweenManager.h"

namespace App {

SettingsState::SettingsState(Save::SaveState& saveState, engine::app::FixedStepClock& fixedSteps,
                             engine::tween::TweenManager& tweens, engine::app::FrameClock& frames)
    : SettingsState(fixedSteps, saveState.SaveGameData().Settings.Music,
                    saveState.SaveGameData().Settings.Sound, &tweens, &frames) {}

// GameSpeed is declared before _stepLength, so it exists when the subscription is made. The lambda
// keeps a reference to the clock, so the clock must outlive that subscription.
SettingsState::SettingsState(engine::app::FixedStepClock& fixedSteps, bool musicEnabled, bool soundEnabled,
                             engine::tween::TweenManager* tweens, engine::app::FrameClock* frames)
    : MusicEnabled(musicEnabled)
    , SoundEnabled(soundEnabled)
    , _stepLength(GameSpeed.Subscribe([&fixedSteps](float seconds) { fixedSteps.SetStepLength(seconds); })) {
    if (tweens != nullptr) {
        _manualTweenStep =
            TimeStep.Subscribe([tweens](float seconds) { tweens->SetManualTimeStep(seconds); });
    }
    if (frames != nullptr) {
        frames->SetTargetFrameRate(TargetFrameRate);
    }
}

} // namespace App
