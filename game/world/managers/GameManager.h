#pragma once

#include "engine/app/CallbackList.h"
#include "engine/di/Inject.h"

#include <cstdint>

namespace engine::app {
class FixedStepClock;
}
namespace engine::tween {
class TweenManager;
}
namespace App::Upgrades {
class UpgradeState;
}
namespace App::Managers {
class JunkyardManager;
class TrafficManager;
} // namespace App::Managers

namespace App {

class SettingsState;

// The stage's fixed-step main loop. Each simulation step runs the junkyard manager's tick, the
// traffic manager's tick and one step of the manual tween channel.
//
// The steps come from the engine's one fixed-step clock, which turns the scaled frame time into
// whole steps of SettingsState.GameSpeed and runs them for every stepped system in a fixed order:
// this loop first, then the per-step loops, then the tick timers. So the main loop, the loops and
// the timers never drift apart. The frame time is already clamped by the engine's frame clock, so
// a stall cannot run thousands of steps here; this loop adds no cap of its own.
//
// The card state joins between the upgrades and the traffic manager:
//   GameManager(SettingsState&, JunkyardManager&, UpgradeState&, CardState&, TrafficManager&,
//               TweenManager&, FixedStepClock&)
// and every card of CardState is then refreshed after the upgrades when the loop is made.
class GameManager final {
public:
    using Inject = engine::di::Inject<SettingsState&, Managers::JunkyardManager&, Upgrades::UpgradeState&,
                                      Managers::TrafficManager&, engine::tween::TweenManager&,
                                      engine::app::FixedStepClock&>;
    // The settings come first so the clock already runs at their GameSpeed when the loop joins it.
    // Refreshes every upgrade from its loaded level (prices, flags, requirements, property values),
    // in the registry's order, then joins the fixed steps from the next step on.
    GameManager(SettingsState& settingsState, Managers::JunkyardManager& junkyardManager,
                Upgrades::UpgradeState& upgradeState, Managers::TrafficManager& trafficManager,
                engine::tween::TweenManager& tweens, engine::app::FixedStepClock& fixedSteps);
    ~GameManager();
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    // One simulation step: the junkyard first, then the traffic, then the manual tweens. The
    // fixed-step clock calls it.
    void Step();
    // Steps run since the loop was made.
    std::uint64_t StepCount() const { return _stepCount; }

private:
    Managers::JunkyardManager& _junkyardManager;
    Managers::TrafficManager& _trafficManager;
    engine::tween::TweenManager& _tweens;
    engine::app::FixedStepClock& _fixedSteps;
    engine::app::CallbackHandle _stepHandle;
    std::uint64_t _stepCount = 0;
};

} // namespace App
