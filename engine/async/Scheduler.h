#pragma once

// The frame loop's coroutine scheduler.
//   - Update(scaled, unscaled): once per frame; resumes the waits that came due, in the order they
//     came due within the frame (ties in the order they started waiting).
//   - NextFrame / Delay / DelaySeconds / WaitUntil: awaitables, each with an optional token. A wait
//     whose token is cancelled ends at the next Update with TaskCanceled thrown at the await.
//   - Spawn / Task::Forget: detached tasks, owned here until they finish; their errors are logged.
// Waits live inside the waiting coroutine's frame and are only pointed to from here, so waiting
// allocates nothing once the wait list has grown to its working size.

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"

#include <chrono>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine::async {

enum class TimeKind { Scaled, Unscaled };

namespace detail {

struct WaitNode {
    enum class Kind : std::uint8_t { NextFrame, Delay, Until };

    Kind WaitKind = Kind::NextFrame;
    TimeKind Clock = TimeKind::Scaled;
    double Seconds = 0.0; // a delay's length until it is registered, then its due time
    bool (*Check)(void*) = nullptr;
    void* CheckContext = nullptr;
    CancellationToken Token;
    std::coroutine_handle<> Continuation;
    Scheduler* Owner = nullptr;
    std::uint64_t Sequence = 0;
    std::size_t Index = 0;
    bool Canceled = false;
};

// Shared by every scheduler awaitable: registers its node when the coroutine suspends and takes
// it off the scheduler again if the coroutine frame is destroyed while it still waits.
class WaitAwaiterBase {
public:
    WaitAwaiterBase(const WaitAwaiterBase&) = delete;
    WaitAwaiterBase& operator=(const WaitAwaiterBase&) = delete;
    ~WaitAwaiterBase();

    void await_suspend(std::coroutine_handle<> continuation);
    void await_resume() const {
        if (_node.Canceled) {
            throw TaskCanceled();
        }
    }

protected:
    WaitAwaiterBase(Scheduler& scheduler, CancellationToken token)
        : _scheduler(scheduler) {
        _node.Token = std::move(token);
    }
    bool ReadyIfCanceled() {
        _node.Canceled = _node.Token.IsCancellationRequested();
        return _node.Canceled;
    }

    Scheduler& _scheduler;
    WaitNode _node;
};

} // namespace detail

class NextFrameAwaiter : public detail::WaitAwaiterBase {
public:
    NextFrameAwaiter(Scheduler& scheduler, CancellationToken token)
        : WaitAwaiterBase(scheduler, std::move(token)) {
        _node.WaitKind = detail::WaitNode::Kind::NextFrame;
    }
    bool await_ready() { return ReadyIfCanceled(); }
};

class DelayAwaiter : public detail::WaitAwaiterBase {
public:
    DelayAwaiter(Scheduler& scheduler, double seconds, TimeKind clock, CancellationToken token)
        : WaitAwaiterBase(scheduler, std::move(token)) {
        _node.WaitKind = detail::WaitNode::Kind::Delay;
        _node.Clock = clock;
        _node.Seconds = seconds > 0.0 ? seconds : 0.0; // also turns NaN into 0
    }
    bool await_ready() { return ReadyIfCanceled(); }
};

template <typename Predicate>
class WaitUntilAwaiter : public detail::WaitAwaiterBase {
public:
    WaitUntilAwaiter(Scheduler& scheduler, Predicate predicate, CancellationToken token)
        : WaitAwaiterBase(scheduler, std::move(token))
        , _predicate(std::move(predicate)) {
        _node.WaitKind = detail::WaitNode::Kind::Until;
        _node.Check = [](void* context) { return static_cast<bool>((*static_cast<Predicate*>(context))()); };
        _node.CheckContext = &_predicate;
    }
    // A condition that already holds does not cost a frame.
    bool await_ready() { return ReadyIfCanceled() || static_cast<bool>(_predicate()); }

private:
    Predicate _predicate;
};

class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Advances both clocks (negative or NaN deltas count as 0) and resumes what came due.
    void Update(double scaledDelta, double unscaledDelta);

    double ScaledTime() const { return _scaledTime; }
    double UnscaledTime() const { return _unscaledTime; }
    std::uint64_t FrameCount() const { return _frameCount; }

    NextFrameAwaiter NextFrame(CancellationToken token = {}) { return {*this, std::move(token)}; }

    template <typename Rep, typename Period>
    DelayAwaiter Delay(std::chrono::duration<Rep, Period> length, TimeKind clock = TimeKind::Scaled,
                       CancellationToken token = {}) {
        return {*this, std::chrono::duration<double>(length).count(), clock, std::move(token)};
    }
    template <typename Rep, typename Period>
    DelayAwaiter Delay(std::chrono::duration<Rep, Period> length, CancellationToken token) {
        return Delay(length, TimeKind::Scaled, std::move(token));
    }
    DelayAwaiter DelaySeconds(double seconds, TimeKind clock = TimeKind::Scaled,
                              CancellationToken token = {}) {
        return {*this, seconds, clock, std::move(token)};
    }

    // The predicate is checked when awaited and then once per Update until it holds.
    template <typename Predicate>
    WaitUntilAwaiter<Predicate> WaitUntil(Predicate predicate, CancellationToken token = {}) {
        return {*this, std::move(predicate), std::move(token)};
    }

    template <typename T>
    void Spawn(Task<T>&& task) {
        auto handle = task.Release();
        if (handle) {
            AddDetached(handle, handle.promise());
        }
    }

    std::size_t PendingWaitCount() const { return _liveWaits; }
    std::size_t DetachedCount() const { return _detached.size(); }

private:
    friend class detail::WaitAwaiterBase;

    struct Detached {
        std::coroutine_handle<> Handle;
        detail::PromiseBase* Promise;
    };
    struct DueWait {
        double Moment; // where in this frame the wait came due, 0 (start) to 1 (end)
        std::uint64_t Sequence;
        std::size_t Index;
    };

    void Register(detail::WaitNode& node);
    void Unregister(detail::WaitNode& node);
    void AddDetached(std::coroutine_handle<> handle, detail::PromiseBase& promise);
    void ReapDetached();
    void Compact();

    std::vector<detail::WaitNode*> _waits; // null where a wait ended; compacted between updates
    std::vector<DueWait> _due;
    std::vector<Detached> _detached;
    std::size_t _liveWaits = 0;
    std::uint64_t _nextSequence = 0;
    std::uint64_t _frameCount = 0;
    double _scaledTime = 0.0;
    double _unscaledTime = 0.0;
    bool _updating = false;
};

template <typename T>
void Task<T>::Forget(Scheduler& scheduler) && {
    scheduler.Spawn(std::move(*this));
}

} // namespace engine::async
