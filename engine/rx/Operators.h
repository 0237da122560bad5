#pragma once

// Operators over observables. Each returns an Observable that subscribes to its sources only when it is
// itself subscribed; the returned Subscription owns the sources' subscriptions and ends them together.
// A source that is not itself an Observable is referred to, so it must outlive the subscribing (states'
// properties and subjects do); Observables are copied, so chains may be stored.
//
//   Where(source, predicate)            values for which predicate(value) is true
//   Select(source, selector)            selector(value)
//   Skip(source, n)                     all but the first n values of each subscription
//   Merge<T>({a, b, ...})               every value of every source; completes when all have
//   CombineLatest(a, b, selector)       selector(latestA, latestB) once both have a value, then on each
//   change CombineLatest(a, b, c, selector)    the same for three sources CombineLatest<T>({a, b, ...}) the
//   list of latest values once every source has one (never for an
//                                       empty list, which completes at once)
//   WhenAllCompleted<T>({a, b, ...})    one Unit, then completion, once every source has completed
//
// Values handed to a callback may be the operator's own storage (the CombineLatest list): copy what you
// need before making a source emit again inside the callback.

#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Unit.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine::rx {

template <class T, class Predicate>
Observable<T> Where(const IObservable<T>& source, Predicate predicate) {
    Observable<T> from(source);
    return Observable<T>([from, predicate](typename IObservable<T>::NextFn onNext,
                                           typename IObservable<T>::CompletedFn onCompleted) {
        return from.Subscribe(
            [predicate, onNext = std::move(onNext)](const T& value) {
                if (predicate(value))
                    onNext(value);
            },
            std::move(onCompleted));
    });
}

template <class T, class Selector>
auto Select(const IObservable<T>& source, Selector selector)
    -> Observable<std::decay_t<std::invoke_result_t<Selector&, const T&>>> {
    using R = std::decay_t<std::invoke_result_t<Selector&, const T&>>;
    Observable<T> from(source);
    return Observable<R>([from, selector](typename IObservable<R>::NextFn onNext,
                                          typename IObservable<R>::CompletedFn onCompleted) {
        return from.Subscribe(
            [selector, onNext = std::move(onNext)](const T& value) { onNext(selector(value)); },
            std::move(onCompleted));
    });
}

template <class T>
Observable<T> Skip(const IObservable<T>& source, int count) {
    Observable<T> from(source);
    return Observable<T>([from, count](typename IObservable<T>::NextFn onNext,
                                       typename IObservable<T>::CompletedFn onCompleted) {
        return from.Subscribe(
            [remaining = count, onNext = std::move(onNext)](const T& value) mutable {
                if (remaining > 0) {
                    --remaining;
                    return;
                }
                onNext(value);
            },
            std::move(onCompleted));
    });
}

namespace detail {

// Counts completions of a group of sources and completes downstream once.
class CompletionCounter {
public:
    CompletionCounter(std::size_t sources, std::function<void()> onCompleted)
        : _remaining(sources)
        , _onCompleted(std::move(onCompleted)) {}

    void OneCompleted() {
        if (_remaining > 0 && --_remaining == 0)
            Finish();
    }
    void Finish() {
        _remaining = 0;
        if (auto onCompleted = std::exchange(_onCompleted, nullptr))
            onCompleted();
    }

private:
    std::size_t _remaining;
    std::function<void()> _onCompleted;
};

template <class R, class Selector, class... Ts>
class CombineLatestState {
public:
    CombineLatestState(Selector selector, std::function<void(const R&)> onNext,
                       std::function<void()> onCompleted)
        : Completion(sizeof...(Ts), std::move(onCompleted))
        , _selector(std::move(selector))
        , _onNext(std::move(onNext)) {}

    template <std::size_t I, class V>
    void Update(const V& value) {
        std::get<I>(_latest) = value;
        if (!std::apply([](const auto&... latest) { return (latest.has_value() && ...); }, _latest))
            return;
        _onNext(std::apply([this](const auto&... latest) { return _selector(*latest...); }, _latest));
    }

    template <std::size_t I>
    void Completed() {
        // A source that ends without a value means nothing can ever be combined.
        if (!std::get<I>(_latest).has_value())
            Completion.Finish();
        else
            Completion.OneCompleted();
    }

    CompletionCounter Completion;

private:
    Selector _selector;
    std::function<void(const R&)> _onNext;
    std::tuple<std::optional<Ts>...> _latest;
};

template <class R, class Selector, class... Ts>
Observable<R> CombineLatestOf(Selector selector, Observable<Ts>... sources) {
    return Observable<R>([selector, sources...](typename IObservable<R>::NextFn onNext,
                                                typename IObservable<R>::CompletedFn onCompleted) {
        auto state = std::make_shared<CombineLatestState<R, Selector, Ts...>>(selector, std::move(onNext),
                                                                              std::move(onCompleted));
        auto subscriptions = std::make_unique<CompositeDisposable>();
        const auto all = std::tie(sources...);
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            (subscriptions->Add(std::get<I>(all).Subscribe(
                 [state](const std::tuple_element_t<I, std::tuple<Ts...>>& value) {
                     state->template Update<I>(value);
                 },
                 [state] { state->template Completed<I>(); })),
             ...);
        }
        (std::index_sequence_for<Ts...>{});
        return Subscription(std::move(subscriptions));
    });
}

template <class T>
class CombineLatestListState {
public:
    CombineLatestListState(std::size_t sources, std::function<void(const std::vector<T>&)> onNext,
                           std::function<void()> onCompleted)
        : Completion(sources, std::move(onCompleted))
        , _latest(sources)
        , _missing(sources)
        , _onNext(std::move(onNext)) {
        _values.reserve(sources);
    }

    void Update(std::size_t index, const T& value) {
        if (!_latest[index].has_value())
            --_missing;
        _latest[index] = value;
        if (_missing > 0)
            return;
        _values.clear(); // keeps its capacity: no allocation once warm
        for (const auto& latest : _latest)
            _values.push_back(*latest);
        _onNext(_values);
    }

    void Completed(std::size_t index) {
        if (!_latest[index].has_value())
            Completion.Finish();
        else
            Completion.OneCompleted();
    }

    CompletionCounter Completion;

private:
    std::vector<std::optional<T>> _latest;
    std::size_t _missing;
    std::vector<T> _values;
    std::function<void(const std::vector<T>&)> _onNext;
};

} // namespace detail

template <class A, class B, class Selector>
auto CombineLatest(const IObservable<A>& a, const IObservable<B>& b, Selector selector)
    -> Observable<std::decay_t<std::invoke_result_t<Selector&, const A&, const B&>>> {
    using R = std::decay_t<std::invoke_result_t<Selector&, const A&, const B&>>;
    return detail::CombineLatestOf<R>(std::move(selector), Observable<A>(a), Observable<B>(b));
}

template <class A, class B, class C, class Selector>
auto CombineLatest(const IObservable<A>& a, const IObservable<B>& b, const IObservable<C>& c,
                   Selector selector)
    -> Observable<std::decay_t<std::invoke_result_t<Selector&, const A&, const B&, const C&>>> {
    using R = std::decay_t<std::invoke_result_t<Selector&, const A&, const B&, const C&>>;
    return detail::CombineLatestOf<R>(std::move(selector), Observable<A>(a), Observable<B>(b),
                                      Observable<C>(c));
}

template <class T>
Observable<std::vector<T>> CombineLatest(std::vector<Observable<T>> sources) {
    using R = std::vector<T>;
    return Observable<R>([sources = std::move(sources)](typename IObservable<R>::NextFn onNext,
                                                        typename IObservable<R>::CompletedFn onCompleted) {
        auto state = std::make_shared<detail::CombineLatestListState<T>>(sources.size(), std::move(onNext),
                                                                         std::move(onCompleted));
        if (sources.empty()) {
            state->Completion.Finish();
            return Subscription();
        }
        auto subscriptions = std::make_unique<CompositeDisposable>();
        for (std::size_t i = 0; i < sources.size(); ++i) {
            subscriptions->Add(sources[i].Subscribe([state, i](const T& value) { state->Update(i, value); },
                                                    [state, i] { state->Completed(i); }));
        }
        return Subscription(std::move(subscriptions));
    });
}

template <class T>
Observable<T> Merge(std::vector<Observable<T>> sources) {
    return Observable<T>([sources = std::move(sources)](typename IObservable<T>::NextFn onNext,
                                                        typename IObservable<T>::CompletedFn onCompleted) {
        auto completion = std::make_shared<detail::CompletionCounter>(sources.size(), std::move(onCompleted));
        if (sources.empty()) {
            completion->Finish();
            return Subscription();
        }
        auto subscriptions = std::make_unique<CompositeDisposable>();
        for (const auto& source : sources)
            subscriptions->Add(source.Subscribe(onNext, [completion] { completion->OneCompleted(); }));
        return Subscription(std::move(subscriptions));
    });
}

template <class T>
Observable<Unit> WhenAllCompleted(std::vector<Observable<T>> sources) {
    return Observable<Unit>(
        [sources = std::move(sources)](typename IObservable<Unit>::NextFn onNext,
                                       typename IObservable<Unit>::CompletedFn onCompleted) {
            auto completion = std::make_shared<detail::CompletionCounter>(
                sources.size(), [onNext = std::move(onNext), onCompleted = std::move(onCompleted)] {
                    if (onNext)
                        onNext(Unit{});
                    if (onCompleted)
                        onCompleted();
                });
            if (sources.empty()) {
                completion->Finish();
                return Subscription();
            }
            auto subscriptions = std::make_unique<CompositeDisposable>();
            for (const auto& source : sources)
                subscriptions->Add(
                    source.Subscribe([](const T&) {}, [completion] { completion->OneCompleted(); }));
            return Subscription(std::move(subscriptions));
        });
}

} // namespace engine::rx
