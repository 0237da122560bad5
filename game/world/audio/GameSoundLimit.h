#pragma once

#include "game/frame/GameSoundType.h"

#include "engine/di/Inject.h"

#include <array>
#include <optional>

namespace engine::app {
class FrameClock;
}

namespace App {

// The throttle every pooled sound shares: a limited type is accepted at most once a second of real
// time. Only MissionComplete is limited, since several missions can complete in one step.
class GameSoundLimit {
public:
    static constexpr double MinInterval = 1.0;

    using Inject = engine::di::Inject<engine::app::FrameClock&>;
    explicit GameSoundLimit(engine::app::FrameClock& clock);

    // True when the spawn may go on (and then the time is recorded); false: the request stays silent.
    bool TryAccept(GameSoundType type);

private:
    engine::app::FrameClock& _clock;
    // Real time of the last accepted spawn, for the limited types only.
    std::array<std::optional<double>, GameSoundTypeCount> _soundLimit{};
};

} // namespace App
