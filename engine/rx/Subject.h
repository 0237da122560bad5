#pragma once

#include "engine/rx/IObservable.h"
#include "engine/rx/ObserverList.h"

#include <memory>
#include <utility>

namespace engine::rx {

// A plain event stream: OnNext reaches the current subscribers, in subscription order.
// After OnCompleted, nothing more is delivered and a late subscriber gets the completion at once.
// Destroying the subject (even inside its own notification) ends delivery without completion.
template <class T>
class Subject final : public IObservable<T> {
public:
    using typename IObservable<T>::NextFn;
    using typename IObservable<T>::CompletedFn;

    Subject()
        : _list(std::make_shared<detail::ObserverList<T>>()) {}
    ~Subject() override { _list->Close(); }
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    void OnNext(const T& value) {
        auto keep = _list; // we may be destroyed by a subscriber
        keep->Notify(value, false);
    }

    void OnCompleted() {
        auto keep = _list;
        keep->Complete();
    }

    bool IsCompleted() const { return _list->IsCompleted(); }
    bool HasObservers() const { return _list->HasObservers(); }

protected:
    Subscription SubscribeCore(NextFn onNext, CompletedFn onCompleted) const override {
        if (_list->IsCompleted()) {
            if (onCompleted)
                onCompleted();
            return {};
        }
        const auto id = _list->Add(std::move(onNext), std::move(onCompleted));
        return Subscription(_list, id);
    }

private:
    std::shared_ptr<detail::ObserverList<T>> _list;
};

} // namespace engine::rx
