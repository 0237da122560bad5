#pragma once

#include "engine/app/CallbackList.h"

namespace engine::app {

class FrameLoop;

// Scaled time stands still while the application is in the background, as on a phone: a pause
// holds the time scale at 0 and the resume brings back the scale it had. The pause hooks that save
// the game have run by then.
class FocusPause {
public:
    explicit FocusPause(FrameLoop& loop);
    ~FocusPause();
    FocusPause(const FocusPause&) = delete;
    FocusPause& operator=(const FocusPause&) = delete;

private:
    FrameLoop& _loop;
    float _heldScale = 1.0f;
    bool _paused = false;
    CallbackHandle _hook;
};

} // namespace engine::app
