#pragma once

// Task<T>: a coroutine that starts at once, runs until its first wait and is then resumed by the
// Scheduler's Update (never by another thread). Awaiting a task hands its result or its exception
// to the awaiting coroutine. A task owns its coroutine frame: destroying a pending task destroys
// the frame, and the frame's waits take themselves off the scheduler.

#include "engine/async/CancellationToken.h"

#include <coroutine>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

namespace engine::async {

class Scheduler;

template <typename T = void>
class Task;

namespace detail {

// Logs an exception that no one will ever see (detached task, or a task dropped unawaited).
void ReportUnobserved(const std::exception_ptr& exception);

class PromiseBase;

// The link between a pending task and the one coroutine awaiting it. Either side clears it when
// it goes away first, so neither touches the other after that.
struct AwaiterLink {
    PromiseBase* Awaited = nullptr;
};

class PromiseBase {
public:
    PromiseBase() = default;
    PromiseBase(const PromiseBase&) = delete;
    PromiseBase& operator=(const PromiseBase&) = delete;
    ~PromiseBase() {
        if (_awaiter) {
            _awaiter->Awaited = nullptr;
        }
    }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <typename P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> handle) noexcept {
            PromiseBase& promise = handle.promise();
            std::coroutine_handle<> next = promise._continuation;
            promise.Detach();
            return next ? next : std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

    std::suspend_never initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }

    void unhandled_exception() noexcept {
        _exception = std::current_exception();
        try {
            throw;
        } catch (const TaskCanceled&) {
            _canceled = true;
        } catch (...) {
        }
    }

    const std::exception_ptr& Exception() const { return _exception; }
    bool Canceled() const { return _canceled; }
    bool Observed() const { return _observed; }
    void MarkObserved() { _observed = true; }
    void RethrowIfFaulted() {
        _observed = true;
        if (_exception) {
            std::rethrow_exception(_exception);
        }
    }
    // An exception that ends a task quietly (a cancel) is not worth a log line.
    bool NeedsReport() const { return _exception && !_canceled && !_observed; }

    bool HasAwaiter() const { return _awaiter != nullptr; }
    void Attach(AwaiterLink& awaiter, std::coroutine_handle<> continuation) {
        _awaiter = &awaiter;
        awaiter.Awaited = this;
        _continuation = continuation;
    }
    void Detach() {
        if (_awaiter) {
            _awaiter->Awaited = nullptr;
        }
        _awaiter = nullptr;
        _continuation = {};
    }

private:
    std::exception_ptr _exception;
    std::coroutine_handle<> _continuation;
    AwaiterLink* _awaiter = nullptr;
    bool _canceled = false;
    bool _observed = false;
};

template <typename T>
class Promise final : public PromiseBase {
public:
    Task<T> get_return_object() noexcept;

    template <typename U = T>
    void return_value(U&& value) {
        _value.emplace(std::forward<U>(value));
    }

    T& Value() { return *_value; }

private:
    std::optional<T> _value;
};

template <>
class Promise<void> final : public PromiseBase {
public:
    Task<void> get_return_object() noexcept;
    void return_void() const noexcept {}
};

// Awaits a task; Move decides whether the result is moved out (awaiting an rvalue) or copied.
template <typename T, bool Move>
class TaskAwaiter : private AwaiterLink {
public:
    explicit TaskAwaiter(std::coroutine_handle<Promise<T>> handle)
        : _handle(handle) {}
    TaskAwaiter(const TaskAwaiter&) = delete;
    TaskAwaiter& operator=(const TaskAwaiter&) = delete;
    ~TaskAwaiter() {
        // The awaiting coroutine was destroyed while it waited: the task must not resume it later.
        if (Awaited) {
            Awaited->Detach();
        }
    }

    bool await_ready() const noexcept { return !_handle || _handle.done(); }

    void await_suspend(std::coroutine_handle<> continuation) {
        Promise<T>& promise = _handle.promise();
        if (promise.HasAwaiter()) {
            throw std::logic_error("A task can be awaited by only one coroutine at a time.");
        }
        promise.Attach(*this, continuation);
    }

    T await_resume() {
        if (!_handle) {
            throw std::logic_error("Awaited an empty task.");
        }
        if (!_handle.done()) {
            throw std::logic_error("Awaited a task that was destroyed before it finished.");
        }
        Promise<T>& promise = _handle.promise();
        promise.RethrowIfFaulted();
        if constexpr (std::is_void_v<T>) {
            return;
        } else if constexpr (Move) {
            return std::move(promise.Value());
        } else {
            return promise.Value();
        }
    }

private:
    std::coroutine_handle<Promise<T>> _handle;
};

} // namespace detail

template <typename T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& other) noexcept
        : _handle(std::exchange(other._handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool IsValid() const { return static_cast<bool>(_handle); }
    bool IsDone() const { return _handle && _handle.done(); }
    bool IsFaulted() const {
        return IsDone() && _handle.promise().Exception() && !_handle.promise().Canceled();
    }
    bool IsCanceled() const { return IsDone() && _handle.promise().Canceled(); }
    bool IsCompletedSuccessfully() const { return IsDone() && !_handle.promise().Exception(); }

    // For the driver of a finished task: its value, or its exception rethrown.
    decltype(auto) Result() {
        if (!IsDone()) {
            throw std::logic_error("The task has not finished.");
        }
        _handle.promise().RethrowIfFaulted();
        if constexpr (!std::is_void_v<T>) {
            return static_cast<T&>(_handle.promise().Value());
        }
    }

    // Hands the task to the scheduler, which keeps it alive until it finishes.
    void Forget(Scheduler& scheduler) &&;

    auto operator co_await() & noexcept { return detail::TaskAwaiter<T, false>(_handle); }
    auto operator co_await() && noexcept { return detail::TaskAwaiter<T, true>(_handle); }

    // Gives up ownership of the frame (the scheduler takes it).
    Handle Release() noexcept { return std::exchange(_handle, {}); }

private:
    friend class detail::Promise<T>;
    explicit Task(Handle handle) noexcept
        : _handle(handle) {}

    void Reset() noexcept {
        if (!_handle) {
            return;
        }
        if (_handle.done() && _handle.promise().NeedsReport()) {
            detail::ReportUnobserved(_handle.promise().Exception());
        }
        std::exchange(_handle, {}).destroy();
    }

    Handle _handle;
};

template <typename T>
Task<T> detail::Promise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}

inline Task<void> detail::Promise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}

// Tasks that are already finished, for code paths with nothing to wait for.
template <typename T>
Task<std::decay_t<T>> FromResult(T value) {
    co_return std::move(value);
}

inline Task<void> CompletedTask() {
    co_return;
}

} // namespace engine::async
