#pragma once

#include "engine/rx/IReadOnlyReactiveProperty.h"
#include "engine/rx/ValueCell.h"

#include <concepts>
#include <memory>
#include <utility>

namespace engine::rx {

// Tag for a property that starts without a value: subscribers hear nothing until the first Set.
struct NoValueTag {
    explicit NoValueTag() = default;
};
inline constexpr NoValueTag NoValue{};

// An observable value.
// - Subscribing delivers the current value at once, then every change.
// - Setting an equal value notifies nobody; SetValueAndForceNotify always notifies.
// - Setting inside a notification (re-entrant set) runs a nested round that gives the newer value to
//   every subscriber, and the older round stops there: everyone ends on the final value.
// - A callback receives the property's own storage: copy what you need before setting it again.
// - Complete() ends the stream; the value still reads and may still be set, silently. A late subscriber
//   gets the current value, then the completion.
// Not movable: subscribers refer to it.
template <class T>
class ReactiveProperty final : public IReadOnlyReactiveProperty<T> {
public:
    using typename IObservable<T>::NextFn;
    using typename IObservable<T>::CompletedFn;

    ReactiveProperty()
        : ReactiveProperty(T{}) {}
    explicit ReactiveProperty(T initial)
        : _cell(std::make_shared<detail::ValueCell<T>>(true, std::move(initial))) {}
    explicit ReactiveProperty(NoValueTag)
        : _cell(std::make_shared<detail::ValueCell<T>>(false)) {}
    ~ReactiveProperty() override { _cell->Close(); }
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    const T& Value() const override { return _cell->Value; }
    bool HasValue() const override { return _cell->HasValue; }

    void Set(const T& value) {
        if (IsSame(value))
            return;
        _cell->Value = value;
        Publish();
    }

    void Set(T&& value) {
        if (IsSame(value))
            return;
        _cell->Value = std::move(value);
        Publish();
    }

    void SetValueAndForceNotify(const T& value) {
        _cell->Value = value;
        Publish();
    }

    void Complete() {
        auto keep = _cell;
        keep->Complete();
    }

    bool IsCompleted() const { return _cell->IsCompleted(); }
    bool HasObservers() const { return _cell->HasObservers(); }

protected:
    Subscription SubscribeCore(NextFn onNext, CompletedFn onCompleted) const override {
        auto keep = _cell;
        if (keep->IsCompleted()) {
            if (keep->HasValue && onNext)
                onNext(keep->Value);
            if (onCompleted)
                onCompleted();
            return {};
        }
        // Added before the first delivery, so a set inside that delivery reaches this subscriber too.
        const auto id = keep->Add(std::move(onNext), std::move(onCompleted));
        Subscription subscription(keep, id);
        if (keep->HasValue)
            keep->NotifyOne(id, keep->Value);
        return subscription;
    }

private:
    bool IsSame(const T& value) const {
        if constexpr (std::equality_comparable<T>)
            return _cell->HasValue && _cell->Value == value;
        else
            return false;
    }

    void Publish() {
        auto keep = _cell; // we may be destroyed by a subscriber
        keep->HasValue = true;
        keep->Notify(keep->Value, true);
    }

    std::shared_ptr<detail::ValueCell<T>> _cell;
};

} // namespace engine::rx
