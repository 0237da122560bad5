#include "engine/rx/Subscription.h"

#include "engine/rx/CompositeDisposable.h"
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
    a.Dispose(); // moved-from: nothing to end
    subject.OnNext(0);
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
    SUCCEED();
}

TEST(SubscriptionTest, CreateRunsItsActionOnce) {
    int runs = 0;
    {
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
    Subscription::Create([&] { ++disposed; }).AddTo(composite);
    EXPECT_EQ(composite.Count(), 2);

    composite.Dispose();
    EXPECT_EQ(disposed, 2);
    EXPECT_TRUE(composite.IsDisposed());

    composite.Add(Subscription::Create([&] { ++disposed; }));
    EXPECT_EQ(disposed, 3);
    EXPECT_EQ(composite.Count(), 0);
}

TEST(CompositeDisposableTest, ClearEndsCurrentOnesAndStaysUsable) {
    Subject<int> subject;
    int seen = 0;
    CompositeDisposable composite;
    subject.Subscribe([&](int) { ++seen; }).AddTo(composite);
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
    EXPECT_FALSE(subject.HasObservers());
}

} // namespace
} // namespace engine::rx
