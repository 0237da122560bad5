#pragma once

#include "game/frame/TickTimer.h"
#include "game/world/managers/StageExit.h"

#include <string>
#include <string_view>

namespace engine::mediator {
class Mediator;
}
namespace engine::rx {
class MessageBus;
}

namespace App {

// A department manager that acts once a minute of simulated time. It changes the game only through
// commands and tells the player what it did in a toast.
class BaseBot {
public:
    // Seconds of simulated time between two of the bot's rounds.
    static constexpr float IntervalSeconds = 60.0f;

    virtual ~BaseBot();
    BaseBot(const BaseBot&) = delete;
    BaseBot& operator=(const BaseBot&) = delete;

    // One round of the bot's work; the timer calls it every minute.
    virtual void OnTimer();

    // Null once the stage is left.
    const TickTimer* Timer() const { return _timer; }

protected:
    // Starts the bot's looping timer, named `name`, which lives until the stage is left.
    BaseBot(engine::mediator::Mediator& mediator, TickTimer::Pool& tickTimerPool, std::string name,
            engine::rx::MessageBus& bus);

    // Queues a toast for the player.
    void Notification(std::string message);

    // The rich-text icons of the toasts.
    static constexpr std::string_view BotIcon = "<sprite index=37>";
    static constexpr std::string_view VehicleIcon = "<sprite index=79>";
    static constexpr std::string_view MoneyIcon = "<sprite index=44>";

    engine::mediator::Mediator& _mediator;

private:
    void LeaveStage();

    TickTimer::Pool& _tickTimerPool;
    // Held only to give it back: its action points at this bot.
    TickTimer* _timer = nullptr;
    Managers::StageExit _stageExit;
};

// The number of items a round may handle: the accumulator kept within 0 and the limit, rounded half to
// even. Written out by hand so a limit below 0 gives a negative count rather than an undefined clamp.
float ClampToLimit(float accumulator, float limit);
int ItemsToHandle(float accumulator, float limit);

} // namespace App
