/*
 * Runs the registered hooks on pause, quit and back key, setting the matching flag first so that
 * hooks already see the new state.
 */
#include "engine/app/AppEvents.h"

#include "engine/io/Log.h"

#include <exception>
#include <string>

namespace engine::app {

namespace {

auto LogFailure(const char* what) {
    // Only the pointer is captured, so the text must outlive the lambda, as string literals do.
    return [what](std::exception_ptr error) {
        std::string reason = "unknown error";
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            reason = e.what();
        } catch (...) {
        }
        io::Log::Error(std::string(what) + " failed: " + reason);
    };
}

} // namespace

bool AppEvents::Remove(CallbackHandle handle) {
    switch (handle.Tag()) {
    case PauseTag:
        return _pause.Remove(handle);
    case QuitTag:
        return _quit.Remove(handle);
    case BackKeyTag:
        return _backKey.Remove(handle);
    default:
        return false;
    }
}

void AppEvents::RequestQuit() {
    if (_quitRequested) {
        return;
    }
    // Set before the hooks run, or a hook requesting quit again would recurse.
    _quitRequested = true;
    _quit.InvokeGuarded(LogFailure("Quit hook"));
}

void AppEvents::NotifyPause(bool paused) {
    if (paused == _paused) {
        return;
    }
    _paused = paused;
    _pause.InvokeGuarded(LogFailure("Pause hook"), paused);
}

void AppEvents::NotifyBackKey() {
    _backKeyDown = true;
    // Unguarded, so a throwing hook skips the later ones and its exception reaches the caller.
    _backKey.Invoke();
}

} // namespace engine::app
