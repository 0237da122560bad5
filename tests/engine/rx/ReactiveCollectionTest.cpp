/*
 * Checks that an ordered collection reports a change on the stream for that kind of change and
 * then, if its size changed, on the count stream. CollectionLog listens to all these streams and
 * writes them into one list, so a test can check the order across streams and not just within one.
 * The later tests change or destroy the collection from inside a callback, where the running Add
 * has to cope with a state that is no longer the one it left.
 */
#include "engine/rx/ReactiveCollection.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::rx {
namespace {

// Records every stream of a collection as one readable line per event.
class CollectionLog {
public:
    // The callbacks capture this, so a log must stay at the address where it was built and must
    // not be copied or moved.
    explicit CollectionLog(const ReactiveCollection<int>& c) {
        _subs.push_back(c.ObserveAdd().Subscribe([this](const CollectionAddEvent<int>& e) {
            Lines.push_back("add " + std::to_string(e.Index) + ":" + std::to_string(e.Value));
        }));
        _subs.push_back(c.ObserveRemove().Subscribe([this](const CollectionRemoveEvent<int>& e) {
            Lines.push_back("remove " + std::to_string(e.Index) + ":" + std::to_string(e.Value));
        }));
        _subs.push_back(c.ObserveReplace().Subscribe([this](const CollectionReplaceEvent<int>& e) {
            Lines.push_back("replace " + std::to_string(e.Index) + ":" + std::to_string(e.OldValue) + ">" +
                            std::to_string(e.NewValue));
        }));
        _subs.push_back(c.ObserveMove().Subscribe([this](const CollectionMoveEvent<int>& e) {
            Lines.push_back("move " + std::to_string(e.OldIndex) + ">" + std::to_string(e.NewIndex) + ":" +
                            std::to_string(e.Value));
        }));
        _subs.push_back(c.ObserveReset().Subscribe([this](const Unit&) { Lines.push_back("reset"); }));
        _subs.push_back(c.ObserveCountChanged().Subscribe(
            [this](int n) { Lines.push_back("count " + std::to_string(n)); }));
    }
    std::vector<std::string> Lines;

private:
    // Declared after Lines and therefore destroyed before it: the callbacks that write to Lines
    // are gone by the time Lines goes.
    std::vector<Subscription> _subs;
};

std::vector<int> Contents(const ReactiveCollection<int>& c) {
    return {c.begin(), c.end()};
}

TEST(ReactiveCollectionTest, EachChangeReportsItsStreamThenTheCount) {
    ReactiveCollection<int> c;
    CollectionLog log(c);
    EXPECT_TRUE(log.Lines.empty()); // no delivery on subscribe

    c.Add(10);
    c.Add(30);
    c.Insert(1, 20);
    // Replace and Move leave the size alone, so no count line follows them in the log.
    c.Replace(0, 11);
    // Turns 11, 20, 30 into 20, 30, 11: the target index is the item's place after the move. That
    // is why the 30 is then found at index 1.
    c.Move(0, 2);
    EXPECT_TRUE(c.Remove(30));
    // A miss returns false and is silent: the log has no line between "count 2" and "remove 0:20".
    EXPECT_FALSE(c.Remove(99));
    c.RemoveAt(0);
    c.Clear();
    // Clearing an empty collection still reports a reset, but no count, as that was 0 already.
    c.Clear();

    EXPECT_EQ(log.Lines,
              (std::vector<std::string>{"add 0:10", "count 1", "add 1:30", "count 2", "add 1:20", "count 3",
                                        "replace 0:10>11", "move 0>2:11", "remove 1:30", "count 2",
                                        "remove 0:20", "count 1", "reset", "count 0", "reset"}));
    EXPECT_TRUE(c.Empty());
}

TEST(ReactiveCollectionTest, IndexAccessAndSearch) {
    ReactiveCollection<int> c(std::vector<int>{4, 5, 6, 5});
    EXPECT_EQ(c.Count(), 4);
    EXPECT_EQ(c[2], 6);
    EXPECT_EQ(c.IndexOf(5), 1);
    EXPECT_TRUE(c.Contains(4));
    EXPECT_EQ(c.IndexOf(7), -1);
    c.Remove(5); // first match only
    EXPECT_EQ(Contents(c), (std::vector<int>{4, 6, 5}));
    // Moving towards the front pushes the items in between back by one: 4, 6, 5 becomes 5, 4, 6.
    c.Move(2, 0);
    EXPECT_EQ(Contents(c), (std::vector<int>{5, 4, 6}));
}

TEST(ReactiveCollectionTest, BadIndexThrowsAndChangesNothing) {
    ReactiveCollection<int> c(std::vector<int>{1});
    CollectionLog log(c);
    EXPECT_THROW(c.RemoveAt(1), std::out_of_range);
    EXPECT_THROW(c.RemoveAt(-1), std::out_of_range);
    // With one item, index 2 lies beyond even the end position 1.
    EXPECT_THROW(c.Insert(2, 0), std::out_of_range);
    EXPECT_THROW(c.Replace(1, 0), std::out_of_range);
    EXPECT_THROW(c.Move(0, 1), std::out_of_range);
    EXPECT_THROW((void)c.At(1), std::out_of_range);
    // The index has to be checked before anything is changed or reported; the contents and the
    // silent log together prove that.
    EXPECT_EQ(Contents(c), (std::vector<int>{1}));
    EXPECT_TRUE(log.Lines.empty());
}

TEST(ReactiveCollectionTest, AddObserverRemovingTheItemJustAdded) {
    ReactiveCollection<int> jobs;
    std::vector<std::string> later;
    // Subscribed ahead of the watcher and so called first: the 7 is already gone from the
    // collection when the watcher hears of it. The expected order of lines depends on this.
    auto remover =
        jobs.ObserveAdd().Subscribe([&](const CollectionAddEvent<int>& e) { jobs.Remove(e.Value); });
    auto watcher = jobs.ObserveAdd().Subscribe(
        [&](const CollectionAddEvent<int>& e) { later.push_back("add " + std::to_string(e.Value)); });
    auto counts =
        jobs.ObserveCountChanged().Subscribe([&](int n) { later.push_back("count " + std::to_string(n)); });
    jobs.Add(7);
    EXPECT_TRUE(jobs.Empty());
    // The nested removal is reported at once; the outer add still reaches the watcher with its copy, and the
    // outer count tells the current (final) count.
    EXPECT_EQ(later, (std::vector<std::string>{"count 0", "add 7", "count 0"}));
}

TEST(ReactiveCollectionTest, DestroyedByAnAddObserver) {
    auto c = std::make_unique<ReactiveCollection<int>>();
    int counts = 0;
    // Destroys the collection in the middle of its own Add. After the callback returns, Add may
    // not touch the collection again, so the count is never reported. Both handles outlive the
    // collection and end at the close of the test.
    auto killer = c->ObserveAdd().Subscribe([&](const CollectionAddEvent<int>&) { c.reset(); });
    auto count = c->ObserveCountChanged().Subscribe([&](int) { ++counts; });
    c->Add(1);
    EXPECT_EQ(c, nullptr);
    EXPECT_EQ(counts, 0);
}

TEST(ReactiveCollectionTest, SharedElementsMutateSilently) {
    ReactiveCollection<std::shared_ptr<int>> parts;
    int events = 0;
    auto s = parts.ObserveReplace().Subscribe([&](const auto&) { ++events; });
    // The collection holds pointers. Writing through one changes the shared int but not the stored
    // pointer, so there is no replacement to report; observers that need such changes must be told
    // another way.
    parts.Add(std::make_shared<int>(1));
    *parts[0] = 2;
    EXPECT_EQ(*parts[0], 2);
    EXPECT_EQ(events, 0);
}

} // namespace
} // namespace engine::rx
