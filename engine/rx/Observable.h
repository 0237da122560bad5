#pragma once

#include "engine/rx/IObservable.h"

#include <memory>
#include <utility>

namespace engine::rx {

// A cheap, copyable observable made from a subscribe function; what the operators return.
// Made from any other source it refers to that source (which must outlive the subscribing); made from
// another Observable it shares that one's function, so operator chains may be stored freely.
template <class T>
class Observable final : public IObservable<T> {
public:
    using typename IObservable<T>::NextFn;
    using typename IObservable<T>::CompletedFn;
    using SubscribeFn = std::function<Subscription(NextFn, CompletedFn)>;

    explicit Observable(SubscribeFn subscribe)
        : _subscribe(std::make_shared<const SubscribeFn>(std::move(subscribe))) {}

    // Implicit on purpose: lets a runtime list of sources be written as `{a, b, c}`.
    Observable(const IObservable<T>& source) {
        if (const auto* same = dynamic_cast<const Observable*>(&source)) {
            _subscribe = same->_subscribe;
        } else {
            const IObservable<T>* target = &source;
            _subscribe =
                std::make_shared<const SubscribeFn>([target](NextFn onNext, CompletedFn onCompleted) {
                    return target->Subscribe(std::move(onNext), std::move(onCompleted));
                });
        }
    }

    Observable(const Observable&) = default;
    Observable& operator=(const Observable&) = default;

protected:
    Subscription SubscribeCore(NextFn onNext, CompletedFn onCompleted) const override {
        return (*_subscribe)(std::move(onNext), std::move(onCompleted));
    }

private:
    std::shared_ptr<const SubscribeFn> _subscribe;
};

} // namespace engine::rx
