#pragma once

// SIGTERM, SIGINT and SIGHUP ask for the normal quit, as closing the window does. The handler only
// stores the signal in a lock-free atomic; the frame loop reads it before each frame and turns it into
// AppEvents::RequestQuit, so the quit hooks (the save) run once, on the main thread. A second signal,
// while the first one's quit is on its way or running, ends the process at once with 128 + its number.

namespace engine::app::QuitSignals {

// Installs the handlers; the process's earlier handlers for these signals are replaced.
void Install();
// The signal that asked for the quit; 0 when none has.
int Received();

} // namespace engine::app::QuitSignals
