#pragma once

#include "engine/rx/IObservable.h"
#include "engine/rx/ValueCell.h"

#include <memory>
#include <utility>

namespace engine::rx {

// A subject that keeps its latest value and gives it to each new subscriber at once.
// Every OnNext notifies, equal or not. After completion a late subscriber gets only the completion.
// A nested OnNext inside a notification tells everyone the newer value and ends the older round.
template <class T>
class BehaviorSubject final : public IObservable<T> {
public:
    using typename IObservable<T>::NextFn;
    using typename IObservable<T>::CompletedFn;

    explicit BehaviorSubject(T initial)
        : _cell(std::make_shared<detail::ValueCell<T>>(true, std::move(initial))) {}
    ~BehaviorSubject() override { _cell->Close(); }
    BehaviorSubject(const BehaviorSubject&) = delete;
    BehaviorSubject& operator=(const BehaviorSubject&) = delete;

    const T& Value() const { return _cell->Value; }

    void OnNext(const T& value) {
        if (_cell->IsCompleted())
            return;
        auto keep = _cell;
        keep->Value = value;
        keep->Notify(keep->Value, true);
    }

    void OnCompleted() {
        auto keep = _cell;
        keep->Complete();
    }

    bool IsCompleted() const { return _cell->IsCompleted(); }
    bool HasObservers() const { return _cell->HasObservers(); }

protected:
    Subscription SubscribeCore(NextFn onNext, CompletedFn onCompleted) const override {
        auto keep = _cell;
        if (keep->IsCompleted()) {
            if (onCompleted)
                onCompleted();
            return {};
        }
        const auto id = keep->Add(std::move(onNext), std::move(onCompleted));
        Subscription subscription(keep, id);
        keep->NotifyOne(id, keep->Value);
        return subscription;
    }

private:
    std::shared_ptr<detail::ValueCell<T>> _cell;
};

} // namespace engine::rx
