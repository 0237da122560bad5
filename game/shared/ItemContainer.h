#pragma once

#include "game/shared/StorageContainerConfig.h"

#include "engine/random/IRandom.h"
#include "engine/rx/ReactiveCollection.h"
#include "engine/rx/ReactiveProperty.h"

#include <cstdint>

namespace Quillaret::Common {

// One numbered container of an ItemStorage; its capacity is its share of the storage's capacity.
template <typename T>
class ItemContainer {
public:
    explicit ItemContainer(const StorageContainerConfig& config)
        : ContainerId(config.ContainerId)
        , UnlockLevel(config.UnlockLevel) {}
    ItemContainer(const ItemContainer&) = delete;
    ItemContainer& operator=(const ItemContainer&) = delete;

    const std::int32_t ContainerId;
    const std::int32_t UnlockLevel;
    engine::rx::ReactiveCollection<T> Items;
    engine::rx::ReactiveProperty<std::int32_t> Capacity{0};
    // Negative when the container holds more than its share.
    engine::rx::ReactiveProperty<std::int32_t> CapacityRemaining{0};

    int Count() const { return Items.Count(); }
    void Add(T item) { Items.Add(std::move(item)); }
    bool Remove(const T& item) { return Items.Remove(item); }
    bool ItemInContainer(const T& item) const { return Items.Contains(item); }
    // Only called on a container that holds at least one item.
    const T& RandomItem(engine::random::IRandom& random) const {
        return Items[static_cast<int>(random.Index(Items.Items().size()))];
    }
};

} // namespace Quillaret::Common
