// Cost of the reactive layer's steady-state paths: set-and-notify, collection changes, bus publish.
#include "engine/rx/MessageBus.h"
#include "engine/rx/Operators.h"
#include "engine/rx/ReactiveCollection.h"
#include "engine/rx/ReactiveProperty.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace engine::rx;

// Each benchmark builds a reactive source and its subscribers first, then times one kind of change
// to that source. The handlers add into a local sink, and DoNotOptimize keeps the compiler from
// dropping that work. Subscriptions stay in locals so that they last through the loop. Where a
// benchmark takes an argument, it is the number of subscribers, 1 or 10.
void BM_PropertySetAndNotify(benchmark::State& state) {
    ReactiveProperty<int> property;
    long sink = 0;
    std::vector<Subscription> subscriptions;
    for (int i = 0; i < state.range(0); ++i)
        subscriptions.push_back(property.Subscribe([&sink](int v) { sink += v; }));
    int value = 0;
    for (auto _ : state) {
        property.Set(++value);
        benchmark::DoNotOptimize(sink);
    }
}
BENCHMARK(BM_PropertySetAndNotify)->Arg(1)->Arg(10);

void BM_PropertyEqualSet(benchmark::State& state) {
    ReactiveProperty<float> property(1.0f);
    long sink = 0;
    auto subscription = property.Subscribe([&sink](float) { ++sink; });
    for (auto _ : state) {
        // The property already holds 1.0f, so no pass changes its value.
        property.Set(1.0f);
        benchmark::DoNotOptimize(sink);
    }
}
BENCHMARK(BM_PropertyEqualSet);

void BM_CollectionAddRemove(benchmark::State& state) {
    ReactiveCollection<int> collection;
    collection.Reserve(16);
    long sink = 0;
    auto add =
        collection.ObserveAdd().Subscribe([&sink](const CollectionAddEvent<int>& e) { sink += e.Value; });
    auto remove = collection.ObserveRemove().Subscribe(
        [&sink](const CollectionRemoveEvent<int>& e) { sink -= e.Value; });
    auto count = collection.ObserveCountChanged().Subscribe([&sink](int n) { sink += n; });
    int value = 0;
    for (auto _ : state) {
        collection.Add(++value);
        // Removes the element just added, so the collection is empty again after each pass and
        // never outgrows the 16 reserved places. The add and remove handlers cancel out in the
        // sink.
        collection.RemoveAt(0);
        benchmark::DoNotOptimize(sink);
    }
}
BENCHMARK(BM_CollectionAddRemove);

struct PartSold {
    int Id;
    float Price;
};

void BM_MessageBusPublish(benchmark::State& state) {
    MessageBus bus;
    float sink = 0;
    std::vector<Subscription> subscriptions;
    for (int i = 0; i < state.range(0); ++i)
        subscriptions.push_back(
            bus.Receive<PartSold>().Subscribe([&sink](const PartSold& m) { sink += m.Price; }));
    for (auto _ : state) {
        // With ten subscribers one publish adds 10 * 2.5 = 25 to the sink.
        bus.Publish(PartSold{1, 2.5f});
        benchmark::DoNotOptimize(sink);
    }
}
BENCHMARK(BM_MessageBusPublish)->Arg(1)->Arg(10);

void BM_CombineLatestOfThree(benchmark::State& state) {
    ReactiveProperty<int> a, b, c;
    long sink = 0;
    auto subscription =
        CombineLatest<int>({a, b, c}).Subscribe([&sink](const std::vector<int>& v) { sink += v[0]; });
    int value = 0;
    for (auto _ : state) {
        // Only a changes; b and c keep their initial values, so each pass measures one changed
        // source out of three.
        a.Set(++value);
        benchmark::DoNotOptimize(sink);
    }
}
BENCHMARK(BM_CombineLatestOfThree);

} // namespace

BENCHMARK_MAIN();
