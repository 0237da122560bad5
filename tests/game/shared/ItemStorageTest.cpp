/*
 * Checks how a storage spreads its capacity and its items over several containers. The tests own
 * the level and the capacity as reactive values, build the storage on them and then change them to
 * play an upgrade. A level step opens containers and moves surplus items, while a capacity change
 * only resizes the shares. New items go where the most room is, and the scripted random numbers
 * make the random pick predictable.
 */
#include "game/shared/ItemStorage.h"

#include "engine/io/Log.h"
#include "engine/random/ScriptedRandom.h"

#include <gtest/gtest.h>

namespace Quillaret::Common {
namespace {

// Adds nothing but a constructor. Plain integers serve as items, so a test can read from the
// numbers which item went where.
class IntStorage final : public ItemStorage<int> {
public:
    IntStorage(const std::vector<StorageContainerConfig>& configs,
               const engine::rx::IReadOnlyReactiveProperty<std::int32_t>& level,
               const engine::rx::IReadOnlyReactiveProperty<float>& capacity, engine::random::IRandom& random)
        : ItemStorage<int>(configs, level, capacity, random) {}
};

class ItemStorageTest : public ::testing::Test {
protected:
    // Each config is a container id followed by the level from which it is open. Level and
    // capacity are set before the storage is built, so it starts out with the right shares.
    void Make(std::vector<StorageContainerConfig> configs, int level, float capacity) {
        _level.Set(level);
        _capacity.Set(capacity);
        _storage = std::make_unique<IntStorage>(configs, _level, _capacity, _random);
    }
    // Adds the numbers from first to last, both included, and expects each one to be accepted.
    void AddItems(int from, int to) {
        for (int item = from; item <= to; ++item) {
            EXPECT_TRUE(_storage->AddItem(item));
        }
    }
    std::vector<int> ItemsOf(int containerIndex) const {
        return _storage->Containers[containerIndex]->Items.Items();
    }

    engine::rx::ReactiveProperty<std::int32_t> _level{0};
    engine::rx::ReactiveProperty<float> _capacity{0.0f};
    engine::random::ScriptedRandom _random;
    // Declared last and so destroyed first, before the level, capacity and random source it was
    // built on.
    std::unique_ptr<IntStorage> _storage;
};

TEST_F(ItemStorageTest, FillingOneContainerPastItsShareIsTheCallersCheck) {
    Make({{1, 1}}, 1, 16.0f);
    AddItems(1, 16);
    EXPECT_EQ(_storage->TotalItems.Value(), 16);
    EXPECT_EQ(_storage->TotalRemainingStorage.Value(), 0);
    EXPECT_EQ(_storage->Containers[0]->CapacityRemaining.Value(), 0);

    // A full storage still accepts an item. The container then shows -1 while the total stops at
    // 0, so callers must look at the remaining room before adding.
    EXPECT_TRUE(_storage->AddItem(17));
    EXPECT_EQ(_storage->TotalItems.Value(), 17);
    EXPECT_EQ(_storage->TotalRemainingStorage.Value(), 0);
    EXPECT_EQ(_storage->Containers[0]->CapacityRemaining.Value(), -1);
}

TEST_F(ItemStorageTest, ALevelStepSharesTheCapacityAndMovesTheOldestSurplus) {
    Make({{1, 1}, {2, 2}}, 1, 16.0f);
    EXPECT_EQ(_storage->Containers[0]->Capacity.Value(), 16);
    AddItems(1, 10);

    // Opening the second container halves the first one's share from 16 to 8. Its ten items are
    // two too many, and the two oldest move over, leaving 16 - 10 = 6 places.
    _level.Set(2);
    EXPECT_EQ(_storage->Containers[0]->Capacity.Value(), 8);
    EXPECT_EQ(_storage->Containers[1]->Capacity.Value(), 8);
    EXPECT_EQ(ItemsOf(0), (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(ItemsOf(1), (std::vector<int>{1, 2}));
    EXPECT_EQ(_storage->TotalItems.Value(), 10);
    EXPECT_EQ(_storage->TotalRemainingStorage.Value(), 6);
}

TEST_F(ItemStorageTest, NewItemsGoToTheContainerWithTheMostRoomFirstAmongEquals) {
    Make({{1, 0}, {2, 0}, {3, 0}}, 0, 16.0f);
    // Shares 5, 5, 6: the third has the most room and takes the first item.
    AddItems(1, 4);
    EXPECT_EQ(ItemsOf(0), (std::vector<int>{2}));
    EXPECT_EQ(ItemsOf(1), (std::vector<int>{3}));
    EXPECT_EQ(ItemsOf(2), (std::vector<int>{1, 4}));

    // Equal shares of 5: each item goes to the first container among those with the most room
    // left.
    Make({{1, 0}, {2, 0}, {3, 0}}, 0, 15.0f);
    AddItems(1, 3);
    EXPECT_EQ(ItemsOf(0), (std::vector<int>{1}));
    EXPECT_EQ(ItemsOf(1), (std::vector<int>{2}));
    EXPECT_EQ(ItemsOf(2), (std::vector<int>{3}));
}

TEST_F(ItemStorageTest, CapacitySharesAndTotalsRoundHalfToEven) {
    struct Case {
        float Capacity;
        int Containers;
        std::vector<int> Shares;
        int Total;
    };
    // Every container but the last gets the even share cut down to a whole number, and the last
    // gets what is left, rounded. For 14.5 over two that is 7, then 7.5 rounded to 8. The total is
    // rounded separately, 14.5 to 14, so the shares can add up to more than the total.
    const std::vector<Case> cases = {
        {16.0f, 3, {5, 5, 6}, 16}, {16.0f, 1, {16}, 16}, {2.0f, 3, {0, 0, 2}, 2},
        {14.5f, 2, {7, 8}, 14},    {16.5f, 1, {16}, 16}, {17.5f, 1, {18}, 18},
    };
    for (const auto& c : cases) {
        std::vector<StorageContainerConfig> configs;
        for (int i = 0; i < c.Containers; ++i) {
            configs.push_back({i + 1, 0});
        }
        Make(configs, 0, c.Capacity);
        std::vector<int> shares;
        for (const auto& container : _storage->Containers) {
            shares.push_back(container->Capacity.Value());
        }
        EXPECT_EQ(shares, c.Shares) << c.Capacity << " over " << c.Containers;
        EXPECT_EQ(_storage->TotalCapacity.Value(), c.Total) << c.Capacity;
    }
}

TEST_F(ItemStorageTest, CapacityUpgradeResharesWithoutMovingItems) {
    Make({{1, 0}, {2, 0}}, 0, 4.0f);
    AddItems(1, 4);
    // The shares grow from 2 to 5 each, and with two items in the first container 3 places remain
    // there.
    _capacity.Set(10.0f);
    EXPECT_EQ(_storage->Containers[0]->Capacity.Value(), 5);
    EXPECT_EQ(_storage->Containers[0]->CapacityRemaining.Value(), 3);
    EXPECT_EQ(_storage->TotalRemainingStorage.Value(), 6);
    EXPECT_EQ(_storage->TotalCapacity.Value(), 10);
}

TEST_F(ItemStorageTest, WithNoUnlockedContainerThereIsNoRoomAndAnItemIsRefused) {
    engine::io::ScopedLogCapture capture;
    Make({{1, 1}}, 0, 16.0f);
    // The remaining room counts open containers only, while the total capacity ignores whether any
    // is open.
    EXPECT_EQ(_storage->TotalRemainingStorage.Value(), 0);
    EXPECT_EQ(_storage->TotalCapacity.Value(), 16);
    EXPECT_FALSE(_storage->AddItem(1));
    EXPECT_EQ(_storage->TotalItems.Value(), 0);
    EXPECT_EQ(capture.Lines(engine::io::LogChannel::Warning).size(), 1u);

    _level.Set(1);
    EXPECT_EQ(_storage->TotalRemainingStorage.Value(), 16);
}

TEST_F(ItemStorageTest, RandomItemsComeFromTheFirstContainerThatHoldsAny) {
    Make({{1, 0}, {2, 0}}, 0, 4.0f);
    EXPECT_FALSE(_storage->GetRandomItemFromRandomContainer().has_value());
    AddItems(1, 3); // 1 and 3 in the first container, 2 in the second
    // The scripted number is the index within the container: 1 picks the second of the items 1 and
    // 3. Once both are removed, the pick passes over the empty container to the next.
    _random.PushWhole(1);
    EXPECT_EQ(_storage->GetRandomItemFromRandomContainer(), 3);
    _storage->RemoveItem(1);
    _storage->RemoveItem(3);
    _random.PushWhole(0);
    EXPECT_EQ(_storage->GetRandomItemFromRandomContainer(), 2);
}

TEST_F(ItemStorageTest, LooksUpContainersByIdAndIgnoresUnknownItems) {
    Make({{7, 0}, {9, 0}}, 0, 4.0f);
    ASSERT_NE(_storage->GetContainerById(9), nullptr);
    EXPECT_EQ(_storage->GetContainerById(9)->ContainerId, 9);
    EXPECT_EQ(_storage->GetContainerById(8), nullptr);
    // Removing an item that was never stored must not push the total below zero.
    _storage->RemoveItem(42);
    EXPECT_EQ(_storage->TotalItems.Value(), 0);
}

} // namespace
} // namespace Quillaret::Common
