/*
 * Checks a value holder that delivers its current value inside Subscribe and afterwards reports
 * only real changes. The tests take it through its states: without a value, with one, and
 * completed, when it can still be read. Two of them call Set from inside a callback, where the
 * order of subscription and delivery decides what each subscriber gets to see.
 */
#include "engine/rx/ReactiveProperty.h"

#include "engine/rx/IReadOnlyReactiveProperty.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::rx {
namespace {

TEST(ReactivePropertyTest, GivesTheCurrentValueOnSubscribeThenOnlyChanges) {
    ReactiveProperty<int> money(5);
    std::vector<int> seen;
    auto s = money.Subscribe([&](int v) { seen.push_back(v); });
    // Equal to the current value and so not reported, like the second Set(6). The forced call
    // skips that comparison, which gives 5 at subscribe, then 6 and 6.
    money.Set(5);
    money.Set(6);
    money.Set(6);
    money.SetValueAndForceNotify(6);
    EXPECT_EQ(seen, (std::vector<int>{5, 6, 6}));
    EXPECT_EQ(money.Value(), 6);
}

TEST(ReactivePropertyTest, DefaultsToTheTypesDefaultValue) {
    ReactiveProperty<float> speed;
    ReactiveProperty<std::string> label;
    ReactiveProperty<bool> flag;
    EXPECT_EQ(speed.Value(), 0.0f);
    EXPECT_EQ(label.Value(), "");
    EXPECT_FALSE(flag.Value());
    // Default construction counts as having a value, unlike construction with NoValue.
    EXPECT_TRUE(label.HasValue());
}

TEST(ReactivePropertyTest, WithoutValueSaysNothingUntilTheFirstSet) {
    ReactiveProperty<std::string> label(NoValue);
    std::vector<std::string> seen;
    auto s = label.Subscribe([&](const std::string& v) { seen.push_back(v); });
    EXPECT_FALSE(label.HasValue());
    EXPECT_TRUE(seen.empty());
    label.Set(""); // the first value counts even if it equals the default
    // Now there is a value to compare with, so the same text again is dropped.
    label.Set("");
    EXPECT_EQ(seen, (std::vector<std::string>{""}));
    EXPECT_TRUE(label.HasValue());
}

TEST(ReactivePropertyTest, ReadOnlyViewReadsAndSubscribes) {
    ReactiveProperty<int> level(1);
    // Refers to the same object, so it reads and hears later changes without being refreshed.
    const IReadOnlyReactiveProperty<int>& view = level;
    int last = 0;
    auto s = view.Subscribe([&](int v) { last = v; });
    level.Set(3);
    EXPECT_EQ(view.Value(), 3);
    EXPECT_EQ(last, 3);
}

TEST(ReactivePropertyTest, SetInsideTheFirstDeliveryReachesTheNewSubscriber) {
    ReactiveProperty<int> p(1);
    std::vector<int> seen;
    // Set is called while Subscribe is still delivering the first value. The new subscriber must
    // already be registered then, or it would miss the 2 and the 3. The chain stops at 3, where
    // the condition fails.
    auto s = p.Subscribe([&](int v) {
        seen.push_back(v);
        if (v < 3)
            p.Set(v + 1);
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p.Value(), 3);
}

TEST(ReactivePropertyTest, ClampingSubscriberKeepsTheClampedValueForEveryone) {
    ReactiveProperty<int> p(0);
    std::vector<int> others;
    // Subscribed before the watcher, so it answers the 50 with Set(10) first. The watcher then
    // gets 10 once: the outdated 50 is not passed on to it, and the 10 is not repeated.
    auto clamp = p.Subscribe([&](int v) {
        if (v > 10)
            p.Set(10);
    });
    auto watcher = p.Subscribe([&](int v) { others.push_back(v); });
    p.Set(50);
    EXPECT_EQ(p.Value(), 10);
    EXPECT_EQ(others, (std::vector<int>{0, 10}));
}

TEST(ReactivePropertyTest, CompletedPropertyStillReadsAndTellsLateSubscribers) {
    ReactiveProperty<bool> completed(false);
    completed.Set(true);
    completed.Complete();
    std::vector<bool> seen;
    bool done = false;
    // Subscribing after completion still gives the last value and then the completion, both within
    // this call. The handle comes back inactive, as there is nothing left to end.
    auto s = completed.Subscribe([&](bool v) { seen.push_back(v); }, [&] { done = true; });
    EXPECT_EQ(seen, (std::vector<bool>{true}));
    EXPECT_TRUE(done);
    EXPECT_FALSE(s.IsActive());
    EXPECT_TRUE(completed.IsCompleted());
}

TEST(ReactivePropertyTest, MapsOfPropertiesWorkInPlace) {
    std::map<std::string, ReactiveProperty<float>> seconds;
    // Builds the property inside the map's node, so it need not be copied or moved. Map nodes keep
    // their address when other entries are added.
    seconds.try_emplace("Crusher", 5.0f);
    float last = 0;
    auto s = seconds.at("Crusher").Subscribe([&](float v) { last = v; });
    seconds.at("Crusher").Set(2.5f);
    EXPECT_EQ(last, 2.5f);
}

} // namespace
} // namespace engine::rx
