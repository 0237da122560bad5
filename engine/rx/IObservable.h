#pragma once

#include "engine/rx/Subscription.h"

#include <functional>
#include <utility>

namespace engine::rx {

// A source of values that operators compose. Subscribing is logically read-only, so it works through
// const references (a state hands out `const IObservable<T>&` or a read-only property).
// The returned Subscription ends the subscription when it is disposed or destroyed: keep it.
template <class T>
class IObservable {
public:
    using ValueType = T;
    using NextFn = std::function<void(const T&)>;
    using CompletedFn = std::function<void()>;

    virtual ~IObservable() = default;

    [[nodiscard]] Subscription Subscribe(NextFn onNext, CompletedFn onCompleted = {}) const {
        return SubscribeCore(std::move(onNext), std::move(onCompleted));
    }

protected:
    virtual Subscription SubscribeCore(NextFn onNext, CompletedFn onCompleted) const = 0;
};

} // namespace engine::rx
