/*
 * Exercises a bus that routes each message by its C++ type to the subscribers of that type, in the
 * order they subscribed. Receive gives a stream that can be subscribed to directly or filtered
 * first, and the subscriptions are kept in locals while messages are expected.
 */
#include "engine/rx/MessageBus.h"

#include "engine/rx/Operators.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::rx {
namespace {

struct HighlightEntity {
    int Id;
};
struct SceneLoadMessage {
    std::string Scene;
};

TEST(MessageBusTest, DeliversByTypeInSubscriptionOrder) {
    MessageBus bus;
    std::vector<std::string> seen;
    auto a = bus.Receive<HighlightEntity>().Subscribe(
        [&](const HighlightEntity& m) { seen.push_back("a" + std::to_string(m.Id)); });
    auto b = bus.Receive<SceneLoadMessage>().Subscribe(
        [&](const SceneLoadMessage& m) { seen.push_back("load " + m.Scene); });
    auto c = bus.Receive<HighlightEntity>().Subscribe(
        [&](const HighlightEntity& m) { seen.push_back("c" + std::to_string(m.Id)); });
    // Both a and c get this message, one after the other; b subscribed between them but to another
    // type.
    bus.Publish(HighlightEntity{3});
    bus.Publish(SceneLoadMessage{"Stage1"});
    bus.Publish(42); // nobody listens: nothing happens
    EXPECT_EQ(seen, (std::vector<std::string>{"a3", "c3", "load Stage1"}));
}

TEST(MessageBusTest, ReentrantPublishAndFilteredReceive) {
    MessageBus bus;
    std::vector<int> seen;
    auto relay = bus.Receive<HighlightEntity>().Subscribe([&](const HighlightEntity& m) {
        // The relay receives its own 2 as well, and the test for 1 is what ends the recursion.
        if (m.Id == 1)
            bus.Publish(HighlightEntity{2});
    });
    auto only2 = Where(bus.Receive<HighlightEntity>(), [](const HighlightEntity& m) {
                     return m.Id == 2;
                 }).Subscribe([&](const HighlightEntity& m) { seen.push_back(m.Id); });
    bus.Publish(HighlightEntity{1});
    EXPECT_EQ(seen, (std::vector<int>{2}));
}

TEST(MessageBusTest, ReceiverDisposedByAnEarlierOneIsSkipped) {
    MessageBus bus;
    // Declared ahead of the first receiver, whose handler captures it by reference, and assigned
    // after it, so that the disposing handler runs first.
    Subscription later;
    int laterCalls = 0;
    auto first = bus.Receive<SceneLoadMessage>().Subscribe([&](const SceneLoadMessage&) { later.Dispose(); });
    later = bus.Receive<SceneLoadMessage>().Subscribe([&](const SceneLoadMessage&) { ++laterCalls; });
    bus.Publish(SceneLoadMessage{"x"});
    EXPECT_EQ(laterCalls, 0);
}

TEST(MessageBusTest, SubscriptionsOutlivingTheBusAreSafe) {
    // Declared outside the block so that the bus is destroyed while the subscription still exists.
    // Dispose then has to work without it.
    Subscription s;
    {
        MessageBus bus;
        s = bus.Receive<int>().Subscribe([](int) {});
    }
    s.Dispose();
    SUCCEED();
}

} // namespace
} // namespace engine::rx
