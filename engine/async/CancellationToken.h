#pragma once

#include <exception>
#include <initializer_list>
#include <memory>
#include <vector>

namespace engine::async {

// Thrown at the await of a wait whose token was cancelled, so the body after it never runs.
class TaskCanceled : public std::exception {
public:
    const char* what() const noexcept override { return "The task was canceled."; }
};

namespace detail {

// Shared between a source and its tokens. A linked source also counts as cancelled when any
// of its parents is, so cancelling a stage's source ends every wait that hangs below it.
struct CancellationState {
    bool Cancelled = false;
    std::vector<std::shared_ptr<CancellationState>> Parents;

    bool IsCancelled() const {
        if (Cancelled) {
            return true;
        }
        for (const auto& parent : Parents) {
            if (parent->IsCancelled()) {
                return true;
            }
        }
        return false;
    }

    bool DependsOn(const CancellationState* other) const {
        if (this == other) {
            return true;
        }
        for (const auto& parent : Parents) {
            if (parent->DependsOn(other)) {
                return true;
            }
        }
        return false;
    }
};

} // namespace detail

// A read-only view of a cancellation source. The default token is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;

    static CancellationToken None() { return {}; }

    bool CanBeCanceled() const { return _state != nullptr; }
    bool IsCancellationRequested() const { return _state && _state->IsCancelled(); }
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) {
            throw TaskCanceled();
        }
    }

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state)
        : _state(std::move(state)) {}

    std::shared_ptr<detail::CancellationState> _state;
};

// Owns one cancellation. Move-only: the owner (a stage object, a screen) decides when it ends.
// Destroying a source does not cancel it; waits that hold its tokens simply never see a cancel.
class CancellationSource {
public:
    CancellationSource()
        : _state(std::make_shared<detail::CancellationState>()) {}

    // Cancelled by its own Cancel() or when any of the linked tokens is cancelled.
    explicit CancellationSource(std::initializer_list<CancellationToken> linked)
        : CancellationSource() {
        for (const auto& token : linked) {
            Link(token);
        }
    }

    CancellationSource(CancellationSource&&) noexcept = default;
    CancellationSource& operator=(CancellationSource&&) noexcept = default;
    CancellationSource(const CancellationSource&) = delete;
    CancellationSource& operator=(const CancellationSource&) = delete;

    CancellationToken Token() const { return CancellationToken(_state); }
    void Cancel() {
        if (_state) {
            _state->Cancelled = true;
        }
    }
    bool IsCancellationRequested() const { return _state && _state->IsCancelled(); }

    // Makes this source follow another token too. A token that can never cancel is ignored, and
    // so is a link that would make a cycle.
    void Link(const CancellationToken& parent) {
        if (_state && parent._state && !parent._state->DependsOn(_state.get())) {
            _state->Parents.push_back(parent._state);
        }
    }

private:
    std::shared_ptr<detail::CancellationState> _state;
};

} // namespace engine::async
