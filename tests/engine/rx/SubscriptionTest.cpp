/*
 * Checks who ends a subscription and when: a handle by Dispose, destruction or being assigned
 * over, and a composite for the handles it has been given. Most tests count callback calls on a
 * subject or runs of an action given to Create, since the number shows both a missed and a doubled
 * end. Harder cases follow from handles that outlive their source, from mass removal in mixed
 * order, and from callbacks or actions that end or add other subscriptions as they go.
 */
#include "engine/rx/Subscription.h"

#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace engine::rx {
namespace {

TEST(SubscriptionTest, EndsOnDisposeOrDestructionAndDisposingTwiceIsHarmless) {
    Subject<int> subject;
    std::vector<int> seen;
    {
        // Hears the 1 and ends with the block, so the 2 is lost. The next subscriber multiplies by
        // 10, which tells the two apart in the list: 3 arrives as 30.
        Subscription scoped = subject.Subscribe([&](int v) { seen.push_back(v); });
        subject.OnNext(1);
    }
    subject.OnNext(2);

    Subscription explicitOne = subject.Subscribe([&](int v) { seen.push_back(10 * v); });
    subject.OnNext(3);
    explicitOne.Dispose();
    explicitOne.Dispose();
    subject.OnNext(4);

    EXPECT_EQ(seen, (std::vector<int>{1, 30}));
    EXPECT_FALSE(explicitOne.IsActive());
}

TEST(SubscriptionTest, MovingTransfersOwnershipAndAssignmentEndsTheOldOne) {
    Subject<int> subject;
    int first = 0, second = 0;
    Subscription a = subject.Subscribe([&](int) { ++first; });
    Subscription b = std::move(a);
    // Must not end the subscription that b now owns; the OnNext below still raises first to 1.
    a.Dispose(); // moved-from: nothing to end
    subject.OnNext(0);
    // Ends the subscription b held so far, so the next value raises second only.
    b = subject.Subscribe([&](int) { ++second; });
    subject.OnNext(0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST(SubscriptionTest, OutlivingTheSourceIsSafe) {
    auto subject = std::make_unique<Subject<int>>();
    Subscription kept = subject->Subscribe([](int) {});
    Subscription moved = subject->Subscribe([](int) {});
    subject.reset();
    kept.Dispose();
    Subscription other = std::move(moved); // destroyed at scope end after the source
    // There is no value to compare: getting this far without a crash is the result.
    SUCCEED();
}

TEST(SubscriptionTest, ManySubscribersComeAndGoInAnyOrderAndEachHearsOnlyWhileSubscribed) {
    ReactiveProperty<int> property(7);
    constexpr int count = 2000;
    std::vector<int> heard(count, 0);
    std::vector<std::shared_ptr<int>> captures;
    std::vector<Subscription> subscriptions;
    for (int i = 0; i < count; ++i) {
        auto capture = std::make_shared<int>(i);
        // Keeps the test's own reference to the capture. When the callback is destroyed, the use
        // count falls to 1, which shows that Dispose frees the callback at once and not at some
        // later tidy-up.
        captures.push_back(capture);
        // Each new subscriber gets the current value at once, and only it.
        subscriptions.push_back(property.Subscribe([&heard, capture](int) { ++heard[*capture]; }));
        ASSERT_EQ(heard[i], 1);
    }
    // Oldest first for the even ones, newest first for the odd ones: the callback (and what it holds)
    // goes at once.
    for (int i = 0; i < count; i += 2) {
        subscriptions[i].Dispose();
        ASSERT_EQ(captures[i].use_count(), 1) << i;
    }
    for (int i = count - 1; i > 0; i -= 2) {
        // Ends 1, 5, 9 and so on, which leaves 3, 7, 11 and so on subscribed: 500 of the 2000.
        if (i % 4 == 1) {
            subscriptions[i].Dispose();
        }
    }
    property.Set(8);
    for (int i = 0; i < count; ++i) {
        // The kept ones heard the 7 at subscribe and the 8; the rest heard only the 7.
        const bool kept = i % 2 == 1 && i % 4 != 1;
        EXPECT_EQ(heard[i], kept ? 2 : 1) << i;
    }
    // A callback whose captures end another subscription when they go, among many removals.
    int innerHeard = 0;
    auto inner = std::make_shared<Subscription>(property.Subscribe([&](int) { ++innerHeard; }));
    Subscription outer = property.Subscribe([inner](int) {});
    // From here the callback of outer is the only owner of the inner handle. Disposing outer
    // destroys that callback and with it the handle, so a second removal from the same property
    // starts while the first is under way.
    inner.reset();
    subscriptions.clear();
    outer.Dispose();
    int lateHeard = 0;
    Subscription late = property.Subscribe([&](int v) { lateHeard = v; });
    property.Set(9);
    EXPECT_EQ(lateHeard, 9);
    EXPECT_EQ(innerHeard, 1) << "ended with the callback that held it";
    late.Dispose();
    EXPECT_FALSE(property.HasObservers());
}

TEST(SubscriptionTest, CreateRunsItsActionOnce) {
    int runs = 0;
    {
        // Three chances to run the action, two Dispose calls and the destructor, but only the
        // first may do so.
        Subscription s = Subscription::Create([&] { ++runs; });
        s.Dispose();
        s.Dispose();
    }
    EXPECT_EQ(runs, 1);
}

TEST(CompositeDisposableTest, DisposeEndsAllAndLaterAddsEndAtOnce) {
    int disposed = 0;
    CompositeDisposable composite;
    composite.Add(Subscription::Create([&] { ++disposed; }));
    // AddTo hands the temporary to the composite; left alone, it would end with this statement.
    Subscription::Create([&] { ++disposed; }).AddTo(composite);
    EXPECT_EQ(composite.Count(), 2);

    composite.Dispose();
    EXPECT_EQ(disposed, 2);
    EXPECT_TRUE(composite.IsDisposed());

    // A disposed composite stores nothing more: the action runs inside Add and the count stays 0.
    composite.Add(Subscription::Create([&] { ++disposed; }));
    EXPECT_EQ(disposed, 3);
    EXPECT_EQ(composite.Count(), 0);
}

TEST(CompositeDisposableTest, ClearEndsCurrentOnesAndStaysUsable) {
    Subject<int> subject;
    int seen = 0;
    CompositeDisposable composite;
    subject.Subscribe([&](int) { ++seen; }).AddTo(composite);
    // Unlike Dispose, this leaves the composite open. The subscription added next is kept and
    // accounts for the one value seen.
    composite.Clear();
    subject.OnNext(1);
    subject.Subscribe([&](int) { ++seen; }).AddTo(composite);
    subject.OnNext(1);
    EXPECT_EQ(seen, 1);
    EXPECT_FALSE(composite.IsDisposed());
}

TEST(CompositeDisposableTest, ASubscriptionEndingMayTouchItsComposite) {
    int disposed = 0;
    CompositeDisposable composite;
    // This action re-enters the composite while it is being disposed. The nested Clear must
    // neither lose the other original nor run it twice, and the nested Add must find the composite
    // already disposed.
    composite.Add(Subscription::Create([&] {
        ++disposed;
        composite.Clear();
        composite.Add(Subscription::Create([&] { ++disposed; }));
    }));
    composite.Add(Subscription::Create([&] { ++disposed; }));
    composite.Dispose();
    // Both originals end; the one added while disposing ends at once.
    EXPECT_EQ(disposed, 3);
}

TEST(CompositeDisposableTest, DestructionEndsEverything) {
    Subject<int> subject;
    int seen = 0;
    {
        CompositeDisposable composite;
        subject.Subscribe([&](int) { ++seen; }).AddTo(composite);
        subject.OnNext(1);
    }
    subject.OnNext(1);
    EXPECT_EQ(seen, 1);
    // Zero observers shows that the subscription was really removed from the subject, not merely
    // silenced.
    EXPECT_FALSE(subject.HasObservers());
}

} // namespace
} // namespace engine::rx
