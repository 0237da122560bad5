#include "engine/app/FocusPause.h"

#include "engine/app/FrameLoop.h"

namespace engine::app {

FocusPause::FocusPause(FrameLoop& loop)
    : _loop(loop)
    , _hook(loop.Events().OnPause([this](bool paused) {
        // A second pause must not take the held scale for 0.
        if (paused == _paused) {
            return;
        }
        _paused = paused;
        if (paused) {
            _heldScale = _loop.Clock().TimeScale();
            _loop.Clock().SetTimeScale(0.0f);
        } else {
            _loop.Clock().SetTimeScale(_heldScale);
        }
    })) {}

FocusPause::~FocusPause() {
    _loop.Events().Remove(_hook);
}

} // namespace engine::app
