/*
 * Runs each delayed action as a coroutine whose task is kept in a list. Finished tasks stay there
 * until the next After call removes them.
 */
#include "game/services/DeferredCalls.h"

#include <algorithm>
#include <utility>

namespace Quillaret::Common {

DeferredCalls::DeferredCalls(engine::async::Scheduler& scheduler)
    : _scheduler(scheduler) {
    _pending.reserve(8);
}

void DeferredCalls::After(double seconds, std::function<void()> action) {
    // Finished calls are let go here rather than from inside their own frame.
    std::erase_if(_pending, [](const engine::async::Task<void>& task) { return task.IsDone(); });
    _pending.push_back(Run(seconds, std::move(action)));
}

std::size_t DeferredCalls::PendingCount() const {
    // Finished tasks may still be in the list, so its size would count too many.
    return static_cast<std::size_t>(
        std::count_if(_pending.begin(), _pending.end(), [](const auto& task) { return !task.IsDone(); }));
}

// The action is taken by value so that it lives in the coroutine's frame across the wait; a
// reference could dangle by then.
engine::async::Task<void> DeferredCalls::Run(double seconds, std::function<void()> action) {
    co_await _scheduler.DelaySeconds(seconds, engine::async::TimeKind::Unscaled);
    action();
}

} // namespace Quillaret::Common
