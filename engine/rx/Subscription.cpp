/*
 * Ends a subscription either by removing its id from a source's subscriber list or by disposing a
 * wrapped object. Destruction and move assignment both go through Dispose, and Create wraps a
 * callback so that it takes the same path. An id of 0 and a null disposable mean there is nothing
 * left to end.
 */
#include "engine/rx/Subscription.h"

#include "engine/rx/CompositeDisposable.h"

#include <utility>

namespace engine::rx {

namespace {
class ActionDisposable final : public IDisposable {
public:
    explicit ActionDisposable(std::function<void()> action)
        : _action(std::move(action)) {}
    void Dispose() override {
        // The field is emptied before the call, so a callback that disposes this object again does
        // not run twice.
        if (auto action = std::exchange(_action, nullptr))
            action();
    }

private:
    std::function<void()> _action;
};
} // namespace

// Moving an integer leaves it in place, so the id is zeroed by hand; otherwise `other` would still
// report itself active.
Subscription::Subscription(Subscription&& other) noexcept
    : _list(std::move(other._list))
    , _id(std::exchange(other._id, 0))
    , _disposable(std::move(other._disposable)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // The subscription held so far must end before its fields are overwritten, or its id would
        // be lost while still registered.
        Dispose();
        _list = std::move(other._list);
        _id = std::exchange(other._id, 0);
        _disposable = std::move(other._disposable);
    }
    return *this;
}

Subscription Subscription::Create(std::function<void()> onDispose) {
    return Subscription(std::make_unique<ActionDisposable>(std::move(onDispose)));
}

void Subscription::Dispose() {
    // Clear our fields before calling out, so a re-entrant Dispose finds nothing left to do.
    const auto id = std::exchange(_id, 0);
    auto list = std::exchange(_list, {});
    auto disposable = std::move(_disposable);
    if (id != 0) {
        if (auto alive = list.lock())
            alive->Remove(id);
    }
    if (disposable)
        disposable->Dispose();
}

void Subscription::AddTo(CompositeDisposable& composite) && {
    composite.Add(std::move(*this));
}

} // namespace engine::rx
