/*
 * Gives a bot a looping timer from a shared pool and hands it back through the stage exit; the
 * helpers at the end turn saved-up work into a whole count.
 */
#include "game/world/bots/BaseBot.h"

#include "game/rules/player/ToastMessageHandler.h"

#include "engine/mediator/Mediator.h"
#include "engine/text/Rounding.h"

#include <algorithm>
#include <utility>

namespace App {

BaseBot::BaseBot(engine::mediator::Mediator& mediator, TickTimer::Pool& tickTimerPool, std::string name,
                 engine::rx::MessageBus& bus)
    : _mediator(mediator)
    , _tickTimerPool(tickTimerPool)
    , _stageExit(bus, [this] { LeaveStage(); }) {
    TickTimer& timer = _tickTimerPool.Spawn(std::move(name), IntervalSeconds);
    timer.SetLoop(true).SetOnTimer([this] { OnTimer(); });
    _timer = &timer;
}

BaseBot::~BaseBot() {
    _stageExit.Leave();
}

void BaseBot::OnTimer() {}

void BaseBot::Notification(std::string message) {
    _mediator.Send(Player::Commands::ToastMessageCommand(std::move(message)));
}

void BaseBot::LeaveStage() {
    // The pool is asked first because the timer may already be back there; clearing the pointer
    // afterwards makes a second call harmless.
    if (_timer != nullptr && _tickTimerPool.IsActive(*_timer)) {
        _tickTimerPool.Despawn(*_timer);
    }
    _timer = nullptr;
}

float ClampToLimit(float accumulator, float limit) {
    return std::min(std::max(accumulator, 0.0f), limit);
}

int ItemsToHandle(float accumulator, float limit) {
    // Within a limit of 10, 2.5 gives 2 and 3.5 gives 4; a limit of -3 gives -3.
    return engine::text::RoundToEven(static_cast<double>(ClampToLimit(accumulator, limit)));
}

} // namespace App
