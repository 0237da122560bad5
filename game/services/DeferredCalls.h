#pragma once

#include "engine/async/Scheduler.h"
#include "engine/async/Task.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace Quillaret::Common {

// Runs actions on a later frame of the frame loop, in unscaled time: the local stand-ins answer their
// callers this way, as an outside service would, so no caller is called back from inside its own
// request. The pending calls belong to this object and are dropped with it.
class DeferredCalls {
public:
    explicit DeferredCalls(engine::async::Scheduler& scheduler);
    DeferredCalls(const DeferredCalls&) = delete;
    DeferredCalls& operator=(const DeferredCalls&) = delete;

    // A length of 0 (or less) runs the action at the next frame.
    void After(double seconds, std::function<void()> action);
    std::size_t PendingCount() const;

private:
    engine::async::Task<void> Run(double seconds, std::function<void()> action);

    engine::async::Scheduler& _scheduler;
    std::vector<engine::async::Task<void>> _pending;
};

} // namespace Quillaret::Common
