/*
 * Checks a key-value container that keeps its entries in insertion order and reports changes on
 * streams. The fixture subscribes to the streams in SetUp, before a test body runs, and collects
 * the events in one log, so tests can check the order of events together with the contents.
 * Entries are read both by position and by key, because a removal shifts positions and the key
 * lookup has to follow.
 */
#include "engine/rx/ReactiveDictionary.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine::rx {
namespace {

using Dictionary = ReactiveDictionary<std::string, int>;

// Walks the dictionary in its own iteration order, so the result shows the order as well as the
// keys.
std::vector<std::string> Keys(const Dictionary& d) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : d)
        keys.push_back(key);
    return keys;
}

class ReactiveDictionaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        subs.push_back(d.ObserveAdd().Subscribe([this](const DictionaryAddEvent<std::string, int>& e) {
            log.push_back("add " + e.Key + "=" + std::to_string(e.Value));
        }));
        subs.push_back(d.ObserveRemove().Subscribe([this](const DictionaryRemoveEvent<std::string, int>& e) {
            log.push_back("remove " + e.Key + "=" + std::to_string(e.Value));
        }));
        subs.push_back(
            d.ObserveReplace().Subscribe([this](const DictionaryReplaceEvent<std::string, int>& e) {
                log.push_back("replace " + e.Key + "=" + std::to_string(e.OldValue) + ">" +
                              std::to_string(e.NewValue));
            }));
        subs.push_back(d.ObserveReset().Subscribe([this](const Unit&) { log.push_back("reset"); }));
        subs.push_back(d.ObserveCountChanged().Subscribe(
            [this](int n) { log.push_back("count " + std::to_string(n)); }));
    }

    Dictionary d;
    std::vector<std::string> log;
    // Last member, so destroyed first: the callbacks end before the log they write to and the
    // dictionary they watch.
    std::vector<Subscription> subs;
};

TEST_F(ReactiveDictionaryTest, KeepsInsertionOrderThroughRemovalsAndReplacements) {
    d.Add("c", 3);
    d.Add("a", 1);
    d.Add("b", 2);
    // Setting an existing key changes the value in place: "a" keeps its position, and a replace is
    // reported without a count.
    d.Set("a", 10);
    // Takes out the first entry, so "a" and "b" move from positions 1 and 2 to 0 and 1.
    EXPECT_TRUE(d.Remove("c"));
    d.Set("c", 30); // re-added at the end
    EXPECT_EQ(Keys(d), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(d.EntryAt(0).Value, 10);
    EXPECT_EQ(d.EntryAt(2).Key, "c");
    EXPECT_EQ(d.At("b"), 2);
    EXPECT_EQ(*d.Find("c"), 30); // lookups still right after positions shifted
    EXPECT_EQ(log,
              (std::vector<std::string>{"add c=3", "count 1", "add a=1", "count 2", "add b=2", "count 3",
                                        "replace a=1>10", "remove c=3", "count 2", "add c=30", "count 3"}));
}

TEST_F(ReactiveDictionaryTest, RefusalsAndLookupsOfMissingKeysChangeNothing) {
    d.Add("a", 1);
    // Drops the lines of the first Add, so the empty log at the end speaks only for the calls
    // below.
    log.clear();
    // Add never overwrites: the value is still 1 when it is read further down. Set is the call
    // that replaces.
    EXPECT_FALSE(d.Add("a", 2));
    EXPECT_FALSE(d.Remove("z"));
    // A marker that shows a failed lookup leaves the output argument untouched.
    int value = -1;
    EXPECT_FALSE(d.TryGetValue("z", value));
    EXPECT_EQ(value, -1);
    EXPECT_TRUE(d.TryGetValue("a", value));
    EXPECT_EQ(value, 1);
    EXPECT_EQ(d.Find("z"), nullptr);
    EXPECT_FALSE(d.ContainsKey("z"));
    EXPECT_THROW((void)d.At("z"), std::out_of_range);
    EXPECT_THROW((void)d.EntryAt(1), std::out_of_range);
    EXPECT_TRUE(log.empty());
}

TEST_F(ReactiveDictionaryTest, ClearResetsOnceAndReportsTheCountOnlyIfItChanged) {
    // Empty at this point, so the log gets a reset alone; the second Clear goes from 1 to 0
    // entries and adds "count 0".
    d.Clear();
    d.Add("a", 1);
    d.Clear();
    EXPECT_EQ(log, (std::vector<std::string>{"reset", "add a=1", "count 1", "reset", "count 0"}));
    EXPECT_TRUE(d.Empty());
    EXPECT_FALSE(d.ContainsKey("a"));
}

TEST_F(ReactiveDictionaryTest, RemoveObserverMayChangeTheDictionary) {
    d.Add("a", 1);
    d.Add("b", 2);
    // Removes "b" while the removal of "a" is still being reported. The nested removal comes back
    // through this same callback with key "b", and the key test stops it there.
    auto cascade = d.ObserveRemove().Subscribe([this](const DictionaryRemoveEvent<std::string, int>& e) {
        if (e.Key == "a")
            d.Remove("b");
    });
    d.Remove("a");
    EXPECT_TRUE(d.Empty());
}

} // namespace
} // namespace engine::rx
