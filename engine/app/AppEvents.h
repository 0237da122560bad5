#pragma once

#include "engine/app/CallbackList.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine::app {

// Application-level events: going to the background and back (pause), quitting, and the back key.
// The driver reports them while it polls; the game listens (it saves on pause and on quit).
class AppEvents {
public:
    AppEvents() = default;
    AppEvents(const AppEvents&) = delete;
    AppEvents& operator=(const AppEvents&) = delete;

    CallbackHandle OnPause(std::function<void(bool)> hook) { return _pause.Add(std::move(hook)); }
    CallbackHandle OnQuit(std::function<void()> hook) { return _quit.Add(std::move(hook)); }
    CallbackHandle OnBackKey(std::function<void()> hook) { return _backKey.Add(std::move(hook)); }
    // False when the handle is unknown or already removed.
    bool Remove(CallbackHandle handle);
    std::size_t QuitHookCount() const { return _quit.Count(); }

    // Runs the quit hooks once and stops the frame loop after the current frame. Later calls, also
    // from inside a quit hook, do nothing. A throwing hook is logged and the others still run, so a
    // failure in one cannot skip the save in another.
    void RequestQuit();
    bool QuitRequested() const { return _quitRequested; }

    // Reported by the driver. Pause hooks hear changes only (a repeated report is ignored); a throwing
    // pause hook is logged like a quit hook.
    void NotifyPause(bool paused);
    bool Paused() const { return _paused; }

    // Reported by the driver when the back key (Escape) goes down; BackKeyDown stays true for the rest
    // of the frame.
    void NotifyBackKey();
    bool BackKeyDown() const { return _backKeyDown; }

    // Called by the frame loop before the driver polls.
    void BeginFrame() { _backKeyDown = false; }

private:
    enum Tag : std::uint8_t { PauseTag = 1, QuitTag = 2, BackKeyTag = 3 };

    CallbackList<bool> _pause{PauseTag};
    CallbackList<> _quit{QuitTag};
    CallbackList<> _backKey{BackKeyTag};
    bool _quitRequested = false;
    bool _paused = false;
    bool _backKeyDown = false;
};

} // namespace engine::app
