/*
 * Limits how often a type may sound; the constructor's start time is what marks a type as limited.
 */
#include "game/world/audio/GameSoundLimit.h"

#include "engine/app/FrameClock.h"

namespace App {

GameSoundLimit::GameSoundLimit(engine::app::FrameClock& clock)
    : _clock(clock) {
    _soundLimit[static_cast<std::size_t>(GameSoundType::MissionComplete)] = 0.0;
}

bool GameSoundLimit::TryAccept(GameSoundType type) {
    auto& last = _soundLimit[static_cast<std::size_t>(type)];
    if (!last) {
        return true;
    }
    const double now = _clock.RealTimeSinceStartup();
    // After an acceptance at 5.0, 6.0 is refused and 6.1 passes; refusals don't move the recorded
    // time.
    if (now - *last <= MinInterval) {
        return false;
    }
    last = now;
    return true;
}

} // namespace App
