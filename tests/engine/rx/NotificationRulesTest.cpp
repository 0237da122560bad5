// The rules every source follows during a notification, checked on each kind of source.
#include "engine/rx/BehaviorSubject.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::rx {
namespace {

// The kinds are static adapters that put the same names over differing methods, so one test body
// can drive them all: Push is OnNext here and Set on the property.
struct SubjectKind {
    using Source = Subject<int>;
    static std::unique_ptr<Source> Make() { return std::make_unique<Source>(); }
    static void Push(Source& s, int v) { s.OnNext(v); }
    static void Finish(Source& s) { s.OnCompleted(); }
    // Tells whether Subscribe itself delivers a value at once; tests use it to choose the expected
    // result.
    static constexpr bool GivesValueOnSubscribe = false;
};

struct BehaviorSubjectKind {
    using Source = BehaviorSubject<int>;
    // Value holders start at 0, while the tests push other numbers, so a pushed value can be told
    // from the one given at subscribing.
    static std::unique_ptr<Source> Make() { return std::make_unique<Source>(0); }
    static void Push(Source& s, int v) { s.OnNext(v); }
    static void Finish(Source& s) { s.OnCompleted(); }
    static constexpr bool GivesValueOnSubscribe = true;
};

struct ReactivePropertyKind {
    using Source = ReactiveProperty<int>;
    static std::unique_ptr<Source> Make() { return std::make_unique<Source>(0); }
    static void Push(Source& s, int v) { s.Set(v); }
    static void Finish(Source& s) { s.Complete(); }
    static constexpr bool GivesValueOnSubscribe = true;
};

template <class Kind>
class NotificationRulesTest : public ::testing::Test {
protected:
    using Source = typename Kind::Source;
    // Held by pointer so that a test can destroy the source in the middle of a notification.
    std::unique_ptr<Source> source = Kind::Make();
    std::vector<std::string> log;

    // Logs name and value joined, so "a" receiving 7 becomes "a7". On a value holder the
    // subscribing itself already logs "a0", which is why tests clear the log before they push. The
    // handler copies the name but points to the fixture.
    Subscription Record(const std::string& name) {
        return source->Subscribe([this, name](const int& v) { log.push_back(name + std::to_string(v)); });
    }
    std::vector<std::string> Initial(std::vector<std::string> names) const {
        if (!Kind::GivesValueOnSubscribe)
            return {};
        for (auto& name : names)
            name += "0";
        return names;
    }
};

using Kinds = ::testing::Types<SubjectKind, BehaviorSubjectKind, ReactivePropertyKind>;
// Each TYPED_TEST below runs once per listed kind; a further source needs an adapter and an entry
// in the list.
TYPED_TEST_SUITE(NotificationRulesTest, Kinds);

TYPED_TEST(NotificationRulesTest, DeliversSynchronouslyInSubscriptionOrder) {
    auto a = this->Record("a");
    auto b = this->Record("b");
    auto c = this->Record("c");
    this->log.clear();
    TypeParam::Push(*this->source, 7);
    EXPECT_EQ(this->log, (std::vector<std::string>{"a7", "b7", "c7"}));
}

TYPED_TEST(NotificationRulesTest, SubscriberAddedDuringANotificationMissesThatValue) {
    Subscription late;
    auto a = this->source->Subscribe([&](const int& v) {
        // The value 0 that a holder gives at subscribing does not pass this test, and the IsActive
        // check prevents a second late subscription.
        if (v == 5 && !late.IsActive())
            late = this->Record("late");
    });
    auto b = this->Record("b");
    this->log.clear();
    TypeParam::Push(*this->source, 5);
    std::vector<std::string> expected{"b5"};
    // It goes to the front because the late subscription is made inside a's handler, before b has
    // had its turn.
    if (TypeParam::GivesValueOnSubscribe)
        expected.insert(expected.begin(), "late5"); // its own delivery at subscribe, once
    EXPECT_EQ(this->log, expected);

    this->log.clear();
    TypeParam::Push(*this->source, 6);
    EXPECT_EQ(this->log, (std::vector<std::string>{"b6", "late6"}));
}

TYPED_TEST(NotificationRulesTest, DisposingDuringANotificationIsSafe) {
    // Both start empty so that the handler can capture them before they are assigned.
    Subscription self, later;
    self = this->source->Subscribe([&](const int& v) {
        // On a value holder the handler already runs with 0 inside Subscribe, when self is not
        // assigned yet; this return keeps it from disposing too early.
        if (v != 3)
            return;
        this->log.push_back("self" + std::to_string(v));
        self.Dispose();  // its own subscription, while running
        later.Dispose(); // a later one: not called in this round
    });
    auto middle = this->Record("middle");
    later = this->Record("later");
    this->log.clear();
    TypeParam::Push(*this->source, 3);
    EXPECT_EQ(this->log, (std::vector<std::string>{"self3", "middle3"}));

    this->log.clear();
    // The second push shows that both disposals last beyond the round in which they were made.
    TypeParam::Push(*this->source, 4);
    EXPECT_EQ(this->log, (std::vector<std::string>{"middle4"}));
}

TYPED_TEST(NotificationRulesTest, SourceDestroyedDuringItsOwnNotification) {
    std::vector<Subscription> subscriptions;
    subscriptions.push_back(this->Record("a"));
    subscriptions.push_back(this->source->Subscribe([&](const int& v) {
        // The source is destroyed while one of its handlers is running. What the handler captured
        // belongs to the test, not the source, and stays valid.
        if (v == 9)
            this->source.reset();
    }));
    subscriptions.push_back(this->Record("c"));
    this->log.clear();
    // The reference passed in is dead when the call returns, so the Push adapters must not touch
    // the source after their single call.
    TypeParam::Push(*this->source, 9);
    EXPECT_EQ(this->source, nullptr);
    EXPECT_EQ(this->log, (std::vector<std::string>{"a9"})); // delivery ends with the source
    subscriptions.clear();                                  // disposing after the source died
}

TYPED_TEST(NotificationRulesTest, ReentrantPushIsDeliveredNestedToEveryone) {
    std::vector<int> seenA, seenB;
    // Only 1 pushes again, so the nesting is one level deep. The nested 2 reaches b while b is
    // still waiting for its turn in the outer round.
    auto a = this->source->Subscribe([&](const int& v) {
        seenA.push_back(v);
        if (v == 1)
            TypeParam::Push(*this->source, 2);
    });
    auto b = this->source->Subscribe([&](const int& v) { seenB.push_back(v); });
    seenA.clear();
    seenB.clear();
    TypeParam::Push(*this->source, 1);
    EXPECT_EQ(seenA, (std::vector<int>{1, 2}));
    if (TypeParam::GivesValueOnSubscribe) {
        // A value holder ends the older round: nobody is left on the stale value.
        EXPECT_EQ(seenB, (std::vector<int>{2}));
    } else {
        // An event stream delivers every event; the nested one arrives first.
        EXPECT_EQ(seenB, (std::vector<int>{2, 1}));
    }
}

TYPED_TEST(NotificationRulesTest, CompletionReachesEveryoneOnceAndEndsDelivery) {
    int completions = 0;
    std::vector<int> values;
    auto a = this->source->Subscribe([&](const int& v) { values.push_back(v); }, [&] { ++completions; });
    auto b = this->source->Subscribe([](const int&) {}, [&] { ++completions; });
    values.clear();
    TypeParam::Finish(*this->source);
    // A second completion changes nothing: two subscribers and two calls give 2 completions, not
    // 4.
    TypeParam::Finish(*this->source);
    TypeParam::Push(*this->source, 8);
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(values.empty());

    int lateCompletions = 0;
    // Nothing is sent after this, so the completion has to arrive within Subscribe itself. The
    // value handler ignores its input, which leaves open whether a completed holder still hands
    // out its value.
    auto late = this->source->Subscribe([](const int&) {}, [&] { ++lateCompletions; });
    EXPECT_EQ(lateCompletions, 1);
}

} // namespace
} // namespace engine::rx
