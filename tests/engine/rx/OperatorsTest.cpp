/*
 * Feeds the stream operators by hand and checks what comes out at the far end. A typical test
 * builds a chain, subscribes, pushes values into the sources and compares a recorded list or flag.
 * The kind of source matters throughout: a Subject passes on only what is pushed after the
 * subscription, while a ReactiveProperty also delivers its current value inside Subscribe. The
 * returned Subscription has to be kept in a variable, because its destruction ends the
 * subscriptions the chain holds on its sources.
 */
#include "engine/rx/Operators.h"

#include "engine/rx/ReactiveCollection.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine::rx {
namespace {

TEST(OperatorsTest, WhereSelectSkipFilterMapAndDrop) {
    Subject<int> source;
    std::vector<std::string> seen;
    // The filter passes 2, 4 and 6, the skip swallows the 2, and the map turns 4 and 6 into text.
    // The order matters: with the skip ahead of the filter, the dropped value would be 1 and "#2"
    // would appear.
    auto chain = Select(Skip(Where(source, [](int v) { return v % 2 == 0; }), 1),
                        [](int v) { return "#" + std::to_string(v); });
    auto s = chain.Subscribe([&](const std::string& v) { seen.push_back(v); });
    for (int v : {1, 2, 3, 4, 5, 6})
        source.OnNext(v);
    EXPECT_EQ(seen, (std::vector<std::string>{"#4", "#6"}));
}

TEST(OperatorsTest, SkipCountsPerSubscription) {
    ReactiveProperty<int> level(1);
    auto changes = Skip(level, 1); // drops the delivery at subscribe
    std::vector<int> first, second;
    auto a = changes.Subscribe([&](int v) { first.push_back(v); });
    level.Set(2);
    // This subscriber joins while the level is 2, and its own skip swallows that 2, so 3 is the
    // first value it hears. A counter shared with the first subscriber would already be used up
    // and let the 2 through.
    auto b = changes.Subscribe([&](int v) { second.push_back(v); });
    level.Set(3);
    EXPECT_EQ(first, (std::vector<int>{2, 3}));
    EXPECT_EQ(second, (std::vector<int>{3}));
}

TEST(OperatorsTest, DisposingTheResultEndsTheSourceSubscriptions) {
    Subject<int> a, b;
    ReactiveProperty<int> c(0);
    int seen = 0;
    {
        // The handles live only in this block, so leaving it has to release the sources of all
        // three chains. Source a is observed by each chain and is free only when the last of them
        // has let go.
        auto merged = Merge<int>({a, b}).Subscribe([&](int) { ++seen; });
        auto combined =
            CombineLatest(a, c, [](int x, int y) { return x + y; }).Subscribe([&](int) { ++seen; });
        auto filtered = Where(a, [](int) { return true; }).Subscribe([&](int) { ++seen; });
        // Without this check the test would also pass if nothing had ever subscribed.
        EXPECT_TRUE(a.HasObservers());
    }
    EXPECT_FALSE(a.HasObservers());
    EXPECT_FALSE(b.HasObservers());
    EXPECT_FALSE(c.HasObservers());
}

TEST(OperatorsTest, ResultSubscriptionOutlivingItsSourcesIsSafe) {
    auto a = std::make_unique<ReactiveProperty<int>>(1);
    auto b = std::make_unique<ReactiveProperty<int>>(2);
    int last = 0;
    Subscription s =
        CombineLatest(*a, *b, [](int x, int y) { return x * y; }).Subscribe([&](int v) { last = v; });
    // Both properties deliver inside Subscribe, so 1 * 2 is there before any Set.
    EXPECT_EQ(last, 2);
    a.reset();
    b->Set(5); // still combined with a's last value
    EXPECT_EQ(last, 5);
    b.reset();
    // By now neither source exists, so disposing has nothing left to detach from and must not
    // reach for the destroyed properties.
    s.Dispose();
}

TEST(OperatorsTest, MergeDeliversEveryStreamAndCompletesWhenAllHave) {
    ReactiveCollection<int> first, second;
    std::vector<int> counts;
    bool completed = false;
    Subject<int> third;
    // The count streams say nothing at subscribe, so the record starts with the first Add. The
    // merge keeps the order of the calls: 1 from first, then 1 and 2 from second, then 0 from the
    // Clear.
    auto s = Merge<int>({first.ObserveCountChanged(), second.ObserveCountChanged(), third})
                 .Subscribe([&](int n) { counts.push_back(n); }, [&] { completed = true; });
    first.Add(1);
    second.Add(1);
    second.Add(2);
    first.Clear();
    // One completion out of three is not enough: the collections are alive and their count streams
    // still open, so the merged stream stays open too.
    third.OnCompleted();
    EXPECT_EQ(counts, (std::vector<int>{1, 1, 2, 0}));
    EXPECT_FALSE(completed);

    bool emptyCompleted = false;
    // With no stream to wait for, the completion arrives during Subscribe.
    auto none = Merge(std::vector<Observable<int>>{}).Subscribe([](int) {}, [&] { emptyCompleted = true; });
    EXPECT_TRUE(emptyCompleted);
}

TEST(OperatorsTest, CombineLatestOfTwoAndThreeFollowsEveryChange) {
    ReactiveProperty<int> level(0);
    ReactiveProperty<int> yard(1);
    ReactiveProperty<float> factor(0.5f);
    std::vector<std::string> pairs;
    std::vector<float> triples;
    auto two = CombineLatest(level, yard, [](int l, int y) {
                   return std::to_string(l) + "/" + std::to_string(y);
               }).Subscribe([&](const std::string& v) { pairs.push_back(v); });
    // Starts at (0 + 1) * 0.5 = 0.5 and then gives one result per Set: 1.5, 2.5 and 10. The pairs
    // get one entry fewer because factor is not among their sources. These floats are exact in
    // binary, so comparing them with == is sound.
    auto three = CombineLatest(level, yard, factor, [](int l, int y, float f) {
                     return (l + y) * f;
                 }).Subscribe([&](float v) { triples.push_back(v); });
    level.Set(2);
    yard.Set(3);
    factor.Set(2.0f);
    EXPECT_EQ(pairs, (std::vector<std::string>{"0/1", "2/1", "2/3"}));
    EXPECT_EQ(triples, (std::vector<float>{0.5f, 1.5f, 2.5f, 10.0f}));
}

TEST(OperatorsTest, CombineLatestWaitsUntilEverySourceHasAValue) {
    Subject<int> late;
    ReactiveProperty<int> ready(4);
    std::vector<int> sums;
    auto s = CombineLatest(ready, late, [](int a, int b) { return a + b; }).Subscribe([&](int v) {
        sums.push_back(v);
    });
    // This overwrites the 4 while the other source is still silent. Nothing is queued for later:
    // the one sum is 5 + 1 = 6, with no 4 + 1 before it.
    ready.Set(5);
    EXPECT_TRUE(sums.empty());
    late.OnNext(1);
    EXPECT_EQ(sums, (std::vector<int>{6}));
}

TEST(OperatorsTest, CombineLatestOfAListGivesTheLatestValuesInSourceOrder) {
    std::vector<std::unique_ptr<ReactiveProperty<float>>> speeds;
    std::vector<Observable<float>> sources;
    for (float v : {1.0f, 2.0f, 3.0f}) {
        // Held by pointer so that the properties keep their addresses while the vector grows.
        speeds.push_back(std::make_unique<ReactiveProperty<float>>(v));
        sources.emplace_back(*speeds.back());
    }
    std::vector<std::vector<float>> seen;
    auto s = CombineLatest(sources).Subscribe([&](const std::vector<float>& v) { seen.push_back(v); });
    speeds[1]->Set(5.0f);
    // Sources deliver at once on subscribe; the list appears once the last of them has spoken.
    EXPECT_EQ(seen, (std::vector<std::vector<float>>{{1, 2, 3}, {1, 5, 3}}));
}

TEST(OperatorsTest, CombineLatestOfAnEmptyListEmitsNothingAndCompletes) {
    int values = 0;
    bool completed = false;
    // No sources could also be taken to mean one empty list; the rule here is that no value comes,
    // only the completion.
    auto s = CombineLatest(std::vector<Observable<int>>{})
                 .Subscribe([&](const std::vector<int>&) { ++values; }, [&] { completed = true; });
    EXPECT_EQ(values, 0);
    EXPECT_TRUE(completed);
}

TEST(OperatorsTest, CombineLatestCompletesWhenAllSourcesHaveOrOneEndsWithoutValue) {
    Subject<int> a, b;
    bool completed = false;
    auto s = CombineLatest<int>({a, b}).Subscribe([](const std::vector<int>&) {}, [&] { completed = true; });
    a.OnNext(1);
    a.OnCompleted();
    // The first source has ended, but its last value 1 could still be paired with a later value of
    // b, so the result stays open.
    EXPECT_FALSE(completed);
    b.OnCompleted(); // b never had a value: nothing can be combined any more
    EXPECT_TRUE(completed);
}

TEST(OperatorsTest, WhenAllCompletedFiresOnceAfterTheLastCompletion) {
    ReactiveProperty<bool> drive, pickup, wait;
    pickup.Set(true);
    pickup.Complete(); // already done before anyone watches
    int fired = 0;
    // Pickup counts as finished from the start, which leaves two completions to wait for. The
    // values the properties hold are not passed on, or fired would not still be 0 after the first
    // Complete.
    auto s = WhenAllCompleted<bool>({drive, pickup, wait}).Subscribe([&](const Unit&) { ++fired; });
    drive.Complete();
    EXPECT_EQ(fired, 0);
    wait.Complete();
    EXPECT_EQ(fired, 1);
}

TEST(OperatorsTest, StoredChainsSurviveTheirTemporaries) {
    Subject<int> source;
    // The result of the inner Select is a temporary that dies with this statement, so the stored
    // chain must hold what it needs of it. Of the pushed values, 1 becomes 10 and fails the
    // filter, 2 becomes 20 and passes.
    Observable<int> stored =
        Where(Select(source, [](int v) { return v * 10; }), [](int v) { return v > 10; });
    std::vector<int> seen;
    auto s = stored.Subscribe([&](int v) { seen.push_back(v); });
    source.OnNext(1);
    source.OnNext(2);
    EXPECT_EQ(seen, (std::vector<int>{20}));
}

TEST(OperatorsTest, DisposingTheResultInsideItsOwnDeliveryIsSafe) {
    ReactiveProperty<int> a(1), b(2);
    // Declared before subscribing because the callback refers to it, and the first delivery runs
    // before the assignment has taken place.
    Subscription s;
    std::vector<int> sums;
    s = CombineLatest(a, b, [](int x, int y) { return x + y; }).Subscribe([&](int v) {
        sums.push_back(v);
        s.Dispose(); // empty during the delivery at subscribe; the real one afterwards
    });
    // Gives 7 + 2 = 9, and the callback ends its own subscription while it is still running. The 8
    // that follows finds no observer.
    a.Set(7);
    a.Set(8);
    EXPECT_EQ(sums, (std::vector<int>{3, 9}));
    EXPECT_FALSE(a.HasObservers());
    EXPECT_FALSE(b.HasObservers());
}

} // namespace
} // namespace engine::rx
