#pragma once

// Items of one department kept in numbered containers that unlock with the department's level.
// The storage capacity (a float the storage upgrade raises) is shared out between the unlocked
// containers, and new items go to the container with the most room left, so they fill evenly.

#include "game/shared/ItemContainer.h"
#include "game/shared/StorageContainerConfig.h"

#include "engine/io/Log.h"
#include "engine/random/IRandom.h"
#include "engine/rx/IReadOnlyReactiveProperty.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subscription.h"
#include "engine/text/Rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Quillaret::Common {

template <typename T>
class ItemStorage {
public:
    virtual ~ItemStorage() = default;
    ItemStorage(const ItemStorage&) = delete;
    ItemStorage& operator=(const ItemStorage&) = delete;

    std::vector<std::unique_ptr<ItemContainer<T>>> Containers;
    engine::rx::ReactiveProperty<std::int32_t> TotalItems{0};
    // Room left in the whole storage; 0 while no container is unlocked, since nothing can be stored then.
    engine::rx::ReactiveProperty<std::int32_t> TotalRemainingStorage{0};
    engine::rx::ReactiveProperty<std::int32_t> TotalCapacity{0};

    // Puts the item into the unlocked container with the most room. Fullness is the caller's check;
    // with no container unlocked the item cannot be stored and the call says so.
    bool AddItem(T item) {
        ItemContainer<T>* best = GetBestStorageContainer();
        if (best == nullptr) {
            engine::io::Log::Warning("ItemStorage: no unlocked container, the item was not stored");
            return false;
        }
        best->Add(std::move(item));
        return true;
    }

    void RemoveItem(const T& item) {
        for (auto& container : Containers) {
            if (container->ItemInContainer(item)) {
                container->Remove(item);
                return;
            }
        }
    }

    // A random item of the first container that holds any; nothing when the storage is empty.
    std::optional<T> GetRandomItemFromRandomContainer() const {
        for (const auto& container : Containers) {
            if (container->Count() > 0) {
                return container->RandomItem(_random);
            }
        }
        return std::nullopt;
    }

    ItemContainer<T>* GetContainerById(int id) const {
        for (const auto& container : Containers) {
            if (container->ContainerId == id) {
                return container.get();
            }
        }
        return nullptr;
    }

    // The share of `value` that `unit` (1-based) of `totalUnits` gets: the last unit takes the remainder.
    static int CalcValueDistribution(float value, int totalUnits, int unit) {
        const float share = std::floor(value / static_cast<float>(totalUnits));
        if (unit < totalUnits) {
            return static_cast<int>(share);
        }
        return engine::text::RoundToEven(std::fmod(value, static_cast<float>(totalUnits)) + share);
    }

protected:
    ItemStorage(const std::vector<StorageContainerConfig>& containerConfigs,
                const engine::rx::IReadOnlyReactiveProperty<std::int32_t>& upgradeLevel,
                const engine::rx::IReadOnlyReactiveProperty<float>& storageUpgradeProperty,
                engine::random::IRandom& random)
        : _storageUpgradeProperty(storageUpgradeProperty)
        , _random(random) {
        Containers.reserve(containerConfigs.size());
        _availableContainers.reserve(containerConfigs.size());
        for (const auto& config : containerConfigs) {
            Containers.push_back(std::make_unique<ItemContainer<T>>(config));
        }
        _subscriptions.reserve(containerConfigs.size() + 2);
        _subscriptions.push_back(upgradeLevel.Subscribe([this](std::int32_t level) { OnLevel(level); }));
        for (auto& container : Containers) {
            _subscriptions.push_back(container->Items.ObserveCountChanged().Subscribe([this](int) {
                UpdateContainerCapacity();
                UpdateItemTotals();
            }));
        }
        _subscriptions.push_back(_storageUpgradeProperty.Subscribe([this](float) {
            UpdateContainerCapacity();
            UpdateItemTotals();
        }));
    }

private:
    void OnLevel(std::int32_t level) {
        _availableContainers.clear();
        for (auto& container : Containers) {
            if (container->UnlockLevel <= level) {
                _availableContainers.push_back(container.get());
            }
        }
        UpdateContainerCapacity();
        ReBalanceContainers();
        UpdateItemTotals();
    }

    void UpdateContainerCapacity() {
        const float capacity = _storageUpgradeProperty.Value();
        const int unlocked = static_cast<int>(_availableContainers.size());
        for (int i = 0; i < unlocked; ++i) {
            ItemContainer<T>& container = *_availableContainers[static_cast<std::size_t>(i)];
            const int share = CalcValueDistribution(capacity, unlocked, i + 1);
            container.Capacity.Set(share);
            container.CapacityRemaining.Set(share - container.Count());
        }
        TotalCapacity.Set(engine::text::RoundToEven(capacity));
    }

    void UpdateItemTotals() {
        int total = 0;
        for (const auto& container : Containers) {
            total += container->Count();
        }
        TotalItems.Set(total);
        const int capacity = engine::text::RoundToEven(_storageUpgradeProperty.Value());
        const int remaining =
            _availableContainers.empty() ? 0 : std::clamp(capacity - total, 0, std::max(capacity, 0));
        TotalRemainingStorage.Set(remaining);
    }

    // After the shares change on a level step, moves the surplus of the first overfull container
    // (oldest items first) into the container with the most room.
    void ReBalanceContainers() {
        ItemContainer<T>* overfull = nullptr;
        bool anyOverShare = false;
        for (ItemContainer<T>* container : _availableContainers) {
            const int capacity = container->Capacity.Value();
            if (capacity > 0 && container->Count() > capacity) {
                anyOverShare = true;
            }
            if (overfull == nullptr && container->Count() > capacity) {
                overfull = container;
            }
        }
        if (!anyOverShare || overfull == nullptr) {
            return;
        }
        const int surplus = overfull->Count() - overfull->Capacity.Value();
        std::vector<T> moving(overfull->Items.begin(), overfull->Items.begin() + surplus);
        ItemContainer<T>* target = GetBestStorageContainer();
        for (auto& item : moving) {
            overfull->Remove(item);
            target->Add(std::move(item));
        }
    }

    ItemContainer<T>* GetBestStorageContainer() const {
        ItemContainer<T>* best = nullptr;
        for (ItemContainer<T>* container : _availableContainers) {
            if (best == nullptr || container->CapacityRemaining.Value() > best->CapacityRemaining.Value()) {
                best = container;
            }
        }
        return best;
    }

    const engine::rx::IReadOnlyReactiveProperty<float>& _storageUpgradeProperty;
    engine::random::IRandom& _random;
    std::vector<ItemContainer<T>*> _availableContainers;
    std::vector<engine::rx::Subscription> _subscriptions;
};

} // namespace Quillaret::Common
