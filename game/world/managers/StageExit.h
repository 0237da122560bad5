#pragma once

#include "engine/rx/MessageBus.h"
#include "engine/rx/Subscription.h"

#include <functional>
#include <utility>

namespace App::Managers {

// Runs a manager's leave step once: when the next stage scene starts loading, or when the manager
// ends first (the owner calls Leave from its destructor). Views and timers must go back while their
// scene still stands, and when the game quits the scene goes before the stage context.
class StageExit {
public:
    StageExit(engine::rx::MessageBus& bus, std::function<void()> leave);
    StageExit(const StageExit&) = delete;
    StageExit& operator=(const StageExit&) = delete;

    void Leave();
    bool Left() const { return _left; }

private:
    std::function<void()> _leave;
    bool _left = false;
    engine::rx::Subscription _sceneLoad;
};

} // namespace App::Managers
