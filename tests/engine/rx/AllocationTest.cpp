// Steady-state notifications must not allocate.
#include "tests/support/AllocationCounter.h"
#include "engine/rx/MessageBus.h"
#include "engine/rx/Operators.h"
#include "engine/rx/ReactiveCollection.h"
#include "engine/rx/ReactiveDictionary.h"
#include "engine/rx/ReactiveProperty.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace engine::rx {
namespace {

// Runs `step` once to warm up, then counts the allocations of many more runs.
template <class Step>
long AllocationsOf(Step step) {
    // This run comes before the counter exists, so what it allocates is left out of the result.
    step(0);
    ::tests::support::AllocationCounter counter;
    for (int i = 1; i <= 100; ++i)
        step(i);
    return static_cast<long>(counter.Count());
}

// Handlers add into it through a captured reference, which gives them a visible effect without
// storage that could allocate.
struct Sink {
    long Total = 0;
};

TEST(AllocationTest, PropertySetAndNotifyWithOneAndTenSubscribers) {
    for (int subscribers : {1, 10}) {
        ReactiveProperty<int> p;
        Sink sink;
        std::vector<Subscription> subs;
        for (int i = 0; i < subscribers; ++i)
            subs.push_back(p.Subscribe([&sink](int v) { sink.Total += v; }));
        // i + 1 differs from the value of the run before, so each counted Set is a real change.
        EXPECT_EQ(AllocationsOf([&](int i) { p.Set(i + 1); }), 0) << subscribers << " subscribers";
    }
}

TEST(AllocationTest, CounterSeesSubscribing) {
    ReactiveProperty<int> p;
    // The control for the other tests: if the counter missed allocations, their zeros would mean
    // nothing. The subscription is local to the lambda, so each run subscribes anew.
    EXPECT_GT(AllocationsOf([&](int) { auto s = p.Subscribe([](int) {}); }), 0);
}

TEST(AllocationTest, ReentrantSetDuringNotification) {
    ReactiveProperty<float> p;
    Sink sink;
    // Setting 2 leads to two nested rounds: 2 is even and sets 2.5, which truncates to 2 and sets
    // 3, which is odd and ends it.
    auto a = p.Subscribe([&](float v) {
        if (static_cast<int>(v) % 2 == 0)
            p.Set(v + 0.5f); // nested round
    });
    auto b = p.Subscribe([&](float v) { sink.Total += static_cast<long>(v); });
    EXPECT_EQ(AllocationsOf([&](int i) { p.Set(static_cast<float>(i + 1)); }), 0);
}

TEST(AllocationTest, CollectionAddRemoveAndCountStreams) {
    ReactiveCollection<int> c;
    // A run holds one element at most, so the reserved room keeps the element storage from
    // growing.
    c.Reserve(4);
    Sink sink;
    auto add = c.ObserveAdd().Subscribe([&](const CollectionAddEvent<int>& e) { sink.Total += e.Value; });
    auto remove =
        c.ObserveRemove().Subscribe([&](const CollectionRemoveEvent<int>& e) { sink.Total -= e.Value; });
    auto counts = c.ObserveCountChanged().Subscribe([&](int n) { sink.Total += n; });
    // Each run starts and ends with an empty collection, which is what makes index 0 the element
    // just added.
    EXPECT_EQ(AllocationsOf([&](int i) {
                  c.Add(i);
                  c.Replace(0, i + 1);
                  c.RemoveAt(0);
              }),
              0);
}

TEST(AllocationTest, DictionaryReplaceAndBusPublish) {
    ReactiveDictionary<int, float> d;
    // The key exists before counting starts, so each Set replaces a value and never inserts an
    // entry.
    d.Add(1, 0.0f);
    MessageBus bus;
    Sink sink;
    auto replace =
        d.ObserveReplace().Subscribe([&](const auto& e) { sink.Total += static_cast<long>(e.NewValue); });
    auto received = bus.Receive<int>().Subscribe([&](int v) { sink.Total += v; });
    EXPECT_EQ(AllocationsOf([&](int i) {
                  d.Set(1, static_cast<float>(i));
                  bus.Publish(i);
                  bus.Publish(0.5); // a type nobody receives
              }),
              0);
}

TEST(AllocationTest, OperatorChainsOverProperties) {
    ReactiveProperty<int> a, b;
    Sink sink;
    // The chains are built and subscribed before counting; only values flowing through them are
    // measured.
    auto where = Select(Where(a, [](int v) { return v > 0; }), [](int v) {
                     return v * 2;
                 }).Subscribe([&](int v) { sink.Total += v; });
    auto pair =
        CombineLatest(a, b, [](int x, int y) { return x + y; }).Subscribe([&](int v) { sink.Total += v; });
    // This form hands over a vector, so a count of zero also means that no new vector is built per
    // notification.
    auto list = CombineLatest<int>({a, b}).Subscribe([&](const std::vector<int>& v) { sink.Total += v[0]; });
    auto merged = Merge<int>({a, b}).Subscribe([&](int v) { sink.Total += v; });
    EXPECT_EQ(AllocationsOf([&](int i) {
                  // i + 1 is above zero, so the values pass the Where filter and reach its
                  // handler.
                  a.Set(i + 1);
                  b.Set(i + 1);
              }),
              0);
}

} // namespace
} // namespace engine::rx
