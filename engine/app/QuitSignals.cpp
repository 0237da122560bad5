/*
 * Holds the first quit signal in a process-wide atomic for the frame loop to poll; nothing here
 * resets it.
 */
#include "engine/app/QuitSignals.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>

namespace engine::app::QuitSignals {

namespace {

std::atomic<int> ReceivedSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free flag");

// Only async-signal-safe work here: one atomic exchange, and _exit for the second signal.
void OnSignal(int signal) {
    int none = 0;
    // Succeeds only while the flag is 0, so a later signal never replaces the first. A second
    // SIGINT (2) exits with 130.
    if (!ReceivedSignal.compare_exchange_strong(none, signal)) {
        ::_exit(128 + signal);
    }
}

} // namespace

void Install() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // Lets interrupted system calls that support it resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        ::sigaction(signal, &action, nullptr);
    }
}

int Received() {
    return ReceivedSignal.load(std::memory_order_relaxed);
}

} // namespace engine::app::QuitSignals
