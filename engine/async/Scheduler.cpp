/*
 * Runs suspended coroutines from a frame loop. Awaiters enter their nodes in a list of plain
 * pointers, and an update advances both clocks, collects the waits that are due, sorts them and
 * only then resumes them one by one. Resumed code can start or destroy waits in the middle of
 * this, so an ended wait leaves a null in its slot and slots are closed up only outside that pass.
 * Finished detached coroutines are destroyed last.
 */
#include "engine/async/Scheduler.h"

#include "engine/io/Log.h"

#include <algorithm>
#include <cmath>

namespace engine::async {

namespace detail {

void ReportUnobserved(const std::exception_ptr& exception) {
    try {
        // Rethrowing is how the stored exception's type is recovered. The pointer must not be
        // null, which the callers ensure by asking NeedsReport first.
        std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        io::Log::Error(error.what());
    } catch (...) {
        io::Log::Error("A task ended with an exception that is not a std::exception.");
    }
}

WaitAwaiterBase::~WaitAwaiterBase() {
    // A null Owner means there is nothing to take back: the wait never suspended, was already
    // resumed, or outlived the scheduler.
    if (_node.Owner) {
        _node.Owner->Unregister(_node);
    }
}

void WaitAwaiterBase::await_suspend(std::coroutine_handle<> continuation) {
    _node.Continuation = continuation;
    _scheduler.Register(_node);
}

} // namespace detail

namespace {

// Frame deltas are sums of decimal fractions: ten frames of 0.1 s must end a one-second delay.
constexpr double DueTolerance = 1e-9;

// Infinity is refused too, since it would leave the clock infinite and make every later delay on
// it due at the next update.
double SafeDelta(double delta) {
    return std::isfinite(delta) && delta > 0.0 ? delta : 0.0;
}

} // namespace

Scheduler::Scheduler() {
    _waits.reserve(64);
    _due.reserve(64);
    _detached.reserve(16);
}

Scheduler::~Scheduler() {
    // Destroying a detached frame runs its awaiters' destructors, which still reach this scheduler.
    while (!_detached.empty()) {
        Detached entry = _detached.back();
        _detached.pop_back();
        entry.Handle.destroy();
    }
    // Tasks owned elsewhere may outlive us: their waits must no longer point back here.
    for (detail::WaitNode* node : _waits) {
        if (node) {
            node->Owner = nullptr;
        }
    }
}

void Scheduler::Register(detail::WaitNode& node) {
    node.Owner = this;
    node.Sequence = _nextSequence++;
    node.Index = _waits.size();
    if (node.WaitKind == detail::WaitNode::Kind::Delay) {
        // Turns a length into a due time: 1.5 s begun at clock 4.0 is due at 5.5. Inside an update
        // the clock already stands at the frame's end, so delays started by a continuation count
        // from there.
        node.Seconds += node.Clock == TimeKind::Scaled ? _scaledTime : _unscaledTime;
    }
    _waits.push_back(&node);
    ++_liveWaits;
}

void Scheduler::Unregister(detail::WaitNode& node) {
    // Nulling instead of erasing keeps the Index of the other nodes valid. With 10 waits left, the
    // list is closed up once it holds more than 36 slots.
    _waits[node.Index] = nullptr;
    node.Owner = nullptr;
    --_liveWaits;
    if (!_updating && _waits.size() > 2 * _liveWaits + 16) {
        Compact();
    }
}

void Scheduler::Compact() {
    std::size_t kept = 0;
    for (detail::WaitNode* node : _waits) {
        if (node) {
            node->Index = kept;
            _waits[kept++] = node;
        }
    }
    _waits.resize(kept);
}

void Scheduler::Update(double scaledDelta, double unscaledDelta) {
    // A nested run would clear _due and move slots while the outer loop still relies on both.
    if (_updating) {
        io::Log::Error("Scheduler.Update was called from inside a continuation; the call is ignored.");
        return;
    }
    _updating = true;
    ++_frameCount;
    const double scaledStep = SafeDelta(scaledDelta);
    const double unscaledStep = SafeDelta(unscaledDelta);
    const double scaledBefore = _scaledTime;
    const double unscaledBefore = _unscaledTime;
    _scaledTime += scaledStep;
    _unscaledTime += unscaledStep;

    Compact();
    _due.clear();
    // Waits added while this runs (by a check or a continuation) belong to later frames.
    const std::size_t count = _waits.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::WaitNode* node = _waits[i];
        if (!node) {
            continue;
        }
        double moment = 0.0;
        bool due = node->Token.IsCancellationRequested();
        if (!due) {
            switch (node->WaitKind) {
            case detail::WaitNode::Kind::NextFrame:
                due = true;
                break;
            case detail::WaitNode::Kind::Delay: {
                const bool scaled = node->Clock == TimeKind::Scaled;
                const double now = scaled ? _scaledTime : _unscaledTime;
                due = node->Seconds <= now + DueTolerance;
                const double step = scaled ? scaledStep : unscaledStep;
                if (due && step > 0.0) {
                    // A clock going from 1.0 to 1.5 with a due time of 1.2 gives (1.2 - 1.0) / 0.5
                    // = 0.4. As fractions of their steps, scaled and unscaled delays can be
                    // ordered against each other.
                    moment = std::clamp((node->Seconds - (scaled ? scaledBefore : unscaledBefore)) / step,
                                        0.0, 1.0);
                }
                break;
            }
            case detail::WaitNode::Kind::Until:
                due = node->Check(node->CheckContext);
                // The check may have destroyed its own coroutine.
                if (_waits[i] != node) {
                    continue;
                }
                break;
            }
        }
        if (due) {
            _due.push_back({moment, node->Sequence, i});
        }
    }
    std::sort(_due.begin(), _due.end(), [](const DueWait& a, const DueWait& b) {
        return a.Moment != b.Moment ? a.Moment < b.Moment : a.Sequence < b.Sequence;
    });

    // Index-based: a continuation may start waits, end other tasks or cancel their tokens.
    for (std::size_t i = 0; i < _due.size(); ++i) {
        const DueWait entry = _due[i];
        detail::WaitNode* node = _waits[entry.Index];
        if (!node || node->Sequence != entry.Sequence) {
            continue; // its task was destroyed by an earlier continuation
        }
        // The node is released before resuming, because the resumed coroutine normally destroys
        // its awaiter, whose destructor would otherwise unregister it again and lower _liveWaits
        // twice.
        _waits[entry.Index] = nullptr;
        --_liveWaits;
        node->Owner = nullptr;
        // A cancel issued earlier in this same frame still stops the body at its await.
        node->Canceled = node->Token.IsCancellationRequested();
        node->Continuation.resume();
    }
    _due.clear();
    ReapDetached();
    _updating = false;
}

void Scheduler::AddDetached(std::coroutine_handle<> handle, detail::PromiseBase& promise) {
    if (handle.done()) {
        if (promise.NeedsReport()) {
            detail::ReportUnobserved(promise.Exception());
        }
        handle.destroy();
        return;
    }
    _detached.push_back({handle, &promise});
}

void Scheduler::ReapDetached() {
    for (std::size_t i = 0; i < _detached.size();) {
        Detached entry = _detached[i];
        if (!entry.Handle.done()) {
            ++i;
            continue;
        }
        // Taken out before being destroyed, since destructors in the frame may spawn tasks and
        // change the vector. The index stays put because the next entry slides into this slot.
        _detached.erase(_detached.begin() + static_cast<std::ptrdiff_t>(i));
        if (entry.Promise->NeedsReport()) {
            detail::ReportUnobserved(entry.Promise->Exception());
        }
        entry.Handle.destroy();
    }
}

} // namespace engine::async
